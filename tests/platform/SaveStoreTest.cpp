// The key-value save store: file and in-memory forms.
#include "platform/SaveStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Log.h"

#include "support/TestSupport.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

// Accepts texts that start with "ok:" and remembers the last one.
struct Reader {
    std::string got;
    // The decoder holds a pointer to this Reader, which must outlive it. Throwing is how it
    // rejects a text, and got is set after the check, so a rejected text leaves the earlier value.
    SaveStore::Decoder decoder() {
        return [this](const std::string& t) {
            if (t.rfind("ok:", 0) != 0) throw std::runtime_error("not a record");
            got = t;
        };
    }
};

struct StoreCase {
    const char* name;
    // Receives the directory for the store; the memory form ignores it.
    std::function<std::shared_ptr<SaveStore>(const fs::path&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs its tests against both forms of the store, so what they assert is the contract the two
// share.
class SaveStoreBothTest : public ::testing::TestWithParam<StoreCase> {
  protected:
    tvtest::TempDir dir;
    // Relies on dir being declared first: members are built in that order, and dir must exist when
    // its path is passed on.
    std::shared_ptr<SaveStore> store = GetParam().make(dir.path() / "data");
};

// Plants a raw text as the current record, the way a damaged disk would leave it.
void Plant(SaveStore& s, const fs::path& dir, const std::string& text) {
    // Neither branch calls Write, because that would turn the current record into the backup.
    if (auto* m = dynamic_cast<MemorySaveStore*>(&s)) {
        m->Put("save", text);
    } else {
        // The store may not have written yet, as in NothingReadableIsReported, so the directory
        // may be absent.
        fs::create_directories(dir);
        tvtest::WriteFile(dir / "save.json", text);
    }
}

}  // namespace

TEST_P(SaveStoreBothTest, MissingThenWrittenThenRead) {
    Reader r;
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Missing);
    store->Write("save", "ok:1");
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Ok);
    EXPECT_EQ(r.got, "ok:1");
    store->Write("save", "ok:2");
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Ok);
    EXPECT_EQ(r.got, "ok:2");
    // Records are kept apart by label, so writing save must not make other appear.
    EXPECT_EQ(store->Read("other", r.decoder()), SaveStore::ReadStatus::Missing);
}

TEST_P(SaveStoreBothTest, UnreadableRecordFallsBackToThePreviousOne) {
    Reader r;
    store->Write("save", "ok:old");
    store->Write("save", "ok:new");
    // After two writes the backup is ok:old, and damaging the current text must bring that one
    // back.
    Plant(*store, dir.path() / "data", "torn");
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::FromBackup);
    EXPECT_EQ(r.got, "ok:old");
}

TEST_P(SaveStoreBothTest, NothingReadableIsReported) {
    Reader r;
    Plant(*store, dir.path() / "data", "garbage");
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    EXPECT_EQ(r.got, "");
    // Once kept aside, a later read finds nothing and a write starts afresh.
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Missing);
    store->Write("save", "ok:fresh");
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Ok);
}

TEST_P(SaveStoreBothTest, BadLabelsAreRefused) {
    Reader r;
    // In the file form a label becomes part of a file name, so one like ../x would lead out of the
    // data directory.
    for (const char* bad : {"", "../x", "a/b", ".hidden", "sp ace"}) {
        EXPECT_THROW(store->Write(bad, "ok:"), std::invalid_argument) << bad;
        EXPECT_THROW(store->Read(bad, r.decoder()), std::invalid_argument) << bad;
    }
}

