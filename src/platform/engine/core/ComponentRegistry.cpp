/*
 * Maps type names to factories, with one registry per thread, so a type registered on one thread
 * is unknown on the others. Create looks up the name and calls its factory, handing ownership to
 * the caller.
 */
#include "platform/engine/core/ComponentRegistry.h"

#include <algorithm>

#include "platform/engine/core/EngineComponents.h"

namespace tv {

ComponentRegistry& ComponentRegistry::Ins() {
    thread_local ComponentRegistry r;
    return r;
}

ComponentRegistry::ComponentRegistry() {
    // Passes itself on, because Ins is still constructing the registry at this point and must not
    // be re-entered.
    RegisterEngineComponents(*this);
}

void ComponentRegistry::Register(std::string name, Factory f) {
    // A name registered twice keeps the later factory.
    factories_[std::move(name)] = std::move(f);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.count(std::string(name)) != 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    if (it == factories_.end()) return nullptr;
    return it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tv
