/*
 * Runs the calls that a view template lists by name. FromJson stores only strings; Invoke looks up
 * the handler in a per-thread table and the objects from the owner each time. A handler may
 * therefore be registered after the event is read, as long as it is there, on the same thread,
 * before Invoke.
 */
#include "ui/TemplateEvent.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"

namespace {
std::unordered_map<std::string, TemplateEvent::Handler>& Handlers() {
    thread_local std::unordered_map<std::string, TemplateEvent::Handler> h;
    return h;
}
}  // namespace

void TemplateEvent::RegisterHandler(std::string name, Handler h) {
    // Registering a name again replaces its handler.
    Handlers()[std::move(name)] = std::move(h);
}

bool TemplateEvent::HasHandler(const std::string& name) {
    return Handlers().count(name) > 0;
}

void TemplateEvent::Invoke(tv::SceneObject& owner) const {
    for (const Call& c : calls) {
        auto it = Handlers().find(c.handler);
        tv::SceneObject* target = tv::props::Resolve(owner, c.target);
        // A call that cannot run is logged and skipped; later calls and the listeners still run.
        if (it == Handlers().end() || !target) {
            tv::Log::Error("TemplateEvent: cannot run " + c.handler + " on \"" + c.target + "\"");
            continue;
        }
        // An empty argument means the owner itself. A name that does not resolve reaches the
        // handler as null.
        tv::SceneObject* arg = c.argument.empty() ? &owner : tv::props::Resolve(owner, c.argument);
        it->second(*target, arg);
    }
    listeners.Invoke();
}

TemplateEvent TemplateEvent::FromJson(const tv::Json& j) {
    TemplateEvent e;
    if (!j.is_object() || !j.contains("calls") || !j["calls"].is_array()) return e;
    for (const auto& c : j["calls"]) {
        Call call;
        call.target = c.value("target", "");
        call.handler = c.value("handler", "");
        call.argument = c.value("argument", "");
        e.calls.push_back(std::move(call));
    }
    return e;
}
