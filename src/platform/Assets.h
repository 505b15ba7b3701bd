#pragma once
// The one place that decides where the game's assets are, for the game, the tool and the
// simulator alike: THORNVALE_ASSETS when set, else the folder `assets` beside the running binary,
// else the source tree's assets/ (fixed when the program was built). A folder that is chosen but
// missing or not an assets folder is an error, never a silent fall-through to the next place.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tv {

// No usable assets folder; the message names the folder(s) searched.
struct AssetsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AssetsSearch {
    std::filesystem::path root;  // empty when none is usable
    std::string error;           // why not, naming the folder(s) searched

    bool found() const { return !root.empty(); }
};

// The lookup over the three places; `env` is THORNVALE_ASSETS (nullopt or empty when unset),
// `besideBinary` and `sourceTree` the candidate folders (empty when unknown).
AssetsSearch SearchAssets(std::optional<std::string> env, const std::filesystem::path& besideBinary,
                          const std::filesystem::path& sourceTree);
// The search of this process, done anew on each call.
AssetsSearch FindAssets();
// FindAssets().root; AssetsError with the search's message when there is none.
std::filesystem::path AssetsRoot();

// Whether `dir` holds the game's assets: the design tables (Ferrox/JsonCfg/) and the pictures
// (Img/). `why` tells what is missing.
bool IsAssetsFolder(const std::filesystem::path& dir, std::string* why = nullptr);

}  // namespace tv
