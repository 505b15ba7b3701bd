// The save record: first start, load, save moments, day rollover, properties.
#include "player/SaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "foundation/NetworkTime.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "rules/ThreadState.h"
#include "support/TestSupport.h"

using namespace tv;
using nlohmann::ordered_json;

namespace {

// 2024-01-01 00:00:00 UTC as an NTP timestamp; the clock then reads 08:00 in UTC+8.
constexpr uint32_t kJan1 = 3'913'056'000u;

class SaveDataTest : public ::testing::Test {
  protected:
    // The per-thread objects, the network time and the current store all outlive a test, so each
    // test starts by replacing them. Tests that loop over inputs call SetUp again to give each
    // input an empty store; references to SaveData must be taken anew after that.
    void SetUp() override {
        ResetThreadState();
        NetworkTime::Ins().Reset();
        store = std::make_shared<MemorySaveStore>();
        SaveStore::SetCurrent(store);
    }
    void TearDown() override {
        ResetThreadState();
        SaveStore::SetCurrent(nullptr);
        NetworkTime::Ins().Reset();
    }
    // The network answer arrives: `days` after 2024-01-01, at `hour` o'clock UTC+8.
    static void NetworkDay(int days, int hour = 10) {
        // kJan1 is already 08:00 in UTC+8, hence hour - 8. NetworkDay(1) adds 86400 + 2 × 3600 =
        // 93600 seconds and gives 2024-01-02 10:00. An hour before 8 on day 0 is negative, but the
        // unsigned addition wraps round to the right second.
        NetworkTime::Ins().ApplyTimestamp(kJan1 + uint32_t(days * 86400 + (hour - 8) * 3600), 0);
    }
    // ordered_json keeps the keys in the order they were written, which the field order check
    // needs. Parsing throws if the stored text is not JSON.
    ordered_json Stored() const { return ordered_json::parse(store->Get("save")); }

    std::shared_ptr<MemorySaveStore> store;
};

}  // namespace

TEST_F(SaveDataTest, FirstStartWritesANewRecord) {
    LogCapture log;
    GameClock::Ins().Advance(7.6);  // sign-in and the rest of the start before the load
    SaveData& d = SaveData::Ins();
    d.Load();
    EXPECT_TRUE(log.contains("In Load"));
    EXPECT_TRUE(log.contains("In-Load-Save"));
    EXPECT_EQ(log.count("存档！！"), 1u);
    // Loading from an empty store saves the new record at once, and exactly once.
    ASSERT_EQ(store->writes(), 1u);
    const ordered_json j = Stored();
    // Given to new records by Load; a SaveData that was merely constructed has 0.
    EXPECT_EQ(j["refreshNum"], 3);
    EXPECT_EQ(j["curStrnNum"], 5);
    EXPECT_EQ(j["curWeekNum"], 1);
    EXPECT_EQ(j["drawOpen"], 1);
    EXPECT_EQ(j["isAddFoodMdl"], 1);
    // Until the network answers, the clock counts from the first day of year 1. The 7.6 seconds
    // advanced above lose their fraction and give 00:00:07.
    EXPECT_EQ(j["saveTime"], "0001-01-01 00:00:07");  // before the network time arrived
    // Every stored field, in declaration order.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "passedLvlNum", "curLvlNum",  "curFdCrd",    "curItmCrd",  "curWeekNum",
        "clearedCrds",  "curDrawNum", "curStockNum", "drawOpen",   "isAddFoodMdl",
        "curAddCrd",    "eatOpen",    "addRdmTms",   "addFromCfg", "addFromType",
        "endlessRec",   "foodTal",    "itemTal",     "diamond",    "strnCntTime",
        "curStrnNum",   "saveTime",   "adTimes",     "refreshNum", "addDiamondTime"};
    // Comparing the whole list also catches a field that is missing, added or moved.
    EXPECT_EQ(keys, expected);

    // gameStart: the rollover counts the zero-date save as an earlier day.
    d.adTimes = 2;
    // Both counters are made non-zero first, as the reset could not be seen otherwise.
    d.addDiamondTime = 4;
    NetworkDay(0);
    d.InitOnce();
    EXPECT_EQ(d.adTimes, 0);
    EXPECT_EQ(d.addDiamondTime, 0);
}

