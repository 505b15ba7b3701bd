#pragma once
// Small helpers shared by the test programs.
#include <filesystem>
#include <string>

namespace tvtest {

// A fresh empty directory, removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The source tree's assets folder.
std::filesystem::path AssetsDir();
// The source tree's root and the build tree's root.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& text);

}  // namespace tvtest
