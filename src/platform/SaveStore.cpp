/*
 * Keeps a current text and one backup under each label, in files or in maps. A read offers the
 * record and then the backup to the caller's decoder, and moves refused texts aside. A file write
 * first puts the new text in a synced temp file, then makes the current record the backup, and
 * last renames the temp over the record, so the record's name refers to a whole text throughout.
 * Reads and writes of the file store share badRecord_, so a read that could not move a bad record
 * aside protects the backup only from writes through the same object.
 */
#include "platform/SaveStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/Log.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// Null until Current() is first called or a store is set. Being per thread, a store set on one
// thread is not seen by another.
thread_local std::shared_ptr<SaveStore> tCurrent;

// The label becomes part of a file name. With no slash allowed it cannot name another directory,
// and with no leading dot it cannot match the temp files, whose names start with one.
void CheckLabel(const std::string& label) {
    bool ok = !label.empty() && label.size() <= 64 && label[0] != '.';
    for (char c : label) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!allowed) ok = false;
    }
    if (!ok) throw std::invalid_argument("bad save label '" + label + "'");
}

// Reads errno while building the message, so call it straight after the failed call, before
// cleanup can change the value.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& p) {
    throw std::runtime_error(what + " " + p.string() + ": " + std::strerror(errno));
}

std::string TooLarge(size_t size) {
    return "the record is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(SaveStore::kMaxRecordBytes) +
           " bytes a save store reads back; it is not written and the previous record stays";
}

// Sole owner of a descriptor, with -1 for none. Close() hands back the result of close so that a
// writer can check it, and clears the field so that the destructor does not close the same number
// again.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        int rc = 0;
        if (fd_ >= 0) rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }

  private:
    int fd_;
};

// write may take only part of the data: if 4 of 10 bytes go out, the next turn sends the remaining
// 6 from data + 4. An interrupted call is simply repeated.
void WriteAll(int fd, const char* data, size_t size, const fs::path& p) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("write", p);
        }
        data += n;
        size -= size_t(n);
    }
}

// Syncing a file covers its contents but not its name; new links and renames last through a power
// cut only once the directory is synced too. EINVAL is let pass because some file systems cannot
// sync a directory.
void FsyncDir(const fs::path& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0) ThrowErrno("open", dir);
    if (::fsync(d.get()) != 0 && errno != EINVAL) ThrowErrno("fsync", dir);
}

// A new file of a name no one else uses, private to the player: `stem` plus a unique ending.
// It never follows a link planted under the name, nor reuses an existing file.
fs::path CreateTemp(const fs::path& stem, Fd& fd) {
    // mkostemp replaces the X's in this buffer, so after the call the string holds the real name.
    std::string name = stem.string() + ".XXXXXX";
    const int f = ::mkostemp(name.data(), O_CLOEXEC);
    if (f < 0) ThrowErrno("create", stem.string() + ".XXXXXX");
    fd.Reset(f);
    return fs::path(name);
}

// Writes `text` to a new temp file beside `stem`, flushed to disk; returns its name.
fs::path WriteDurableTemp(const fs::path& stem, const std::string& text) {
    Fd fd(-1);
    const fs::path p = CreateTemp(stem, fd);
    try {
        WriteAll(fd.get(), text.data(), text.size(), p);
        if (::fsync(fd.get()) != 0) ThrowErrno("fsync", p);
        // Closed by hand rather than by the destructor, so that a late write error is reported
        // before the caller renames the file into place.
        if (fd.Close() != 0) ThrowErrno("close", p);
    } catch (...) {
        ::unlink(p.c_str());
        throw;
    }
    return p;
}

// A hard link to `from` under a new unique name beside `stem`; empty when the file system
// refuses hard links (or `from` is missing: errno tells).
fs::path LinkTemp(const fs::path& from, const fs::path& stem) {
    // The name is made here because link needs one that does not exist yet, while mkostemp would
    // create the file. A clash just draws another suffix.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    for (int i = 0; i < 100; ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(rng()));
        const fs::path p = stem.string() + suffix;
        if (::link(from.c_str(), p.c_str()) == 0) return p;
        if (errno != EEXIST) return {};
    }
    // Callers read errno to learn why the result is empty. EEXIST, unlike ENOENT, tells Write that
    // there is still a record to back up.
    errno = EEXIST;
    return {};
}

