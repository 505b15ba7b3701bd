#pragma once
// One game at a time on a data dir: an exclusive lock on a file in it, held while the object
// lives (the system drops it when the process ends, however it ends).
#include <filesystem>
#include <string>

namespace tv {

class DataDirLock {
  public:
    // Takes the lock of `dir` (made when missing). Check held(); error() says why not.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process holds it (as opposed to a lock that could not be tried at all).
    bool busy() const { return busy_; }
    const std::string& error() const { return error_; }
    static std::filesystem::path LockPath(const std::filesystem::path& dir) {
        return dir / "thornvale.lock";
    }

  private:
    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

}  // namespace tv
