// The save command as a program: the stored record as JSON, its status, and nothing changed on
// disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "ToolRunner.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using RunResult = tvtest::ToolRun;

RunResult RunSave(const std::string& args, const std::string& env = "") {
    return tvtest::RunTool("save", args, env);
}

// Takes a snapshot of a folder as "name:content" strings. Two equal snapshots mean that no file
// was added, removed, renamed or rewritten. It reads each entry as a file, so the folder must hold
// no subfolders.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string() + ":" + tvtest::ReadFile(e.path()));
    return names;
}

// Runs the tool on records written by the game's own save code. SaveData and the current store are
// shared by the whole test program, so each test must leave both cleared.
class SaveToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
    }
    void TearDown() override {
        // Runs even when SetUp skipped the test or the body failed halfway.
        SaveData::Dispose();
        tv::SaveStore::SetCurrent(nullptr);
    }
    // Saves the record through the game's path into `dir`, with `diamond` diamonds.
    static void SaveRecord(const fs::path& dir, int diamond) {
        tv::LogCapture quiet;
        tv::SaveStore::SetCurrent(std::make_shared<tv::FileSaveStore>(dir));
        // Drops a record still in memory, so that Ins() starts again with the store just set.
        SaveData::Dispose();
        SaveData& rec = SaveData::Ins();
        rec.diamond = diamond;
        rec.curLvlNum = 3;
        rec.curFdCrd = {{2, 1}, {5, 0}};
        rec.endlessRec.insert_or_assign(1, 12);
        rec.Save();
        // The record is dropped before its store is unset, and the next call starts from what is
        // on disk.
        SaveData::Dispose();
        tv::SaveStore::SetCurrent(nullptr);
    }
    static std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
};

TEST_F(SaveToolTest, AnEmptyDirHasNoRecord) {
    tvtest::TempDir dir;
    const RunResult r = RunSave(Quoted(dir.path()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("save: no save record at " + dir.str()), std::string::npos) << r.err;
    // Looking for a record must not create one.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(SaveToolTest, TheStoredRecordAsJson) {
    tvtest::TempDir dir;
    SaveRecord(dir.path(), 42);
    // Taken before the first run and compared after the later ones, to show that reading leaves
    // the folder unchanged.
    const auto before = Listing(dir.path());
    const RunResult r = RunSave(Quoted(dir.path()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j["diamond"], 42);
    EXPECT_EQ(j["curLvlNum"], 3);
    EXPECT_EQ(j["curFdCrd"], nlohmann::ordered_json::parse("[[2,1],[5,0]]"));
    EXPECT_EQ(j["endlessRec"]["1"], 12);
    EXPECT_FALSE(j["saveTime"].get<std::string>().empty());
    // The output is the record as the game reads it back.
    SaveData again;
    SaveData::Decode(r.out, again);
    // Decoding and encoding again must give the same text, so a field the tool left out or wrote
    // differently would show up here. The added newline is the one that ends the tool's output.
    EXPECT_EQ(SaveData::Encode(again) + "\n", r.out);
    EXPECT_EQ(Listing(dir.path()), before);
    // Without an argument the record comes from THORNVALE_DATA_DIR.
    const RunResult d = RunSave("", "THORNVALE_DATA_DIR=" + Quoted(dir.path()));
    EXPECT_EQ(d.status, 0) << d.err;
    EXPECT_EQ(d.out, r.out);
    // Given the record file itself, that file is read.
    const tv::FileSaveStore store(dir.path());
    // The path comes from the store itself, so the test does not depend on how record files are
    // named.
    const RunResult f = RunSave(Quoted(store.RecordPath(SaveData::SAVE_LBL)));
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, r.out);
    EXPECT_EQ(Listing(dir.path()), before);
}

TEST_F(SaveToolTest, AFileThatIsNoRecordIsRefused) {
    tvtest::TempDir dir;
    const fs::path file = dir.path() / "notes.txt";
    // The text has no closing brace and holds a string where the record has a number.
    tvtest::WriteFile(file, "{\"diamond\": \"many\"");
    const RunResult r = RunSave(Quoted(file));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(file.string() + " is not a save record"), std::string::npos) << r.err;
    EXPECT_EQ(tvtest::ReadFile(file), "{\"diamond\": \"many\"");
}

TEST_F(SaveToolTest, AMissingRecordShowsTheBackup) {
    tvtest::TempDir dir;
    SaveRecord(dir.path(), 1);
    SaveRecord(dir.path(), 2);  // the first record becomes the backup
    const tv::FileSaveStore store(dir.path());
    // With the record gone, just the backup with 1 diamond is left, so the value printed below
    // tells which file was read.
    fs::remove(store.RecordPath(SaveData::SAVE_LBL));
    ASSERT_TRUE(fs::exists(store.BackupPath(SaveData::SAVE_LBL)));
    const RunResult r = RunSave(Quoted(dir.path()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["diamond"], 1);
    EXPECT_NE(r.err.find("showing the backup"), std::string::npos) << r.err;
    // The backup is shown but not put back in the record's place.
    EXPECT_FALSE(fs::exists(store.RecordPath(SaveData::SAVE_LBL)));
}

TEST_F(SaveToolTest, AnUnreadableRecordIsReportedAndLeftInPlace) {
    tvtest::TempDir dir;
    SaveRecord(dir.path(), 7);
    const tv::FileSaveStore store(dir.path());
    tvtest::WriteFile(store.RecordPath(SaveData::SAVE_LBL), "{\"diamond\": \"many\"");
    // Without a backup there is nothing to fall back on. Removing a file that does not exist is no
    // error, so this works whether or not the single save made one.
    fs::remove(store.BackupPath(SaveData::SAVE_LBL));
    // Taken after the damage, so the comparison at the end expects the broken record to be still
    // there, byte for byte.
    const auto before = Listing(dir.path());
    const RunResult r = RunSave(Quoted(dir.path()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("neither"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir.path()), before);
}

}  // namespace
