// Pause the real game at a phase of a run, then continue it in a fresh process: the record the
// continued run writes holds the same run, the screen shows the record's counters, item row,
// draw button and pending offer, and the board starts empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "GameRecord.h"
#include "support/TestSupport.h"

namespace {

const std::string LP = "Canvas/UINormal/LevelPanel/";
const std::string AP = "Canvas/UINormal/AddCardPanel/";
const std::string FOOD_OFFER = AP + "foodCardList/AddCardCell";
const std::string ITEM_OFFER = AP + "itemCardList/AddCardCell";

// What the script printed, by path: the text (with " [shut]"), or "(none)".
std::map<std::string, std::string> Prints(const std::string& out) {
    std::map<std::string, std::string> m;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("print ", 0) != 0) continue;
        line = line.substr(6);
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) {
            m[line.substr(0, colon)] = line.substr(colon + 2);
        } else if (line.size() > 7 && line.ends_with(" (none)")) {
            m[line.substr(0, line.size() - 7)] = "(none)";
        }
    }
    return m;
}

std::string PrintAll() {
    std::string s;
    for (const char* p :
         {"foodStoreUI/foodStockNum", "weekTime/Text", "people/peopleNum", "roundNum/Text",
          "drawBtn", "cardLayer/FoodCard", "itemScroll/Viewport/Content/ItemCell"})
        s += "print " + LP + p + "\n";
    return s + "print " + FOOD_OFFER + "\nprint " + ITEM_OFFER + "\n";
}

const std::string DRAW = "click " + LP + "drawBtn\n";
const std::string TO_SETTLE = DRAW + "waitfor " + LP + "settleBtn 10\nwait 0.5\n";
const std::string TO_OFFER =
    TO_SETTLE + "click " + LP + "settleBtn\nwaitfor " + FOOD_OFFER + "/ChooseBtn 10\nwait 0.8\n";
const std::string TAKE_FOOD = "click " + FOOD_OFFER + "/ChooseBtn\nwait 1.5\n";
// Week 1 of level 1 has two draws, each with a food offer; then the meal, the banner and the
// week's item offer.
const std::string TO_ITEM_OFFER = TO_OFFER + TAKE_FOOD + TO_OFFER + TAKE_FOOD + "waitfor " +
                                  "Canvas/UINormal/EatPanel/all/eatBtn 10\nwait 0.5\nclick " +
                                  "Canvas/UINormal/EatPanel/all/eatBtn\nwaitfor " + ITEM_OFFER +
                                  "/ChooseBtn 20\nwait 0.8\n";

std::vector<int> Ints(const nlohmann::json& j) {
    return j.get<std::vector<int>>();
}