// The data dir, created private to the player where it does not exist yet.
void MakeDataDir(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    if (dir.has_parent_path()) {
        fs::create_directories(dir.parent_path(), ec);
        if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
    }
    // Only the last directory is made with mode 0700; its parents get the default permissions.
    // EEXIST is accepted because another process may create it between the check and this call,
    // and the test below confirms that it is a directory.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("cannot create", dir);
    if (!fs::is_directory(dir, ec)) throw std::runtime_error("cannot create " + dir.string());
}

enum class FileRead { Ok, Missing, Failed };

// Reads at most kMaxRecordBytes; a larger file counts as failed.
FileRead ReadSmallFile(const fs::path& p, std::string& out, std::string& why) {
    Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        why = std::strerror(errno);
        return FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return FileRead::Failed;
    }
    // Refuses an oversized file before reading any of it; the check in the loop covers a file that
    // grows meanwhile.
    if (uint64_t(st.st_size) > SaveStore::kMaxRecordBytes) {
        why = "larger than " + std::to_string(SaveStore::kMaxRecordBytes) + " bytes";
        return FileRead::Failed;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return FileRead::Failed;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
        if (out.size() > SaveStore::kMaxRecordBytes) {
            why = "larger than " + std::to_string(SaveStore::kMaxRecordBytes) + " bytes";
            return FileRead::Failed;
        }
    }
    return FileRead::Ok;
}

// Turns whatever the decoder throws into a reason for the log. One read may call the decoder
// twice, for the record and then the backup, so it must cope with its own half-finished first
// attempt.
bool TryDecode(const SaveStore::Decoder& decode, const std::string& text, std::string& why) {
    try {
        decode(text);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "unknown error";
    }
    return false;
}

}  // namespace

const char* ReadStatusName(SaveStore::ReadStatus s) {
    switch (s) {
        case SaveStore::ReadStatus::Ok:
            return "ok";
        case SaveStore::ReadStatus::FromBackup:
            return "from backup";
        case SaveStore::ReadStatus::Missing:
            return "missing";
        case SaveStore::ReadStatus::Unreadable:
            return "unreadable";
    }
    return "?";
}

// Builds the default store on first use, so an error from DefaultDir() surfaces here. After
// SetCurrent(nullptr) the next call builds a new one. The reference is good only while some owner
// keeps that store alive.
SaveStore& SaveStore::Current() {
    if (!tCurrent) tCurrent = std::make_shared<FileSaveStore>(FileSaveStore::DefaultDir());
    return *tCurrent;
}

void SaveStore::SetCurrent(std::shared_ptr<SaveStore> store) {
    tCurrent = std::move(store);
}

// ---- files ----

FileSaveStore::FileSaveStore(fs::path dir) : dir_(std::move(dir)) {}

// A variable set to an empty string counts as unset, and a relative XDG_DATA_HOME is passed over.
// The password database is asked only when HOME gives nothing.
fs::path FileSaveStore::DefaultDir() {
    if (const char* d = std::getenv("THORNVALE_DATA_DIR"); d && *d) return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) {
        return fs::path(x) / "thornvale";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home) throw std::runtime_error("no home directory for the save data");
    return fs::path(home) / ".local" / "share" / "thornvale";
}

fs::path FileSaveStore::RecordPath(const std::string& label) const {
    CheckLabel(label);
    return dir_ / (label + ".json");
}

fs::path FileSaveStore::BackupPath(const std::string& label) const {
    CheckLabel(label);
    return dir_ / (label + ".bak.json");
}

