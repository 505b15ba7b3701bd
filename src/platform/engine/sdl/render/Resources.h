#pragma once
// The resource loader: extension-less paths under the assets root (AssetRoot).
// Pictures: a PNG where one exists; `Img/ico/<icoName>` otherwise the colour emoji that
// Img/ico/icons.json assigns to the name; otherwise a picture painted by our own code
// (ProceduralPictures). Materials: "Img/UIGreyMaterial" is the grey material, which draws a
// greyscale copy of the picture, made once and cached. One loader per thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/sdl/render/Picture.h"

namespace tv {

// A material changes how a picture is drawn. Only the grey material exists.
struct Material {
    std::string name;
    bool grey = false;
};
using MaterialRef = std::shared_ptr<const Material>;

class Resources {
  public:
    static constexpr const char* kGreyMaterial = "Img/UIGreyMaterial";
    static constexpr const char* kIconDir = "Img/ico/";

    static Resources& Ins();

    // This thread's assets root (AssetRoot); `root(path)` sets it and drops the caches.
    const std::filesystem::path& root();
    void root(std::filesystem::path p);

    // Text of `path` with the first of these extensions that exists: none, .json, .txt, .bytes.
    std::optional<std::string> LoadText(std::string_view path);
    // A view template: <root>/<path>.json (path as "Ferrox/Prefab/UIPanel/LevelPanel").
    std::optional<std::string> LoadTemplateText(std::string_view path);

    // Cached; nullptr (logged once) when nothing supplies the picture.
    PictureRef LoadPicture(std::string_view path);
    // nullptr for an unknown material (logged once).
    MaterialRef LoadMaterial(std::string_view path);
    // The greyscale copy of `pic`, made once and cached with it.
    PictureRef GreyOf(const PictureRef& pic);
    PictureRef GreyOf(const Picture* pic);

    // The emoji text that icons.json gives for an icon name ("" when none).
    std::string IconEmoji(std::string_view icoName);
    // Every icon name of icons.json, sorted.
    std::vector<std::string> IconNames();

    // Drops every cached picture and the icon table (tests, assets root changes).
    void ClearCache();
    size_t cachedPictureCount() const { return pictures_.size(); }

  private:
    PictureRef MakeIcon(std::string_view path, std::string_view icoName);
    void LoadIconTable();

    // Looked up by a view of the path, so that a picture already loaded costs no allocation.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PictureRef, PathHash, std::equal_to<>>
        pictures_;                                    // nullptr: known missing
    std::unordered_map<uint64_t, PictureRef> greys_;  // by source picture id
    std::unordered_map<std::string, std::string> icons_;
    bool iconsLoaded_ = false;
    MaterialRef grey_;
};

// Greyscale copy of a surface (luma of straight RGB, alpha kept); nullptr for nullptr.
SDL_Surface* GreyscaleCopy(SDL_Surface* src);

}  // namespace tv