TEST_F(SaveDataTest, FreshObjectHasRefreshZero) {
    // A local object and not the thread's instance: nothing has been loaded, so these are the
    // constructor's values.
    SaveData d;
    EXPECT_EQ(d.refreshNum, 0);
    EXPECT_EQ(d.curStrnNum, 5);
    EXPECT_TRUE(d.allowSave());
    EXPECT_EQ(d.saveTime, "");
}

TEST_F(SaveDataTest, EveryFieldRoundTripsInMapOrder) {
    NetworkDay(3);
    SaveData& d = SaveData::Ins();
    d.passedLvlNum = 4;
    d.curLvlNum = 5;
    // The inner lists differ in length, two numbers or three, and must come back just as they are.
    d.curFdCrd = {{7, 5}, {9, 2}, {12, 1, 6}};
    d.curItmCrd = {{101, 1, 3}, {104, 2, 2500}};
    d.curWeekNum = 6;
    d.clearedCrds = {3, 3, 8};
    d.curDrawNum = 2;
    d.curStockNum = 77;
    d.drawOpen = 0;
    d.isAddFoodMdl = 0;
    d.curAddCrd = {4, 8, 11};
    d.eatOpen = 1;
    d.addRdmTms = 1;
    d.addFromCfg = 13;
    d.addFromType = 1;
    // 9 goes in before 2, and 15 before 4 below, so a map sorted by key would change the order and
    // the test would see it.
    d.endlessRec[9] = 20;
    d.endlessRec[2] = 31;
    d.foodTal[15] = 3;
    d.foodTal[4] = 10;
    d.itemTal[103] = 1;
    d.diamond = 999;
    d.strnCntTime = 321;
    d.curStrnNum = 2;
    d.adTimes = 3;
    d.refreshNum = 7;
    d.addDiamondTime = 5;
    d.Save();
    const std::string written = store->Get("save");

    // Drops the filled instance; the next Ins() makes a new one that holds nothing but what Load
    // reads.
    SaveData::Dispose();
    LogCapture log;
    SaveData& e = SaveData::Ins();
    e.Load();
    EXPECT_FALSE(log.contains("In-Load-Save"));
    // Encoding the loaded object must give the stored text byte for byte, which covers each stored
    // field without naming it.
    EXPECT_EQ(SaveData::Encode(e), written);
    EXPECT_EQ(e.saveTime, "2024-01-04 10:00:00");
    ASSERT_EQ(e.endlessRec.size(), 2u);
    EXPECT_EQ(e.endlessRec.begin()->first, 9);  // insertion order, not key order
    EXPECT_EQ(e.foodTal.begin()->first, 15);
}

TEST_F(SaveDataTest, OlderAndNewerRecordsLoad) {
    // Put places the text in the store without counting as a write, so the zero below shows that
    // Load did not save the record again. The unknown field is passed over, and fields that are
    // absent keep their defaults.
    store->Put("save", R"({"diamond": 12, "passedLvlNum": 2, "futureField": {"x": [1, 2]},
                           "endlessRec": {"3": 14}})");
    SaveData& d = SaveData::Ins();
    d.Load();
    EXPECT_EQ(store->writes(), 0u);
    EXPECT_EQ(d.diamond, 12);
    EXPECT_EQ(d.passedLvlNum, 2);
    EXPECT_EQ(d.endlessRec.at(3), 14);
    EXPECT_EQ(d.curStrnNum, 5);  // missing: the default
    EXPECT_EQ(d.refreshNum, 0);  // not a new record: the constructor's 0
    EXPECT_EQ(d.curWeekNum, 1);
}