TEST_P(SaveStoreBothTest, ARecordTooLargeToReadBackIsRefusedAtWrite) {
    store->Write("save", "ok:1");
    // The prefix is 3 bytes, so 3 + kMaxRecordBytes - 2 comes to one byte over the limit.
    const std::string big = "ok:" + std::string(SaveStore::kMaxRecordBytes - 2, 'x');
    try {
        store->Write("save", big);
        ADD_FAILURE() << "a record over the size limit was written";
    } catch (const std::length_error& e) {
        // The message promises that the previous record stays, and the read below holds the store
        // to it.
        EXPECT_NE(std::string(e.what()).find("previous record stays"), std::string::npos)
            << e.what();
    }
    Reader r;
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Ok);
    EXPECT_EQ(r.got, "ok:1");
    // Up to the limit a record is written and read back.
    const std::string full = big.substr(0, SaveStore::kMaxRecordBytes);
    // full is big without its last byte, so it has exactly the permitted size and still starts
    // with ok:.
    store->Write("save", full);
    EXPECT_EQ(store->Read("save", r.decoder()), SaveStore::ReadStatus::Ok);
    EXPECT_EQ(r.got.size(), SaveStore::kMaxRecordBytes);
}

// The last lambda names each instance after its case, as file or memory. GoogleTest needs these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, SaveStoreBothTest,
    ::testing::Values(
        StoreCase{"file", [](const fs::path& d) { return std::make_shared<FileSaveStore>(d); }},
        StoreCase{"memory", [](const fs::path&) { return std::make_shared<MemorySaveStore>(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- file store only ----

TEST(FileSaveStoreTest, LayoutBackupAndNoTempFilesLeft) {
    tvtest::TempDir dir;
    // Neither a nor b exists yet, so the first Write has to create both levels.
    FileSaveStore s(dir.path() / "a" / "b");
    s.Write("save", "ok:1");
    s.Write("save", "ok:2");
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "a/b/save.json"), "ok:2");
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "a/b/save.bak.json"), "ok:1");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path() / "a/b")) {
        ++files;
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    // The record and its backup, nothing else.
    EXPECT_EQ(files, 2);
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "a/b/save.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileSaveStoreTest, UnreadableFilesAreKeptAsideUnderNewNames) {
    tvtest::TempDir dir;
    FileSaveStore s(dir.path());
    Reader r;
    tvtest::WriteFile(dir.path() / "save.json", "torn record");
    tvtest::WriteFile(dir.path() / "save.bak.json", "torn backup");
    // The record is set aside before the backup, which gives them the numbers 1 and 2.
    EXPECT_EQ(s.Read("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    EXPECT_FALSE(fs::exists(dir.path() / "save.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "save.bak.json"));
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.unreadable-1.json"), "torn record");
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.unreadable-2.json"), "torn backup");
    // A second damaged record does not replace the first one kept aside.
    tvtest::WriteFile(dir.path() / "save.json", "torn again");
    // Numbers 1 and 2 are taken, so the new text must get 3.
    EXPECT_EQ(s.Read("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.unreadable-1.json"), "torn record");
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.unreadable-3.json"), "torn again");
}

TEST(FileSaveStoreTest, MissingRecordWithBackupReadsTheBackup) {
    tvtest::TempDir dir;
    FileSaveStore s(dir.path());
    Reader r;
    tvtest::WriteFile(dir.path() / "save.bak.json", "ok:bak");
    // A lost record with a surviving backup is not Missing; the status tells the caller that the
    // data may be older.
    EXPECT_EQ(s.Read("save", r.decoder()), SaveStore::ReadStatus::FromBackup);
    EXPECT_EQ(r.got, "ok:bak");
}

TEST(FileSaveStoreTest, HugeFileIsNotReadButKeptAside) {
    tvtest::TempDir dir;
    FileSaveStore s(dir.path());
    const fs::path p = dir.path() / "save.json";
    tvtest::WriteFile(p, "ok:");
    fs::resize_file(p, SaveStore::kMaxRecordBytes + 1);  // sparse, cheap
    bool decoded = false;
    // This decoder accepts whatever it is given, so Unreadable has to come from the size check,
    // made before a text is handed over.
    EXPECT_EQ(s.Read("save", [&](const std::string&) { decoded = true; }),
              SaveStore::ReadStatus::Unreadable);
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(fs::exists(dir.path() / "save.unreadable-1.json"));
}

