#pragma once
// The assets root: THORNVALE_ASSETS, else the folder `assets` beside the binary, else the source
// tree's assets/ (compiled in). One per thread; files under it are read without SDL.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class AssetRoot {
  public:
    // The root found from the environment and the binary's place.
    static std::filesystem::path Find();
    // This thread's root: the one set, else the one found on first use.
    static const std::filesystem::path& Get();
    static void Set(std::filesystem::path p);
    // A view template: <root>/<path>.json (path as "Ferrox/Prefab/UIPanel/LevelPanel").
    static std::optional<std::string> TemplateText(std::string_view path);
};

}  // namespace tv