TEST_F(SaveDataTest, UnreadableRecordIsKeptAsideAndTheBackupTried) {
    SaveData& d = SaveData::Ins();
    d.diamond = 40;
    d.Save();
    d.diamond = 50;
    // The second save turns the first record, 40, into the backup. Put then replaces just the main
    // record, with a text where a number belongs, so Load has to fall back to 40; the 50 is gone.
    d.Save();
    store->Put("save", R"({"diamond": "fifty"})");
    SaveData::Dispose();
    LogCapture log;
    SaveData::Ins().Load();
    EXPECT_EQ(SaveData::Ins().diamond, 40);  // the previous good record
    EXPECT_FALSE(log.contains("In-Load-Save"));
    ASSERT_EQ(store->keptAside().size(), 1u);
    EXPECT_EQ(store->keptAside().begin()->second, R"({"diamond": "fifty"})");
}

TEST_F(SaveDataTest, DeepRecordIsKeptAsideAndTheBackupRead) {
    // 100000 nested brackets could exhaust the stack of a reader that goes one call deeper for
    // each level. The loop tries them as the whole record and inside a known field.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {deep, "{\"curFdCrd\": " + deep + ", \"diamond\": 1}"}) {
        SetUp();
        SaveData& d = SaveData::Ins();
        d.diamond = 40;
        d.Save();
        // Saving twice with the same values leaves a good record in the backup as well, so it
        // survives when Put overwrites the main one.
        d.Save();
        store->Put("save", text);
        SaveData::Dispose();
        LogCapture log;
        SaveData::Ins().Load();
        EXPECT_EQ(SaveData::Ins().diamond, 40);
        EXPECT_FALSE(log.contains("In-Load-Save"));
        ASSERT_EQ(store->keptAside().size(), 1u);
        EXPECT_EQ(store->keptAside().begin()->second, text);
    }
}

TEST_F(SaveDataTest, BadInputEndsInANewRecordWithTheTextKeptAside) {
    // Broken syntax, valid JSON that is not an object, wrong types inside known fields, a number
    // too large for 32 bits, bytes that are not UTF-8, and deep nesting that never closes.
    const std::string bad[] = {
        "",
        "{",
        R"({"diamond": 5, "curFdCrd": [[1, 2], [3)",
        "[1, 2, 3]",
        "null",
        R"({"curStrnNum": 1.5})",
        R"({"curFdCrd": {"a": 1}})",
        R"({"endlessRec": {"x": 1}})",
        R"({"diamond": 99999999999})",
        R"({"saveTime": 20240101})",
        std::string("{\"saveTime\": \"\xff\xfe\"}"),
        std::string(100000, '['),
    };
    for (const std::string& text : bad) {
        // A store without a backup: with nothing to fall back on, Load has to start a new record.
        // It also keeps the count of texts set aside at one for each input.
        SetUp();
        store->Put("save", text);
        LogCapture log;
        SaveData& d = SaveData::Ins();
        d.Load();
        EXPECT_TRUE(log.contains("In-Load-Save")) << text.substr(0, 40);
        EXPECT_EQ(store->keptAside().size(), 1u) << text.substr(0, 40);
        // Read from the store and not from `d`: the new record must have been written, with the 3
        // of a first start.
        EXPECT_EQ(Stored()["refreshNum"], 3);
        EXPECT_EQ(Stored()["diamond"], 0);
        EXPECT_EQ(d.refreshNum, 3);
    }
}

TEST_F(SaveDataTest, SaveTimeIsTheNetworkClockNow) {
    NetworkDay(0, 9);
    // 09:00:00 plus 12.9 seconds is stored as 09:00:12; the fraction is cut off, not rounded.
    GameClock::Ins().Advance(12.9);
    SaveData& d = SaveData::Ins();
    d.Save();
    EXPECT_EQ(d.saveTime, "2024-01-01 09:00:12");
    EXPECT_EQ(d.getSaveTime(), d.saveTime);
    EXPECT_EQ(d.SaveTime(), d.saveTime);
}

