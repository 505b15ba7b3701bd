/*
 * Chooses one folder from up to three candidates and checks its layout before handing it out.
 * AssetsRoot calls FindAssets, which gathers the candidates from the environment, the running
 * binary's link and a build-time macro. SearchAssets then judges them in that order from its
 * arguments and the file system alone, so it can be run with made-up places.
 */
#include "platform/Assets.h"

#include <cstdlib>
#include <system_error>

namespace tv {

namespace fs = std::filesystem;

// The error_code overloads make a failed query count as "no" instead of throwing. `why` is written
// only when the answer is false.
bool IsAssetsFolder(const fs::path& dir, std::string* why) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (why) *why = fs::exists(dir, ec) ? "it is not a folder" : "it does not exist";
        return false;
    }
    for (const char* sub : {"Ferrox/JsonCfg", "Img"}) {
        if (!fs::is_directory(dir / sub, ec)) {
            if (why) *why = std::string("it has no ") + sub + "/ folder";
            return false;
        }
    }
    return true;
}

AssetsSearch SearchAssets(std::optional<std::string> env, const fs::path& besideBinary,
                          const fs::path& sourceTree) {
    AssetsSearch s;
    std::string why;
    // Reads `why` by reference, so IsAssetsFolder must have filled it first. s.root is still empty
    // here, which keeps found() false.
    auto refuse = [&](const fs::path& dir, const char* from) {
        s.error = "the assets folder " + dir.string() + " (" + from + ") cannot be used: " + why;
        return s;
    };
    if (env && !env->empty()) {
        if (!IsAssetsFolder(*env, &why)) return refuse(*env, "from THORNVALE_ASSETS");
        s.root = *env;
        return s;
    }
    std::error_code ec;
    // An absent folder moves the search on to the source tree; one that exists but fails the check
    // ends it.
    if (!besideBinary.empty() && fs::exists(besideBinary, ec)) {
        if (!IsAssetsFolder(besideBinary, &why)) return refuse(besideBinary, "beside the binary");
        s.root = besideBinary;
        return s;
    }
    if (!sourceTree.empty() && fs::exists(sourceTree, ec)) {
        if (!IsAssetsFolder(sourceTree, &why)) return refuse(sourceTree, "of the source tree");
        s.root = sourceTree;
        return s;
    }
    s.error = "no assets folder found; searched " +
              (besideBinary.empty() ? std::string("beside the binary (unknown)")
                                    : besideBinary.string() + " (beside the binary)") +
              " and " +
              (sourceTree.empty() ? std::string("the source tree (unknown)")
                                  : sourceTree.string() + " (the source tree)") +
              "; set THORNVALE_ASSETS to the assets folder";
    return s;
}

AssetsSearch FindAssets() {
    std::optional<std::string> env;
    if (const char* e = std::getenv("THORNVALE_ASSETS")) env = e;
    std::error_code ec;
    fs::path beside;
    // This link exists on Linux; where it cannot be read, `beside` stays empty and SearchAssets
    // passes over it.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) beside = exe.parent_path() / "assets";
#ifdef TV_SOURCE_ASSETS
    const fs::path source = TV_SOURCE_ASSETS;
#else
    const fs::path source;
#endif
    return SearchAssets(env, beside, source);
}

fs::path AssetsRoot() {
    AssetsSearch s = FindAssets();
    if (!s.found()) throw AssetsError(s.error);
    return s.root;
}

}  // namespace tv
