#pragma once
// The scene the UI framework stands on: "Canvas" with its layers "UINormal" and, above it,
// "DialogUI", and the pool "UI_POOL_NAME" with its templates. All of it is data: the view template
// "Ferrox/Prefab/Scene/Canvas", whose UIPoolSc lists the pool's templates by name and path.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"

namespace tv {
class SceneObject;
class ComponentRegistry;
}  // namespace tv

// Registers the templates it lists with its pool when it wakes (once per name).
class UIPoolSc : public tv::Component {
    TV_COMPONENT(UIPoolSc)
  public:
    UIPoolSc() = default;
    std::string pool = "UI_POOL_NAME";
    // Template name -> view template path, in the order given.
    std::vector<std::pair<std::string, std::string>> templates;
    void ApplyProperties(const tv::Json& j) override;

  protected:
    void Awake() override;
};

class UIScene {
  public:
    static constexpr const char* SCENE_PATH = "Ferrox/Prefab/Scene/Canvas";
    // Registers the UI components and adds the canvas with its layers and pool to the scene.
    // The canvas already there when it has its layers; throws std::runtime_error when a canvas
    // without them is in the way or the template cannot be loaded.
    static tv::SceneObject* Load();
};

// Every component type of the UI framework, by name, for view templates. Safe to call again.
void RegisterUIComponents();
void RegisterUIComponents(tv::ComponentRegistry& r);