TEST_F(SaveDataTest, DayRollover) {
    struct Case {
        const char* saveTime;
        int day;  // network day of the check, days after 2024-01-01
        bool resets;
    };
    // The check runs at 10:00 on the given day. Calendar dates are compared, not elapsed hours:
    // 23:59:59 of the day before is about ten hours ago and resets, while 00:00:00 of the same day
    // does not. Text that is not a date leaves the counters alone.
    const Case cases[] = {
        {"2024-01-01 23:59:59", 1, true},
        {"2024-01-02 00:00:00", 1, false},
        {"2024-01-02 10:00:00", 1, false},
        {"2023-12-31 10:00:00", 1, true},
        {"2024-01-02", 1, false},
        {"0001-01-01 00:00:07", 1, true},
        {"", 1, false},         // never saved
        {"garbage", 1, false},  // malformed: no rollover
        {"2024-13-01 10:00:00", 1, false},
        {" 2024-01-01", 1, false},
    };
    for (const Case& c : cases) {
        // The rollover works on the object passed to it, so a local one with a hand-set saveTime
        // is enough.
        SaveData d;
        d.saveTime = c.saveTime;
        d.adTimes = 3;
        d.addDiamondTime = 6;
        d.refreshNum = 2;
        d.diamond = 10;
        d.curStrnNum = 1;
        d.strnCntTime = 100;
        NetworkDay(c.day);
        IAdSaveDataExten::InitAdTimes(d);
        EXPECT_EQ(d.adTimes, c.resets ? 0 : 3) << c.saveTime;
        EXPECT_EQ(d.addDiamondTime, c.resets ? 0 : 6) << c.saveTime;
        // The rollover touches the two daily counters only; these fields must keep their values in
        // all cases.
        EXPECT_EQ(d.refreshNum, 2);
        EXPECT_EQ(d.diamond, 10);
        EXPECT_EQ(d.curStrnNum, 1);
        EXPECT_EQ(d.strnCntTime, 100);
    }
}

TEST_F(SaveDataTest, SavesOnTheSameDayKeepTheCounters) {
    NetworkDay(0);
    SaveData& d = SaveData::Ins();
    d.Save();
    d.adTimes = 2;
    d.addDiamondTime = 3;
    // One hour later it is 11:00 on the same date, so further saves must not clear the counters.
    GameClock::Ins().Advance(3600);
    d.Save();
    d.Save();
    EXPECT_EQ(d.adTimes, 2);
    EXPECT_EQ(d.addDiamondTime, 3);
    // Saved yesterday, loaded today: the counters go back at start, nothing else does.
    d.refreshNum = 5;
    d.diamond = 70;
    d.Save();
    SaveData::Dispose();
    // The new run starts with its clock at zero, before the time of the next day is applied.
    GameClock::Ins().Reset();
    NetworkDay(1);
    SaveData& e = SaveData::Ins();
    e.Load();
    // Has to come after Load, because the rollover compares today with the saveTime that was just
    // read.
    e.InitOnce();
    EXPECT_EQ(e.adTimes, 0);
    EXPECT_EQ(e.addDiamondTime, 0);
    EXPECT_EQ(e.refreshNum, 5);
    EXPECT_EQ(e.diamond, 70);
    EXPECT_EQ(e.curStrnNum, 5);
}

TEST_F(SaveDataTest, NoWriteWhileSavingIsOff) {
    NetworkDay(0);
    SaveData& d = SaveData::Ins();
    int ran = 0;
    d.addOnSave([&] { ++ran; });
    d.curStockNum = 30;
    d.Save();  // the week-end eating begins
    d.allowSave(false);
    // Taken after saving was switched off, so the comparison below covers the later Save alone.
    // That call must skip the on-save actions and the log line as well as the write; `ran` stays
    // at 1 from the first Save.
    const size_t writes = store->writes();
    d.curStockNum = 0;  // the meal
    LogCapture log;
    d.Save();  // the app quits now
    EXPECT_EQ(store->writes(), writes);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(log.contains("存档！！"));
    SaveData::Dispose();
    SaveData& e = SaveData::Ins();
    e.Load();
    // Whether saving is allowed is not part of the record: a new instance starts with it on. The
    // stock is 30 again, the value from before the meal.
    EXPECT_TRUE(e.allowSave());
    EXPECT_EQ(e.curStockNum, 30);
}

