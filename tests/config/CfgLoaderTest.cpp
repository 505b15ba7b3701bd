/*
 * Loads small table sets from a temp copy and checks what Init builds, in which order, and how it
 * words its refusal of broken tables. A test creates a Tables, edits it and calls Use before Init,
 * because Use also drops the set loaded so far. InitError turns a failed load into text, so lists
 * of cases can search it for the expected pieces. Other tests build a level object from a row or
 * read single tables by the name of their row type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CfgFixture.h"
#include "config/CfgMgr.h"
#include "config/CfgMgrExample.h"
#include "config/TheUtils.h"

namespace {

using cfgtest::Tables;
using nlohmann::ordered_json;

// Returns the message of a failed Init, or an empty string when the load succeeds. It calls Use
// itself, which does no harm if the test already has.
std::string InitError(Tables& t) {
    t.Use();
    try {
        CfgMgr::Mine().Init();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(CfgLoaderTest, LoadsTheTablesInFileOrder) {
    Tables t;
    // Rows out of numeric order keep their file order.
    t.Edit("Random", [](ordered_json& arr) { std::swap(arr[0], arr[1]); });
    t.Use();
    CfgMgr& m = CfgMgr::Mine();
    m.Init();
    EXPECT_EQ(m.foodCard.size(), 10u);
    EXPECT_EQ(m.foodCfgList.size(), 10u);
    EXPECT_EQ(m.itemCfgList.size(), 5u);
    // The swap put the row with Id 2 at the front, and the dictionary keeps it there.
    EXPECT_EQ(m.rDic.begin()->first, 2);
    EXPECT_EQ(m.randomGroups.at(16).front().randomRes, 4);
    ASSERT_EQ(m.allCards.size(), 15u);
    // Items first, then foods, each in file order.
    EXPECT_EQ(m.allCards[0]->idCfg(), 1);
    // Items and foods number their cards separately, so Id 1 occurs in both. The casts tell them
    // apart: five items fill positions 0 to 4 and the foods start at 5.
    EXPECT_NE(dynamic_cast<ItemCardCfgObj*>(m.allCards[4]), nullptr);
    EXPECT_EQ(m.allCards[5]->idCfg(), 1);
    EXPECT_NE(dynamic_cast<FoodCardCfgObj*>(m.allCards[5]), nullptr);
    EXPECT_EQ(m.lvlCfgObjs.at(2).addPeopleArr, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.lvlCfgObjs.at(2).totalPeople(), 6);
    EXPECT_EQ(m.talentPrices.size(), 10u);
    EXPECT_EQ(m.talentPrices[9], 130000);
    EXPECT_EQ(m.talentColors.size(), 11u);
    EXPECT_EQ(m.talentColors[10], "FF1100");
    EXPECT_EQ(m.talentRate.size(), 10u);
    EXPECT_DOUBLE_EQ(m.talentRate[0], 0.1);
    // A second Init starts from empty tables.
    m.Init();
    // If the tables were not emptied first, the second load would leave 30 cards here and 18 cells
    // in group 16.
    EXPECT_EQ(m.allCards.size(), 15u);
    EXPECT_EQ(m.randomGroups.at(16).size(), 9u);
}

TEST(CfgLoaderTest, BrokenTablesFailNamingTableRowAndField) {
    struct Case {
        const char* name;
        std::function<void(Tables&)> breakIt;
        std::vector<std::string> want;  // pieces of the message
    };
    const std::vector<Case> cases = {
        {"missing table",
         [](Tables& t) { std::filesystem::remove(t.root() / "Ferrox/JsonCfg/Level.json"); },
         {"Level", "not found"}},
        {"not an array", [](Tables& t) { t.Write("Random", "{\"Id\": 1}"); }, {"Random", "array"}},
        {"not JSON", [](Tables& t) { t.Write("ItemCard", "[{"); }, {"ItemCard", "invalid JSON"}},
        {"wrong type",
         [](Tables& t) { t.EditRow("FoodCard", 4, [](ordered_json& r) { r["foodAdd"] = "2"; }); },
         {"FoodCard", "row Id 4", "foodAdd"}},
        {"number overflow",
         [](Tables& t) { t.Write("FoodCard", R"([{"Id": 1}, {"Id": 4, "foodAdd": 1e999}])"); },
         {"table \"FoodCard\" row Id 4 field \"foodAdd\": number out of range"}},
        {"deep nesting",
         [](Tables& t) {
             // The nesting limit must turn 100000 open brackets into an ordinary error. The
             // expected piece leaves the field name open after x, so the message may carry a
             // longer path there.
             t.Write("Level", "[{\"Id\": 1, \"x\": " + std::string(100000, '[') +
                                  std::string(100000, ']') + "}]");
         },
         {"table \"Level\" row Id 1 field \"x", "nested deeper than 256 levels"}},
        {"duplicate id",
         [](Tables& t) { t.EditRow("ItemCard", 2, [](ordered_json& r) { r["Id"] = 1; }); },
         {"ItemCard", "Id 1", "twice"}},
        {"missing effTarget",
         [](Tables& t) { t.EditRow("FoodCard", 5, [](ordered_json& r) { r.erase("effTarget"); }); },
         {"FoodCard", "Id 5", "effTarget"}},
        {"empty unlock list",
         [](Tables& t) { t.EditRow("Level", 2, [](ordered_json& r) { r["addFoodIds"] = ""; }); },
         {"Level", "Id 2", "addFoodIds"}},
        {"bad unlock id",
         [](Tables& t) { t.EditRow("Level", 1, [](ordered_json& r) { r["addItemIds"] = "3|x"; }); },
         {"Level", "Id 1", "addItemIds"}},
        {"tip beyond its pieces",
         [](Tables& t) { t.EditRow("FoodCard", 3, [](ordered_json& r) { r["Tip"] = "{0}{1}"; }); },
         {"FoodCard", "Id 3", "Tip"}},
        {"malformed tip",
         [](Tables& t) { t.EditRow("ItemCard", 9, [](ordered_json& r) { r["Tip"] = "{0"; }); },
         {"ItemCard", "Id 9", "Tip"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh copy, so the damage of one never reaches the next.
        Tables t;
        c.breakIt(t);
        const std::string err = InitError(t);
        // An empty message means the broken tables loaded. The assertion ends the whole test, so
        // later cases do not run then.
        ASSERT_FALSE(err.empty()) << c.name;
        for (const auto& w : c.want)
            EXPECT_NE(err.find(w), std::string::npos) << c.name << ": " << err;
    }
}

TEST(CfgLoaderTest, AnEmptyLevelTableFailsTheLoadAndTheConstants) {
    Tables t;
    t.Write("Level", "[]");
    t.Use();
    const std::string err = InitError(t);
    EXPECT_NE(err.find("Level Id: no levels"), std::string::npos) << err;
    // With false, Init accepts the same empty table, which leaves it to TheUtils::Init to notice
    // that there are no levels.
    CfgMgr::Mine().Init(false);
    EXPECT_THROW(TheUtils::Init(), std::runtime_error);
}

TEST(CfgLoaderTest, TablesThatBreakARunAreRefusedWithTheChecksMessage) {
    struct Case {
        const char* name;
        std::function<void(Tables&)> breakIt;
        const char* message;  // empty: a design rule only, the tables load
    };
    const std::vector<Case> cases = {
        {"dangling group",
         [](Tables& t) {
             t.EditRow("FoodCard", 4, [](ordered_json& r) {
                 // Effect type 4 makes effTarget name random groups. Neither 999 nor 998 exists,
                 // and the message is expected to name the first.
                 r["effectType"] = 4;
                 r["effTarget"] = "999|998";
             });
         },
         "FoodCard row Id 4 effTarget: RndmAddFd: random group 999 does not exist"},
        {"unknown effect kind",
         [](Tables& t) { t.EditRow("ItemCard", 2, [](ordered_json& r) { r["effectType"] = 9; }); },
         "ItemCard row Id 2 effectType: unknown item effect kind 9"},
        {"level id gap",
         [](Tables& t) { t.EditRow("Level", 2, [](ordered_json& r) { r["Id"] = 3; }); },
         "Level row Id 3 Id: level ids must run 1, 2, 3"},
        {"too few newcomer entries",
         [](Tables& t) {
             // The rule "3" splits into a single entry, which the message reports as 1 week.
             t.EditRow("Level", 1, [](ordered_json& r) { r["addPeopleRule"] = "3"; });
         },
         "Level row Id 1 addPeopleRule: has 1 weeks"},
        {"pickle step",
         [](Tables& t) {
             t.EditRow("ItemCard", 3, [](ordered_json& r) { r["effTarget"] = "20"; });
         },
         ""},
    };
    for (const Case& c : cases) {
        Tables t;
        c.breakIt(t);
        const std::string err = InitError(t);
        // An empty message marks a case that must load, so here any error text is a failure.
        if (*c.message == '\0') {
            EXPECT_EQ(err, "") << c.name;
        } else {
            // This phrase tells a refusal by the design checks from an error in reading the files.
            EXPECT_NE(err.find("the design tables break"), std::string::npos)
                << c.name << ": " << err;
            EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
        }
    }
}

TEST(CfgLoaderTest, TheLoaderCanBeRouted) {
    Tables t;
    t.Use();
    std::vector<std::string> asked;
    const std::filesystem::path root = t.root();
    // The loader is asked for paths without an ending, so the lambda adds ".json" itself and
    // records the path as it came.
    CfgMgrParent::textLoader([&](std::string_view path) -> std::optional<std::string> {
        asked.emplace_back(path);
        return tvtest::ReadFile(root / (std::string(path) + ".json"));
    });
    CfgMgr::Mine().Init();
    // The lambda refers to locals of this test, so it must be removed before they go out of scope.
    CfgMgrParent::textLoader(nullptr);
    // Each table is asked for exactly once, and in this order.
    EXPECT_EQ(asked, (std::vector<std::string>{"Ferrox/JsonCfg/Random", "Ferrox/JsonCfg/FoodCard",
                                               "Ferrox/JsonCfg/ItemCard", "Ferrox/JsonCfg/Level"}));
}

TEST(CfgLoaderTest, LevelObjects) {
    LevelCfg row;
    row.Id = 12;
    row.passLvlNum = 2;
    // The closing bar adds no third entry: the list is 2 and 3, and the total 5.
    row.addPeopleRule = "2|3|";
    // A lone "0" means no cards and gives an empty list, not a card with id 0.
    row.addFoodIds = "0";
    row.addItemIds = "4|7";
    LvlCfgObj l(row);
    EXPECT_EQ(l.addPeopleArr, (std::vector<int>{2, 3}));
    EXPECT_EQ(l.totalPeople(), 5);
    EXPECT_TRUE(l.foodIdArr.empty());
    EXPECT_EQ(l.itemIdArr, (std::vector<int>{4, 7}));
    EXPECT_EQ(l.nameStr, "难度12");
    EXPECT_EQ(l.passLvlNum, 2);
}

}  // namespace

namespace {

// A row type named with the long ending: the stem is cut by the ending's length alone.
struct RandomConfig : RandomCfg {
    static constexpr const char* CLASS_NAME = "RandomConfig";
};
struct LevelXyz : LevelCfg {
    static constexpr const char* CLASS_NAME = "LevelXyz";
};

TEST(CfgLoaderTest, TableNamesComeFromTheRowTypeName) {
    cfgtest::Tables t;
    t.Use();
    CfgMgrExample m;
    CfgDic<RandomConfig> rows;
    // convertDic cuts six characters, so "RandomConfig" reads the Random table with its 14 rows.
    // No Init is needed first, as the table is read straight from the root set by Use.
    m.convertDic(rows);
    EXPECT_EQ(rows.size(), 14u);
    CfgDic<LevelXyz> levels;
    m.cnvtDicShort(levels);  // "LevelXyz" loses three characters, whatever they are
    EXPECT_EQ(levels.size(), 2u);
    CfgDic<RandomConfig> again;
    EXPECT_THROW(m.cnvtDicShort(again), std::runtime_error);  // "RandomCon" does not exist
}

}  // namespace
