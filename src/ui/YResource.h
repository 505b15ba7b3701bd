#pragma once
// Resource paths of templates and tables, and loading through the engine's resource loader.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/core/SceneObject.h"

class YResource {
  public:
    enum class MatchMode : int32_t {
        AutoMatch = 1,
        Animation = 2,
        Material = 3,
        Prefab = 4,
        Scene = 5,
        DataAsset = 6,
        Text = 7,
        UIPanel = 8,
        Other = 9
    };

    // Nothing sets or reads it.
    static inline float LoadSceneProgress = 0;

    // AutoMatch: "Ferrox/" + path; UIPanel: "Ferrox/Prefab/UIPanel/" + path; else path.
    static std::string ResPath(std::string_view path, MatchMode mode);

    // The resource of type T at ResPath(path, mode), null when there is none:
    //   tv::SceneObject  a view template, as a detached tree (a malformed one is logged)
    //   std::string      a text resource
    template <class T>
    static auto LoadRes(std::string_view path, MatchMode mode) {
        if constexpr (std::is_same_v<T, tv::SceneObject>) {
            return LoadTemplate(ResPath(path, mode));
        } else {
            static_assert(std::is_same_v<T, std::string>, "LoadRes loads templates and texts");
            return LoadText(ResPath(path, mode));
        }
    }

  private:
    static std::unique_ptr<tv::SceneObject> LoadTemplate(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
};
