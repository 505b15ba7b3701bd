#include "platform/engine/core/AssetRoot.h"

#include <cstdlib>
#include <system_error>

#include "platform/FileText.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// The source tree's assets folder, from this file's own place: src/platform/engine/core/.
fs::path SourceAssets() {
    fs::path here(__FILE__);
    return here.parent_path().parent_path().parent_path().parent_path().parent_path() / "assets";
}

// The folder of the running binary; empty when it cannot be told.
fs::path BinaryDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

struct Root {
    fs::path path;
    bool set = false;
};

Root& ThreadRoot() {
    thread_local Root r;
    return r;
}

}  // namespace

fs::path AssetRoot::Find() {
    if (const char* env = std::getenv("THORNVALE_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    if (fs::path dir = BinaryDir(); !dir.empty()) {
        fs::path beside = dir / "assets";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return SourceAssets();
}

const fs::path& AssetRoot::Get() {
    Root& r = ThreadRoot();
    if (!r.set) {
        r.path = Find();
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