TEST_F(SaveDataTest, OnSaveActionsRunBeforeTheWrite) {
    SaveData& d = SaveData::Ins();
    // Both actions fill fields of the record they belong to. The values reach the stored text only
    // if the actions run before it is encoded.
    const auto h = d.addOnSave([&d] { d.curFdCrd = {{7, 5}, {9, 2}}; });
    d.addOnSave([&d] { d.curItmCrd = {{101, 1}}; });
    d.Save();
    EXPECT_EQ(Stored()["curFdCrd"], ordered_json::parse("[[7,5],[9,2]]"));
    EXPECT_EQ(Stored()["curItmCrd"], ordered_json::parse("[[101,1]]"));
    EXPECT_TRUE(d.RemoveOnSave(h));
    // A handle works once; a second removal finds nothing and says so.
    EXPECT_FALSE(d.RemoveOnSave(h));
    // With its action removed, nothing fills the field again, and the empty list is stored as []
    // and not left out.
    d.curFdCrd.clear();
    d.Save();
    EXPECT_EQ(Stored()["curFdCrd"], ordered_json::array());
}

TEST_F(SaveDataTest, InitKeepsARunInProgress) {
    SaveData d;
    d.curLvlNum = 3;
    d.curFdCrd = {{7, 5}};
    d.curItmCrd = {{101, 1}};
    d.clearedCrds = {4};
    d.curAddCrd = {1, 2, 3};
    d.curWeekNum = 4;
    d.curDrawNum = 2;
    d.curStockNum = 50;
    d.drawOpen = 0;
    d.eatOpen = 1;
    d.isAddFoodMdl = 0;
    d.allowSave(false);
    // The encoded text covers the stored fields in one comparison. The saving switch is not in it
    // and is checked separately.
    const std::string before = SaveData::Encode(d);
    d.Init();
    EXPECT_EQ(SaveData::Encode(d), before);
    EXPECT_FALSE(d.allowSave());

    // curLvlNum decides: other than 0 means a run is in progress and Init changes nothing; at 0
    // the fields of the run go back to their start values and saving is allowed again. The
    // diamonds do not belong to a run and stay.
    d.curLvlNum = 0;
    d.diamond = 8;
    d.Init();
    EXPECT_TRUE(d.curFdCrd.empty());
    EXPECT_TRUE(d.curItmCrd.empty());
    EXPECT_TRUE(d.clearedCrds.empty());
    EXPECT_TRUE(d.curAddCrd.empty());
    EXPECT_EQ(d.curWeekNum, 1);
    EXPECT_EQ(d.curDrawNum, 0);
    EXPECT_EQ(d.curStockNum, 0);
    EXPECT_EQ(d.drawOpen, 1);
    EXPECT_EQ(d.eatOpen, 0);
    EXPECT_EQ(d.isAddFoodMdl, 1);
    EXPECT_TRUE(d.allowSave());
    EXPECT_EQ(d.diamond, 8);
}