TEST(FileSaveStoreTest, WriteFailureThrows) {
    tvtest::TempDir dir;
    tvtest::WriteFile(dir.path() / "file", "x");
    // No directory can be created below a regular file, not even by root, so the failure does not
    // depend on who runs the test.
    FileSaveStore s(dir.path() / "file" / "sub");
    EXPECT_THROW(s.Write("save", "ok:"), std::runtime_error);
}

TEST(FileSaveStoreTest, DefaultDirFollowsTheEnvironment) {
    // Copies the value, since a later setenv or unsetenv may invalidate the pointer from getenv.
    // nullopt keeps unset apart from set but empty.
    auto keep = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The environment belongs to the whole process, so the values are saved here and put back at
    // the end. The checks between use EXPECT, because a failing ASSERT would return before the
    // restore.
    const auto data = keep("THORNVALE_DATA_DIR"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("THORNVALE_DATA_DIR", "/tmp/tvdata", 1);
    EXPECT_EQ(FileSaveStore::DefaultDir(), fs::path("/tmp/tvdata"));
    ::unsetenv("THORNVALE_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The XDG directory gets thornvale appended, while the override above is taken as it stands.
    EXPECT_EQ(FileSaveStore::DefaultDir(), fs::path("/tmp/xdg/thornvale"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored as the XDG rules say
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(FileSaveStore::DefaultDir(), fs::path("/home/p/.local/share/thornvale"));
    auto restore = [](const char* n, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(n, v->c_str(), 1);
        } else {
            ::unsetenv(n);
        }
    };
    restore("THORNVALE_DATA_DIR", data);
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST(MemorySaveStoreTest, KeepsUnreadableTextsAside) {
    MemorySaveStore s;
    Reader r;
    s.Put("save", "bad");
    EXPECT_EQ(s.Read("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    // An ASSERT, because the next line dereferences begin() and needs an element there.
    ASSERT_EQ(s.keptAside().size(), 1u);
    EXPECT_EQ(s.keptAside().begin()->second, "bad");
    EXPECT_FALSE(s.Has("save"));
}

TEST(FileSaveStoreTest, InspectChangesNothingOnDisk) {
    tvtest::TempDir dir;
    FileSaveStore s(dir.path());
    Reader r;
    tvtest::WriteFile(dir.path() / "save.json", "torn");
    tvtest::WriteFile(dir.path() / "save.bak.json", "ok:bak");
    // Inspect falls back to the backup as Read does, but must leave the torn record under its own
    // name.
    EXPECT_EQ(s.Inspect("save", r.decoder()), SaveStore::ReadStatus::FromBackup);
    EXPECT_EQ(r.got, "ok:bak");
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.json"), "torn");
    EXPECT_FALSE(fs::exists(dir.path() / "save.unreadable-1.json"));
    tvtest::WriteFile(dir.path() / "save.bak.json", "torn too");
    EXPECT_EQ(s.Inspect("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    // Even with nothing readable left, the backup is not moved aside.
    EXPECT_TRUE(fs::exists(dir.path() / "save.bak.json"));
}

namespace {

// Sets or clears the immutable flag: not even root may rename or link such a file.
bool Immutable(const fs::path& p, bool on) {
    // Read-only is enough, as the flags are changed through ioctl, and an immutable file could not
    // be opened for writing.
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the file's other attributes survive.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // False also covers a filesystem without such flags and a caller lacking the privilege to set
    // them.
    return ok;
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    // lstat looks at the entry itself, so a symlink would not pass for its target. If the call
    // fails, the expectation records it and the zeroed struct gives mode 0.
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

}  // namespace

TEST(FileSaveStoreTest, TempFilesNeverFollowAPlantedLink) {
    tvtest::TempDir dir;
    const fs::path data = dir.path() / "data", victim = dir.path() / "victim";
    tvtest::WriteFile(victim, "precious");
    FileSaveStore s(data);
    // Also creates the data directory, which the links below need.
    s.Write("save", "ok:1");
    // Links planted under every name a write of the record or its backup once used.
    for (const char* name : {".save.json.tmp", ".save.bak.json.tmp"})
        fs::create_symlink(victim, data / name);
    // What a write cut short leaves is swept away by the next store's first write.
    tvtest::WriteFile(data / ".save.json.tmp.Ab12Cd", "ok:torn");
    // A separate store object, because s has already made its first write.
    FileSaveStore(data).Write("save", "ok:2");
    s.Write("save", "ok:3");
    // A write that followed one of the planted links would have replaced this text.
    EXPECT_EQ(tvtest::ReadFile(victim), "precious");
    EXPECT_EQ(tvtest::ReadFile(data / "save.json"), "ok:3");
    EXPECT_EQ(tvtest::ReadFile(data / "save.bak.json"), "ok:2");
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string n = e.path().filename().string();
        // The two link names may remain, but the leftover ending in Ab12Cd must be gone, and so
        // must temporary files from the writes above.
        EXPECT_TRUE(n == "save.json" || n == "save.bak.json" || n == ".save.json.tmp" ||
                    n == ".save.bak.json.tmp")
            << "left behind: " << n;
    }
}

TEST(FileSaveStoreTest, TheDataDirAndItsFilesArePrivate) {
    tvtest::TempDir dir;
    // With no bits masked, default creation modes would give 0777 for a directory and 0666 for a
    // file, so 0700 and 0600 must come from the store itself.
    const mode_t old = ::umask(0);
    const fs::path data = dir.path() / "new" / "data";
    FileSaveStore s(data);
    s.Write("save", "ok:1");
    s.Write("save", "ok:2");
    tvtest::WriteFile(data / "other.json", "torn");
    // Starts out readable by others, so the 0600 checked below shows that setting a file aside
    // also tightens its mode.
    fs::permissions(data / "other.json", fs::perms(0644));
    Reader r;
    EXPECT_EQ(s.Read("other", r.decoder()), SaveStore::ReadStatus::Unreadable);
    ::umask(old);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "save.json"), 0600u);
    EXPECT_EQ(ModeOf(data / "save.bak.json"), 0600u);
    EXPECT_EQ(ModeOf(data / "other.unreadable-1.json"), 0600u);
}

TEST(FileSaveStoreTest, ARecordThatCannotBeMovedAsideIsNotReportedAsKept) {
    tvtest::TempDir dir;
    FileSaveStore s(dir.path());
    const fs::path p = dir.path() / "save.json";
    tvtest::WriteFile(p, "torn");
    // Root may move any file but an immutable one; anyone else no file of a read-only dir.
    const bool immutable = Immutable(p, true);
    // Root is not bound by directory permissions, so without the flag nothing would stop the move.
    if (!immutable && ::getuid() == 0) GTEST_SKIP() << "no immutable files here";
    // Renaming a file needs write permission on its directory, which 0500 takes away while the
    // file can still be read.
    if (!immutable) fs::permissions(dir.path(), fs::perms(0500));
    // Has to exist before Read, whose log lines it collects.
    LogCapture log;
    Reader r;
    EXPECT_EQ(s.Read("save", r.decoder()), SaveStore::ReadStatus::Unreadable);
    if (immutable) Immutable(p, false);
    // Write permission has to come back before the directory's contents can be deleted.
    fs::permissions(dir.path(), fs::perms(0700));
    EXPECT_TRUE(fs::exists(p));
    std::string all;
    for (const auto& l : log.lines()) all += l.text + "\n";
    // "not a record" is the text thrown by Reader's decoder, so the log has to pass on the reason
    // as well.
    EXPECT_NE(all.find("save.json unreadable (not a record), left in place"), std::string::npos)
        << all;
    // A line saying the text was kept would send someone looking for a copy that does not exist.
    EXPECT_EQ(all.find("kept as"), std::string::npos) << all;
}
