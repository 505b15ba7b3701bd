#pragma once
// Factories of components by type name, for view templates and AddComponent(name). The engine's
// own types are registered on first use; game code registers its types from an explicit
// registration function (static registrars in a static library may never be linked in).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Component.h"

namespace tv {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& Ins();

    void Register(std::string name, Factory f);
    template <class T>
    void Register() {
        Register(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
    }
    bool Has(std::string_view name) const;
    // Null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    ComponentRegistry();
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace tv