TEST_F(SaveDataTest, Properties) {
    SaveData d;
    d.drawBtnOpen(false);
    EXPECT_EQ(d.drawOpen, 0);
    EXPECT_FALSE(d.drawBtnOpen());
    // Here any number other than 0 counts as open, in contrast to isAddFoodModel below.
    d.drawOpen = 7;
    EXPECT_TRUE(d.drawBtnOpen());
    d.isAddFoodModel(false);
    EXPECT_EQ(d.isAddFoodMdl, 0);
    d.isAddFoodMdl = 2;
    EXPECT_FALSE(d.isAddFoodModel());  // only 1 counts
    d.isEating(true);
    EXPECT_EQ(d.eatOpen, 1);
    EXPECT_TRUE(d.isEating());
    EXPECT_FALSE(d.hasContinueLvl());
    d.curLvlNum = 2;
    EXPECT_TRUE(d.hasContinueLvl());
    EXPECT_FALSE(d.hasCacheAdd());
    d.curAddCrd = {5};
    EXPECT_TRUE(d.hasCacheAdd());

    // The interfaces are views of the same object: what is set through them must land in the
    // stored fields.
    IStrnthData& s = d;
    s.strenCountTime(120);
    s.currStrenNum(3);
    EXPECT_EQ(d.strnCntTime, 120);
    EXPECT_EQ(d.curStrnNum, 3);
    IAdSaveData& a = d;
    a.AdTimes(4);
    EXPECT_EQ(d.adTimes, 4);
    EXPECT_FALSE(a.CloseAd());
    d.addDiamondTime = 9;
    // Playing an ad leaves addDiamondTime alone. OnJumpDay clears it but not adTimes, which the
    // day rollover resets by itself.
    a.OnPlayAd();
    EXPECT_EQ(d.addDiamondTime, 9);
    a.OnJumpDay();
    EXPECT_EQ(d.addDiamondTime, 0);
    EXPECT_EQ(d.adTimes, 4);
    IGameData& g = d;
    g.Save();
    // Saving through the interface writes to the current store, even from an object that is not
    // the thread's instance.
    EXPECT_EQ(store->writes(), 1u);
}

TEST_F(SaveDataTest, FailedWriteReachesTheCaller) {
    tvtest::TempDir dir;
    // The store is given a plain file where it needs a folder, so no record can be created under
    // it. The error must come out of Save and not be swallowed.
    tvtest::WriteFile(dir.path() / "file", "x");
    SaveStore::SetCurrent(std::make_shared<FileSaveStore>(dir.path() / "file"));
    EXPECT_THROW(SaveData::Ins().Save(), std::runtime_error);
}

TEST_F(SaveDataTest, OneInstancePerThread) {
    SaveData* main = &SaveData::Ins();
    EXPECT_EQ(main, &SaveData::Ins());
    SaveData* other = nullptr;
    std::thread([&] {
        other = &SaveData::Ins();
        // The thread drops its own instance before it ends, so `other` is afterwards compared but
        // never followed. The main instance is alive all the while, so the two addresses cannot be
        // equal by reuse.
        SaveData::Dispose();
    }).join();
    EXPECT_NE(other, main);
    SaveData::Dispose();
    SaveData::Ins().diamond = 3;
    SaveData::Dispose();
    // After Dispose the next Ins() starts from the defaults; the 3 was never saved and is gone.
    EXPECT_EQ(SaveData::Ins().diamond, 0);
}

TEST_F(SaveDataTest, FileStoreFirstStartAndReload) {
    tvtest::TempDir dir;
    SaveStore::SetCurrent(std::make_shared<FileSaveStore>(dir.path()));
    NetworkDay(0);
    SaveData::Ins().Load();
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "save.json"));
    SaveData::Ins().diamond = 66;
    // The second write: the first was made by Load for the new record, which now becomes the
    // backup with diamond 0 and refreshNum 3. The reload below does not write, so that backup is
    // still there when the file is torn.
    SaveData::Ins().Save();
    SaveData::Dispose();
    SaveData::Ins().Load();
    EXPECT_EQ(SaveData::Ins().diamond, 66);
    EXPECT_EQ(SaveData::Ins().refreshNum, 3);
    // A torn file: kept aside, the backup (the first record) is read.
    tvtest::WriteFile(dir.path() / "save.json", R"({"diamond": 6)");
    SaveData::Dispose();
    SaveData::Ins().Load();
    EXPECT_EQ(SaveData::Ins().diamond, 0);
    EXPECT_EQ(SaveData::Ins().refreshNum, 3);
    EXPECT_EQ(tvtest::ReadFile(dir.path() / "save.unreadable-1.json"), R"({"diamond": 6)");
}
