#pragma once
// View templates: JSON trees of scene objects, the screens and pieces that are built as data.
//
//   { "name": "LevelPanel", "active": true,
//     "rect": { "size": [720, 1280], "pivot": [0.5, 0.5], "anchorMin": [0.5, 0.5],
//               "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0] },
//     "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Image", "sprite": "Img/other/foodCard", "color": "#FFFFFF" },
//                     { "type": "LevelPanel" } ],
//     "children": [ ... , { "template": "Ferrox/Prefab/Cells/FoodCell", "name": "cell" } ] }
//
// "transform.position" is the local position; "rect.anchoredPosition" (when given) overrides its
// x and y. A child with "template" is that template, with the child's own keys applied over it.
// Components are made through the ComponentRegistry by "type"; their other keys go to
// ApplyProperties after the whole tree is built. References to other objects are child paths
// relative to the component's object ("Viewport/Content"), ".." going up.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/core/SceneObject.h"

namespace tv {

class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ViewTemplate {
  public:
    // A detached tree; throws TemplateError naming the source and the object on bad input.
    static std::unique_ptr<SceneObject> Build(const Json& j, std::string_view source = "");
    static std::unique_ptr<SceneObject> BuildFromText(std::string_view text,
                                                      std::string_view source = "");
    // Loads "<assets>/<path>.json"; throws TemplateError when missing or malformed.
    static std::unique_ptr<SceneObject> Load(std::string_view resourcePath);
    // Load and attach under `parent` (a root when null), running the hooks.
    static SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent = nullptr);
};

// Helpers for ApplyProperties.
namespace props {
bool Get(const Json& j, const char* key, bool& out);
bool Get(const Json& j, const char* key, int& out);
bool Get(const Json& j, const char* key, float& out);
bool Get(const Json& j, const char* key, std::string& out);
bool Get(const Json& j, const char* key, Vec2& out);
bool Get(const Json& j, const char* key, Vec3& out);
bool Get(const Json& j, const char* key, Color& out);  // "#RRGGBB[AA]" or [r, g, b, a] in 0..1
// An object at a path relative to `from` ("Viewport/Content", "..", "../Other"); "" is `from`.
SceneObject* Resolve(SceneObject& from, std::string_view path);
}  // namespace props

}  // namespace tv