// Takes the first free number: if label.unreadable-1.json exists, the file becomes
// label.unreadable-2.json. An empty path means the file could not be moved, which ReadImpl must
// handle.
fs::path FileSaveStore::KeepAside(const fs::path& p, const std::string& label) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path aside = dir_ / (label + ".unreadable-" + std::to_string(n) + ".json");
        struct stat st {};
        // lstat rather than stat, so that a dangling link also counts as a taken name.
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        // link + unlink never replaces an existing file of that name; nor does the rename.
        if (::link(p.c_str(), aside.c_str()) == 0) {
            ::unlink(p.c_str());
        } else if (errno == EEXIST) {
            continue;
        } else if (::renameat2(AT_FDCWD, p.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) !=
                   0) {
            if (errno == EEXIST) continue;
            Log::Error("save store: cannot keep " + p.string() + " aside: " + std::strerror(errno));
            return {};
        }
        // Private to the player, whoever made the file (a link itself is left as it is).
        ::fchmodat(AT_FDCWD, aside.c_str(), 0600, AT_SYMLINK_NOFOLLOW);
        // The move is already done at this point, so a failed sync does not change the answer.
        try {
            FsyncDir(dir_);
        } catch (const std::exception&) {
        }
        return aside;
    }
    Log::Error("save store: cannot keep " + p.string() + " aside: no free name");
    return {};
}

void FileSaveStore::SweepTemps(const std::string& label) {
    // The prefixes run on past the label to the final dot, so sweeping label "a" leaves the temps
    // of "ab" alone.
    const std::string a = "." + label + ".json.tmp.", b = "." + label + ".bak.json.tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(a, 0) == 0 || n.rfind(b, 0) == 0) ::unlink(it->path().c_str());
    }
}

SaveStore::ReadStatus FileSaveStore::Read(const std::string& label, const Decoder& decode) {
    return ReadImpl(label, decode, true);
}

SaveStore::ReadStatus FileSaveStore::Inspect(const std::string& label, const Decoder& decode) {
    return ReadImpl(label, decode, false);
}

SaveStore::ReadStatus FileSaveStore::ReadImpl(const std::string& label, const Decoder& decode,
                                              bool keepAside) {
    // Both paths are built first, so a bad label throws before any file is touched.
    const fs::path main = RecordPath(label), backup = BackupPath(label);
    std::string text, why;
    bool mainPresent = false;
    switch (ReadSmallFile(main, text, why)) {
        case FileRead::Ok:
            mainPresent = true;
            if (TryDecode(decode, text, why)) {
                // The record decodes again, so the next write may turn it into the backup.
                badRecord_.erase(label);
                return ReadStatus::Ok;
            }
            // A text the decoder refuses is treated just like a file that could not be read.
            [[fallthrough]];
        case FileRead::Failed: {
            mainPresent = true;
            if (!keepAside) break;
            const fs::path aside = KeepAside(main, label);
            if (aside.empty()) {
                // The bad record still sits under its name. This mark makes the next Write skip
                // the backup step, which would otherwise put the bad text over a good backup.
                badRecord_.insert(label);
                Log::Warning("save store: " + main.string() + " unreadable (" + why +
                             "), left in place");
            } else {
                Log::Warning("save store: " + main.string() + " unreadable (" + why +
                             "), kept as " + aside.string());
            }
            break;
        }
        case FileRead::Missing:
            break;
    }
    switch (ReadSmallFile(backup, text, why)) {
        case FileRead::Ok:
            if (TryDecode(decode, text, why)) {
                if (keepAside) Log::Warning("save store: read the backup " + backup.string());
                return ReadStatus::FromBackup;
            }
            [[fallthrough]];
        case FileRead::Failed: {
            // Inspect ends here, before anything is moved or logged.
            if (!keepAside) return ReadStatus::Unreadable;
            const fs::path aside = KeepAside(backup, label);
            Log::Warning(
                "save store: backup " + backup.string() + " unreadable (" + why + "), " +
                (aside.empty() ? std::string("left in place") : "kept as " + aside.string()));
            return ReadStatus::Unreadable;
        }
        case FileRead::Missing:
            break;
    }
    // With no backup, a bad record gives Unreadable, and Missing is left for a label that has
    // neither file.
    return mainPresent ? ReadStatus::Unreadable : ReadStatus::Missing;
}