// One game process on `dir`'s data dir: `args` plus the headless script; its stdout in `out`.
void Play(const tvtest::TempDir& dir, const std::string& name, std::vector<std::string> args,
          const std::string& script, std::string& out, int wantExit = 0) {
    const std::map<std::string, std::string> env{
        {"THORNVALE_DATA_DIR", (dir.path() / "data").string()},
        {"THORNVALE_LOGIN", "test"},
        {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    std::filesystem::create_directories(dir.path() / "data");
    std::filesystem::create_directories(dir.path() / name);
    tvtest::WriteFile(dir.path() / (name + ".txt"), script);
    args.insert(args.end(), {"--headless", "--script", (dir.path() / (name + ".txt")).string()});
    e2e::GameProcess g(args, env, dir.path() / name);
    ASSERT_TRUE(g.Start());
    ASSERT_TRUE(g.Wait(60)) << name << " did not end";
    out = g.out() + g.err();
    EXPECT_EQ(g.exitCode(), wantExit) << name << ":\n" << g.err().substr(0, 3000);
}

// The record of `dir`'s data dir with `edit` applied, written back.
void EditRecord(const tvtest::TempDir& dir, const std::function<void(nlohmann::json&)>& edit) {
    std::string error;
    auto rec = e2e::ReadRecord(dir.path() / "data", error);
    ASSERT_TRUE(rec) << error;
    edit(*rec);
    tvtest::WriteFile(dir.path() / "data" / "save.json", rec->dump());
}

TEST(ContinueTest, APauseAtEachPhaseContinuesInAFreshProcess) {
    struct Case {
        const char* name;
        std::string play;  // from the first deal of the run, then what the screen shows
        std::string then;  // played after that, before the pause
        bool offerMade;    // the continued run settles and makes the draw's offer
        bool items;        // the item row holds an item
        bool dealing;      // stored as the run the draw found: the draw comes back
    };
    const Case cases[] = {
        {"cards acting", DRAW + "wait 1\n", "", false, false, true},
        {"settle open", TO_SETTLE, "", true, false, false},
        {"food offer pending", TO_OFFER, "", false, false, false},
        {"food offer slid away", TO_OFFER, "click " + AP + "CloseBtn\nwait 0.8\n", false, false,
         false},
        {"item offer pending", TO_ITEM_OFFER, "", false, false, false},
        {"item taken, new week", TO_ITEM_OFFER + "click " + ITEM_OFFER + "/ChooseBtn\nwait 2\n", "",
         false, true, false},
    };
    const char* runFields[] = {"curLvlNum",    "curFdCrd",   "curItmCrd",   "curWeekNum",
                               "clearedCrds",  "curDrawNum", "curStockNum", "drawOpen",
                               "isAddFoodMdl", "eatOpen",    "addFromCfg",  "addFromType"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TempDir dir;
        const auto data = dir.path() / "data";
        std::filesystem::create_directories(data);
        const std::map<std::string, std::string> env{
            {"THORNVALE_DATA_DIR", data.string()},
            {"THORNVALE_LOGIN", "test"},
            {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
        auto run = [&](const std::string& name, std::vector<std::string> args,
                       const std::string& script, std::string& out) {
            std::filesystem::create_directories(dir.path() / name);
            tvtest::WriteFile(dir.path() / (name + ".txt"), script);
            args.insert(args.end(),
                        {"--headless", "--script", (dir.path() / (name + ".txt")).string()});
            e2e::GameProcess g(args, env, dir.path() / name);
            ASSERT_TRUE(g.Start());
            ASSERT_TRUE(g.Wait(60)) << name << " did not end";
            out = g.out();
            EXPECT_EQ(g.exitCode(), 0) << name << ":\n" << g.err().substr(0, 3000);
        };
        std::string out1, out2, error;
        run("first", {"--level", "1", "--seed", "5"},
            "waitfor " + LP + "drawBtn\nwait 0.5\n" + c.play + PrintAll() + c.then +
                "pause\nquit\n",
            out1);
        if (HasFatalFailure()) return;
        const auto rec1 = e2e::ReadRecord(data, error);
        ASSERT_TRUE(rec1) << error;
        ASSERT_EQ((*rec1)["curLvlNum"], 1);
        run("second", {"--level", "1", "--continue"},
            "waitfor " + LP + "drawBtn\n" + PrintAll() + "pause\nquit\n", out2);
        if (HasFatalFailure()) return;
        const auto rec2 = e2e::ReadRecord(data, error);
        ASSERT_TRUE(rec2) << error;
        const auto& r1 = *rec1;
        const auto& r2 = *rec2;
        auto before = Prints(out1), after = Prints(out2);

        // The same run: a settle left open is settled once, and its offer made.
        for (const char* f : runFields) EXPECT_EQ(r2[f], r1[f]) << f;
        if (c.offerMade) {
            EXPECT_TRUE(r1["curAddCrd"].empty());
            EXPECT_EQ(r2["curAddCrd"].size(), 3u) << r2["curAddCrd"];
        } else {
            EXPECT_EQ(r2["curAddCrd"], r1["curAddCrd"]);
        }

        // The counters as stored; the board empty.
        EXPECT_EQ(after[LP + "foodStoreUI/foodStockNum"],
                  std::to_string(r1["curStockNum"].get<int>()));
        EXPECT_EQ(after[LP + "weekTime/Text"],
                  "第" + std::to_string(r1["curWeekNum"].get<int>()) + "周");
        EXPECT_EQ(after[LP + "people/peopleNum"], before[LP + "people/peopleNum"]);
        const std::string rounds = after[LP + "roundNum/Text"];
        const std::string roundsBefore = before[LP + "roundNum/Text"];
        EXPECT_EQ(std::atoi(rounds.c_str()), std::atoi(roundsBefore.c_str()) - (c.dealing ? 1 : 0))
            << rounds << " after " << roundsBefore;
        EXPECT_EQ(rounds.substr(rounds.find('/')), roundsBefore.substr(roundsBefore.find('/')));
        EXPECT_EQ(rounds.substr(0, rounds.find('/')), std::to_string(r1["curDrawNum"].get<int>()));
        EXPECT_NE(before[LP + "cardLayer/FoodCard"], "(none)") << "no board to leave behind";
        EXPECT_EQ(after[LP + "cardLayer/FoodCard"], "(none)") << "the board starts empty";

        // The item row as it was.
        EXPECT_EQ(r1["curItmCrd"].empty(), !c.items);
        EXPECT_NE(after[LP + "itemScroll/Viewport/Content/ItemCell"] == "(none)", c.items);
        EXPECT_EQ(after[LP + "itemScroll/Viewport/Content/ItemCell"],
                  before[LP + "itemScroll/Viewport/Content/ItemCell"]);

        // The draw opens only for a run stored with its draw open, and then no offer shows.
        const bool drawOpen = r1["drawOpen"] == 1;
        const std::string draw = after[LP + "drawBtn"];
        EXPECT_EQ(draw.ends_with("[shut]"), !drawOpen) << draw;
        const bool offer = !r2["curAddCrd"].empty();
        EXPECT_NE(offer, drawOpen);
        const bool food = r2["isAddFoodMdl"] == 1;
        EXPECT_EQ(after[FOOD_OFFER] != "(none)", offer && food) << after[FOOD_OFFER];
        EXPECT_EQ(after[ITEM_OFFER] != "(none)", offer && !food) << after[ITEM_OFFER];
        // The stored offer comes back with its first card first.
        if (offer && !c.offerMade) {
            const std::string& cell = food ? FOOD_OFFER : ITEM_OFFER;
            EXPECT_EQ(after[cell], before[cell]);
            EXPECT_EQ(Ints(r2["curAddCrd"]), Ints(r1["curAddCrd"]));
        }
    }
}

// A deck grown past nine cards (a card's effect adds cards without taking an empty one) keeps
// its empty cards through a continue.
TEST(ContinueTest, ADeckPastNineKeepsItsEmptyCards) {
    tvtest::TempDir dir;
    std::string out;
    Play(dir, "first", {"--level", "2", "--seed", "5"},
         "waitfor " + LP + "drawBtn\nwait 0.5\npause\nquit\n", out);
    if (HasFatalFailure()) return;
    // Ten cards, four of them empty.
    const nlohmann::json deck = nlohmann::json::parse("[[4,3],[8,3],[1,4]]");
    EditRecord(dir, [&](nlohmann::json& r) { r["curFdCrd"] = deck; });
    if (HasFatalFailure()) return;
    Play(dir, "second", {"--level", "2", "--continue"}, "waitfor " + LP + "drawBtn\npause\nquit\n",
         out);
    std::string error;
    const auto rec = e2e::ReadRecord(dir.path() / "data", error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ((*rec)["curLvlNum"], 2);
    EXPECT_EQ((*rec)["curFdCrd"], deck);
}

// The dev entry makes no time query: it counts the record's stamina on the device clock, so the
// start screen it leads back to shows the record's points and the record keeps a real save time.
TEST(ContinueTest, TheLevelEntryCountsTheRecordsStamina) {
    tvtest::TempDir dir;
    std::string out;
    Play(dir, "first", {"--level", "1", "--seed", "5"}, "waitfor " + LP + "drawBtn\npause\nquit\n",
         out);
    if (HasFatalFailure()) return;
    EditRecord(dir, [](nlohmann::json& r) {
        r["curStrnNum"] = 3;
        r["strnCntTime"] = 100;
    });
    if (HasFatalFailure()) return;
    const std::string numTxt = "Canvas/UINormal/StartPanel/StrenthUI/numTxt";
    Play(dir, "second", {"--level", "1"},
         "waitfor " + LP + "settingBtn\nclick " + LP +
             "settingBtn\nwaitfor Canvas/DialogUI/SettingDlg/BackBtn\nclick "
             "Canvas/DialogUI/SettingDlg/BackBtn\nwaitfor " +
             numTxt + " 10\nprint " + numTxt + "\npause\nquit\n",
         out);
    EXPECT_EQ(Prints(out)[numTxt], "3/5") << out;
    std::string error;
    const auto rec = e2e::ReadRecord(dir.path() / "data", error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ((*rec)["curStrnNum"], 3);
    EXPECT_GE((*rec)["saveTime"].get<std::string>().substr(0, 4), "2025") << (*rec)["saveTime"];
}

// The dev entry's continue of a stored run the rules refuse: the run is dropped, the rest of the
// record stays, and the level list shows with the notice; the game goes on.
TEST(ContinueTest, ARefusedStoredRunIsDroppedByTheLevelEntryToo) {
    tvtest::TempDir dir;
    std::string out;
    Play(dir, "first", {"--level", "2", "--seed", "5"},
         "waitfor " + LP + "drawBtn\nwait 0.5\npause\nquit\n", out);
    if (HasFatalFailure()) return;
    const std::string stored = tvtest::ReadFile(dir.path() / "data" / "save.json");
    const std::pair<const char*, std::function<void(nlohmann::json&)>> cases[] = {
        {"draw past the week's last", [](nlohmann::json& r) { r["curDrawNum"] = 99; }},
        {"unknown card",
         [](nlohmann::json& r) {
             r["curFdCrd"] = {{999999, 1}};
         }},
        {"week 0", [](nlohmann::json& r) { r["curWeekNum"] = 0; }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        tvtest::WriteFile(dir.path() / "data" / "save.json", stored);
        EditRecord(dir, [&](nlohmann::json& r) {
            spoil(r);
            r["diamond"] = 7;
        });
        Play(dir, "second", {"--level", "2", "--continue"},
             "waitfor Canvas/UINormal/LevelChoosePanel 10\nprint " + LP +
                 "drawBtn\nwait 0.5\nquit\n",
             out);
        EXPECT_NE(out.find("the stored run cannot be continued"), std::string::npos) << out;
        EXPECT_NE(out.find("print " + LP + "drawBtn (none)"), std::string::npos)
            << "the level screen stays shut";
        std::string error;
        const auto rec = e2e::ReadRecord(dir.path() / "data", error);
        ASSERT_TRUE(rec) << error;
        EXPECT_EQ((*rec)["curLvlNum"], 0);
        EXPECT_TRUE((*rec)["curFdCrd"].empty());
        EXPECT_EQ((*rec)["diamond"], 7);
        EXPECT_EQ((*rec)["passedLvlNum"], 1);
    }
}

}  // namespace
