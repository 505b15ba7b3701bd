/*
 * Keeps a separate assets root for each thread and reads template text below it. TemplateText goes
 * through Get, which searches only if neither Set nor an earlier Get has settled the root.
 */
#include "platform/engine/core/AssetRoot.h"

#include "platform/Assets.h"
#include "platform/FileText.h"
#include "platform/Log.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

struct Root {
    fs::path path;
    bool set = false;
};

Root& ThreadRoot() {
    thread_local Root r;
    return r;
}

}  // namespace

const fs::path& AssetRoot::Get() {
    Root& r = ThreadRoot();
    if (!r.set) {
        const AssetsSearch found = FindAssets();
        if (!found.found()) Log::Error(found.error);
        r.path = found.root;
        // Set even after a failed search, so the search and its error line are not repeated.
        r.set = true;
    }
    return r.path;
}

void AssetRoot::Set(fs::path p) {
    Root& r = ThreadRoot();
    r.path = std::move(p);
    r.set = true;
}

std::optional<std::string> AssetRoot::TemplateText(std::string_view path) {
    return ReadFileText(Get() / (std::string(path) + ".json"));
}

}  // namespace tv
