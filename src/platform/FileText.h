#pragma once
// Reads a whole file as bytes, with one read of its size.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tv {

// The contents of the regular file at `p`, or nothing when it is missing or cannot be read.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec) {
        out.resize(static_cast<size_t>(size));
        out.resize(std::fread(out.data(), 1, out.size(), f));
    }
    // What is left (a file that grew, or one of unknown size) is read in pieces.
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

}  // namespace tv