void FileSaveStore::Write(const std::string& label, const std::string& text) {
    const fs::path main = RecordPath(label), backup = BackupPath(label);
    // One size rule for both sides: what would not be read back is not written.
    if (text.size() > kMaxRecordBytes) throw std::length_error(TooLarge(text.size()));
    MakeDataDir(dir_);
    // insert reports true only for the label's first write through this object. The sweep has to
    // come before the temp below is made, or it would delete that one too.
    if (tempsSwept_.insert(label).second) SweepTemps(label);
    // Written in full before the backup is touched, so a full disk fails here with the old record
    // and backup both intact.
    const fs::path tmp = WriteDurableTemp(dir_ / ("." + label + ".json.tmp"), text);
    fs::path bakTmp;
    try {
        // The current record becomes the backup; the record itself stays in place until the
        // rename below replaces it in one step.
        if (badRecord_.count(label) != 0) {
            // Keep the good backup rather than replace it with the unreadable record.
        } else if (bakTmp = LinkTemp(main, dir_ / ("." + label + ".bak.json.tmp"));
                   !bakTmp.empty()) {
            if (::rename(bakTmp.c_str(), backup.c_str()) != 0) ThrowErrno("rename", bakTmp);
            // The name has moved to the backup; clearing it keeps the handler below from trying to
            // remove it.
            bakTmp.clear();
        } else if (errno != ENOENT) {
            // The link failed though the record may exist, as on file systems without hard links,
            // so the backup is made as a copy. ENOENT skips this: a first write has nothing to
            // back up. If the record cannot be read, the older backup stays.
            std::string old, why;
            if (ReadSmallFile(main, old, why) == FileRead::Ok) {
                bakTmp = WriteDurableTemp(dir_ / ("." + label + ".bak.json.tmp"), old);
                if (::rename(bakTmp.c_str(), backup.c_str()) != 0) ThrowErrno("rename", bakTmp);
                bakTmp.clear();
            }
        }
        if (::rename(tmp.c_str(), main.c_str()) != 0) ThrowErrno("rename", tmp);
        // One sync covers both renames, as backup and record share the directory.
        FsyncDir(dir_);
        // The bad record has been replaced, so later writes make backups again.
        badRecord_.erase(label);
    } catch (...) {
        ::unlink(tmp.c_str());
        if (!bakTmp.empty()) ::unlink(bakTmp.c_str());
        throw;
    }
}

// ---- memory ----

SaveStore::ReadStatus MemorySaveStore::Read(const std::string& label, const Decoder& decode) {
    CheckLabel(label);
    std::string why;
    bool present = false;
    if (auto it = records_.find(label); it != records_.end()) {
        present = true;
        // The size is tested here as well because Put stores a text of any length.
        if (it->second.size() <= kMaxRecordBytes && TryDecode(decode, it->second, why))
            return ReadStatus::Ok;
        // A multimap, so a second refused text under the same label is added beside the first.
        aside_.emplace(label, it->second);
        records_.erase(it);
    }
    if (auto it = backups_.find(label); it != backups_.end()) {
        if (it->second.size() <= kMaxRecordBytes && TryDecode(decode, it->second, why))
            return ReadStatus::FromBackup;
        aside_.emplace(label, it->second);
        // Both copies are gone now, so the next read reports Missing, as it does after the file
        // store has moved its files aside.
        backups_.erase(it);
        return ReadStatus::Unreadable;
    }
    return present ? ReadStatus::Unreadable : ReadStatus::Missing;
}

void MemorySaveStore::Write(const std::string& label, const std::string& text) {
    CheckLabel(label);
    if (text.size() > kMaxRecordBytes) throw std::length_error(TooLarge(text.size()));
    // The old text must be copied before the line below overwrites it. No decoder runs here, so a
    // bad text set through Put and never read becomes the backup.
    if (auto it = records_.find(label); it != records_.end()) backups_[label] = it->second;
    records_[label] = text;
    // Counts completed writes only: a refused label or size throws earlier, and Put does not
    // count.
    ++writes_;
}

std::string MemorySaveStore::Get(const std::string& label) const {
    // A missing label and a stored empty text both give an empty string; Has tells them apart.
    auto it = records_.find(label);
    return it == records_.end() ? std::string() : it->second;
}

}  // namespace tv
