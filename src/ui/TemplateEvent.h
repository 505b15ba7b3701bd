#pragma once
// An event set up in a view template: calls stored with the template (a named handler run on an
// object of the template, with another object as its argument), plus listeners added in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/ActionList.h"
#include "platform/engine/core/Component.h"

namespace tv {
class SceneObject;
}

class TemplateEvent {
  public:
    struct Call {
        std::string target;    // object path from the event's owner ("" is the owner itself)
        std::string handler;   // a registered handler name ("TextProQuadEvent.Emoji0")
        std::string argument;  // object path from the owner, handed to the handler
    };
    using Handler = std::function<void(tv::SceneObject& target, tv::SceneObject* argument)>;

    std::vector<Call> calls;
    tv::ActionList<> listeners;

    // Runs the stored calls in order, then the listeners. A call whose target or handler is
    // missing logs an error and is skipped.
    void Invoke(tv::SceneObject& owner) const;
    bool empty() const { return calls.empty() && listeners.empty(); }

    // {"calls": [{"target": "", "handler": "...", "argument": ""}, ...]}
    static TemplateEvent FromJson(const tv::Json& j);

    // Handlers by name, for this thread.
    static void RegisterHandler(std::string name, Handler h);
    static bool HasHandler(const std::string& name);
};
