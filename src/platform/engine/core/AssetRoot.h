#pragma once
// This thread's assets root: the one set, else the one tv::FindAssets finds on first use (empty,
// logged, when there is none: the programs check the lookup before anything is drawn). Files
// under it are read without SDL.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class AssetRoot {
  public:
    static const std::filesystem::path& Get();
    static void Set(std::filesystem::path p);
    // A view template: <root>/<path>.json (path as "Ferrox/Prefab/UIPanel/LevelPanel").
    static std::optional<std::string> TemplateText(std::string_view path);
};

}  // namespace tv
