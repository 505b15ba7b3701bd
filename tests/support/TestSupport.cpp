/*
 * File and folder helpers for the test programs. The folder lookups prefer paths set at build time
 * or in the environment and fall back to the current directory or the source tree. Reading and
 * writing throw when a file cannot be opened, so a test stops there.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tvtest {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("thornvale-test-" + std::to_string(rd()));
        // Returns false when the name is already taken, so the loop tries another and never adopts
        // a folder it did not make.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temp dir");
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() {
#ifdef TV_SOURCE_DIR
    return TV_SOURCE_DIR;
#else
    return std::filesystem::current_path();
#endif
}

std::filesystem::path BinaryDir() {
#ifdef TV_BINARY_DIR
    return TV_BINARY_DIR;
#else
    return std::filesystem::current_path();
#endif
}

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("THORNVALE_ASSETS")) return env;
    return SourceDir() / "assets";
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + p.string());
    out << text;
}

}  // namespace tvtest
