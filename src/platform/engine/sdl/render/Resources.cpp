/*
 * Turns extension-less paths under the assets root into text, pictures and materials. LoadPicture
 * tries a PNG, then the icon table's emoji, then the procedural painter, and stores the outcome, a
 * null one included. The icon table is read from JSON at the first icon request. Grey copies are
 * kept apart from the pictures, keyed by the source picture's id. The caches depend on the root,
 * so a change of root has to go with ClearCache, as root(p) does.
 */
#include "platform/engine/sdl/render/Resources.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/PngFile.h"
#include "platform/engine/sdl/render/ProceduralPictures.h"

namespace tv {

namespace fs = std::filesystem;

Resources& Resources::Ins() {
    // Each thread gets its own caches, so they need no lock.
    thread_local Resources res;
    return res;
}

const fs::path& Resources::root() {
    return AssetRoot::Get();
}

void Resources::root(fs::path p) {
    AssetRoot::Set(std::move(p));
    // Entries found under the old root, known misses included, would otherwise still be returned.
    ClearCache();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The bare path comes first, so a path that already has its extension, such as
    // "Img/ico/icons.json", matches at once.
    static const char* exts[] = {"", ".json", ".txt", ".bytes"};
    for (const char* ext : exts) {
        fs::path p = root() / (std::string(path) + ext);
        if (auto t = ReadFileText(p)) return t;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadTemplateText(std::string_view path) {
    return AssetRoot::TemplateText(path);
}

void Resources::ClearCache() {
    pictures_.clear();
    greys_.clear();
    icons_.clear();
    // Lets the next icon request read the table again. The grey material stays, since it does not
    // depend on the root.
    iconsLoaded_ = false;
}

void Resources::LoadIconTable() {
    // Set before reading, so that a missing or malformed file is not tried again until ClearCache.
    iconsLoaded_ = true;
    auto text = LoadText("Img/ico/icons.json");
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        // Accepts a plain string or an object, where the first of the four keys that holds a
        // string wins. Other values are dropped.
        auto take = [this](const std::string& name, const nlohmann::json& v) {
            if (v.is_string()) {
                icons_[name] = v.get<std::string>();
            } else if (v.is_object()) {
                for (const char* k : {"emoji", "char", "glyph", "text"})
                    if (v.contains(k) && v[k].is_string()) {
                        icons_[name] = v[k].get<std::string>();
                        break;
                    }
            }
        };
        // The table may be the whole document or sit under "icons", and may be an object keyed by
        // name or an array of rows.
        const nlohmann::json* table = &j;
        if (j.is_object() && j.contains("icons")) table = &j["icons"];
        if (table->is_object()) {
            for (auto it = table->begin(); it != table->end(); ++it) take(it.key(), it.value());
        } else if (table->is_array()) {
            for (const auto& row : *table) {
                if (!row.is_object()) continue;
                for (const char* k : {"icoName", "name", "icon"})
                    if (row.contains(k) && row[k].is_string()) {
                        take(row[k].get<std::string>(), row);
                        break;
                    }
            }
        }
    } catch (const std::exception& e) {
        // A parse error leaves the table empty, and icons then fall through to the painter.
        Log::Error(std::string("Img/ico/icons.json: ") + e.what());
    }
}

std::string Resources::IconEmoji(std::string_view icoName) {
    if (!iconsLoaded_) LoadIconTable();
    auto it = icons_.find(std::string(icoName));
    return it == icons_.end() ? std::string() : it->second;
}

std::vector<std::string> Resources::IconNames() {
    if (!iconsLoaded_) LoadIconTable();
    std::vector<std::string> names;
    for (const auto& [k, v] : icons_) names.push_back(k);
    std::sort(names.begin(), names.end());
    return names;
}

PictureRef Resources::MakeIcon(std::string_view path, std::string_view icoName) {
    std::string emoji = IconEmoji(icoName);
    if (emoji.empty()) return nullptr;
    SDL_Surface* s = Fonts::Ins().RenderEmoji(emoji);
    if (!s) return nullptr;
    return std::make_shared<Picture>(std::string(path), s);
}

PictureRef Resources::LoadPicture(std::string_view path) {
    // A stored nullptr returns here too, so a missing picture is searched for and logged once per
    // cache lifetime.
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    std::string key(path);
    PictureRef pic;
    fs::path png = root() / (key + ".png");
    // With an error code the check returns false on a file system error instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(png, ec)) {
        std::string error;
        if (SDL_Surface* s = LoadPngFile(png.string(), error))
            pic = std::make_shared<Picture>(key, s);
        else
            Log::Error("cannot read picture " + png.string() + ": " + error);
    }
    // rfind from position 0 is a prefix test: "Img/ico/foo" asks for the icon "foo". A PNG that
    // failed to load also gets this far.
    if (!pic && key.rfind(kIconDir, 0) == 0)
        pic = MakeIcon(key, std::string_view(key).substr(std::char_traits<char>::length(kIconDir)));
    if (!pic) pic = ProceduralPictures::Make(key);
    if (!pic) Log::Warning("picture not found: " + key);
    pictures_[key] = pic;
    return pic;
}

MaterialRef Resources::LoadMaterial(std::string_view path) {
    if (path == kGreyMaterial) {
        if (!grey_) grey_ = std::make_shared<Material>(Material{kGreyMaterial, true});
        return grey_;
    }
    Log::Warning("material not found: " + std::string(path));
    return nullptr;
}

PictureRef Resources::GreyOf(const PictureRef& pic) {
    return GreyOf(pic.get());
}

PictureRef Resources::GreyOf(const Picture* pic) {
    if (!pic) return nullptr;
    auto it = greys_.find(pic->id());
    if (it != greys_.end()) return it->second;
    PictureRef g;
    if (SDL_Surface* s = GreyscaleCopy(pic->surface()))
        g = std::make_shared<Picture>(pic->name() + "#grey", s, pic->border());
    // A failed copy is stored as nullptr, so it is not tried again before ClearCache.
    greys_[pic->id()] = g;
    return g;
}

SDL_Surface* GreyscaleCopy(SDL_Surface* src) {
    if (!src) return nullptr;
    // The conversion makes a new surface even when the format already matches, so the source stays
    // untouched and the caller owns the result.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            float r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 1, so white stays 255. Pure red gives 0.299 * 255 = 76.2, so
            // 0xFFFF0000 becomes 0xFF4C4C4C.
            auto l = static_cast<uint32_t>(std::lround(0.299f * r + 0.587f * g + 0.114f * b));
            if (l > 255) l = 255;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace tv
