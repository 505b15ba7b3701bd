/*
 * Tests the check of the config tables, mostly by breaking the minimal fixture in one place and
 * looking for the problem that this must cause. Tables gives each case its own set of files to
 * edit, CheckAssets loads and checks that set, and Has searches the result by table, row and
 * field. Further tests cover the talent limits, the wording of problems and a load that fails. The
 * last one feeds odd values through a loader in memory, where not crashing is what counts.
 */
#include <gtest/gtest.h>

#include <map>

#include "CfgFixture.h"
#include "config/CfgCheck.h"
#include "config/CfgMgr.h"
#include "platform/Log.h"

namespace {

using cfgtest::Tables;
using nlohmann::ordered_json;

// The row may be given as a row id or as a group id, so a Random problem can be found by its
// group. The group is compared just for a row other than 0; 0 asks for a problem that belongs to
// no single row.
bool Has(const CfgCheckResult& r, const std::string& table, int row, const std::string& field) {
    for (const auto& p : r.problems)
        if (p.table == table && (p.rowId == row || (row != 0 && p.groupId == row)) &&
            p.field == field)
            return true;
    return false;
}

// Joins all problems into one text for the failure messages, so a failed case shows what was
// reported instead.
std::string All(const CfgCheckResult& r) {
    std::string s;
    for (const auto& p : r.problems) s += p.ToString() + "\n";
    return s;
}

TEST(CfgCheckTest, TheMinimalFixtureIsClean) {
    const auto r = CfgCheck::CheckAssets(cfgtest::MinimalFixture());
    EXPECT_TRUE(r.ok()) << All(r);
    // The counts show that the tables were really read; an empty set of tables could have no
    // problems either.
    EXPECT_EQ(r.OkLine(), "ok: 10 food cards, 5 item cards, 2 levels, 2 random groups");
}

TEST(CfgCheckTest, EveryBrokenRuleIsReported) {
    using Fn = std::function<void(Tables&)>;
    // Makes an edit of one row. It captures by value, since the edit runs later, long after this
    // call has returned.
    auto row = [](const char* table, int id, std::function<void(ordered_json&)> fn) -> Fn {
        return [=](Tables& t) { t.EditRow(table, id, fn); };
    };
    auto addRandom = [](int id, int group, int type, int res, double p) -> Fn {
        return [=](Tables& t) {
            t.Edit("Random", [=](ordered_json& a) {
                a.push_back({{"Id", id},
                             {"randomId", group},
                             {"randomType", type},
                             {"randomRes", res},
                             {"probility", p}});
            });
        };
    };
    // One broken rule: the edit, and the place where its problem must be reported. Other problems
    // may come with it, as the test asks just for the wanted one.
    struct Case {
        const char* name;
        Fn breakIt;
        const char* table;
        int row;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"level ids with a gap", row("Level", 2, [](ordered_json& r) { r["Id"] = 3; }), "Level", 3,
         "Id"},
        {"people list too short", row("Level", 2, [](ordered_json& r) { r["passLvlNum"] = 4; }),
         "Level", 2, "addPeopleRule"},
        {"unlock id outside group 16",
         row("Level", 1, [](ordered_json& r) { r["addFoodIds"] = "1"; }), "Level", 1, "addFoodIds"},
        {"unlock id outside group 17",
         row("Level", 1, [](ordered_json& r) { r["addItemIds"] = "44"; }), "Level", 1,
         "addItemIds"},
        {"food unlock after a level without one",
         row("Level", 2, [](ordered_json& r) { r["addFoodIds"] = "4"; }), "Level", 2, "addFoodIds"},
        {"initial food card outside group 16",
         [](Tables& t) {
             // Takes card 22 out of group 16. The problem is expected under ConstCfg with row 0,
             // because the list of initial cards is a constant and not a table row.
             t.Edit("Random", [](ordered_json& a) {
                 for (size_t i = 0; i < a.size(); ++i)
                     if (a[i]["randomRes"] == 22 && a[i]["randomId"] == 16) a.erase(i);
             });
         },
         "ConstCfg", 0, "INIT_FOOD_CARDS"},
        {"a name that is no icon",
         row("FoodCard", 3,
             [](ordered_json& r) {
                 // The tip gets its {0} as well, so that placeholders and names still agree in
                 // number and just the name is wrong.
                 r["colorTip"] = "[ghost]";
                 r["Tip"] = "{0}";
             }),
         "FoodCard", 3, "colorTip"},
        {"AddNear without targets",
         row("FoodCard", 5, [](ordered_json& r) { r["effTarget"] = "0"; }), "FoodCard", 5,
         "effTarget"},
        {"BeClearHouse without its count",
         row("FoodCard", 18,
             [](ordered_json& r) {
                 // The target list holds the single entry 4, so the count that this effect needs
                 // is absent.
                 r["effectType"] = 13;
                 r["effTarget"] = "4";
             }),
         "FoodCard", 18, "effTarget"},
        {"RndmAddFd with a missing group",
         row("FoodCard", 18,
             [](ordered_json& r) {
                 // Group 16 exists and 99 does not; one missing group in the list is enough for a
                 // problem.
                 r["effectType"] = 4;
                 r["effTarget"] = "16|99";
             }),
         "FoodCard", 18, "effTarget"},
        {"lucky lamp without its group",
         row("FoodCard", 19,
             [](ordered_json& r) {
                 // This effect reads effNum as the id of a Random group.
                 r["effectType"] = 9;
                 r["effNum"] = 42;
             }),
         "FoodCard", 19, "effNum"},
        {"chance that is no 0/1 group",
         row("FoodCard", 19,
             [](ordered_json& r) {
                 // Group 16 does exist, but it is the pool of food offers and not a group that
                 // draws 0 or 1.
                 r["effectType"] = 3;
                 r["effNum"] = 16;
                 r["effTarget"] = "4";
             }),
         "FoodCard", 19, "effNum"},
        {"strawberry lamp naming no item",
         row("FoodCard", 8, [](ordered_json& r) { r["effNum"] = 4; }), "FoodCard", 8, "effNum"},
        {"clover factor that is no number",
         row("FoodCard", 4, [](ordered_json& r) { r["effTarget"] = "x"; }), "FoodCard", 4,
         "effTarget"},
        {"clover factor written as an integer",
         row("FoodCard", 4, [](ordered_json& r) { r["effTarget"] = "1"; }), "FoodCard", 4,
         "effTarget"},
        {"pickle step 20", row("ItemCard", 3, [](ordered_json& r) { r["effTarget"] = "20"; }),
         "ItemCard", 3, "effTarget"},
        {"lock pick without a group",
         row("ItemCard", 2,
             [](ordered_json& r) {
                 // Turns the item into a lock pick but leaves its effNum alone, and that is the
                 // field where the problem is expected.
                 r["icoName"] = "lockPick";
                 r["effectType"] = 0;
             }),
         "ItemCard", 2, "effNum"},
        {"AddFood without its amount",
         row("ItemCard", 1, [](ordered_json& r) { r["effTarget"] = "2"; }), "ItemCard", 1,
         "effTarget"},
        {"a cell of probability 1 in group 17",
         [](Tables& t) {
             // Sets every cell of the group to 1, and the wanted row 17 is matched through the
             // group id, not a row id.
             t.Edit("Random", [](ordered_json& a) {
                 for (auto& r : a)
                     if (r["randomId"] == 17) r["probility"] = 1.0;
             });
         },
         "Random", 17, "probility"},
        {"a card without its offer cell",
         [](Tables& t) {
             t.Edit("ItemCard", [](ordered_json& a) {
                 // A changed copy of the first item. Its new id 30 has no cell in the Random
                 // table, which is what the check must notice.
                 ordered_json extra = a[0];
                 extra["Id"] = 30;
                 a.push_back(extra);
             });
         },
         "ItemCard", 30, "Id"},
        {"talents a player can buy raising the talented cards to 1",
         row("FoodCard", 3, [](ordered_json& r) { r["talProbility"] = 0.9; }), "FoodCard", 0,
         "talProbility"},
        {"a talent target below its offer cell",
         row("ItemCard", 1, [](ordered_json& r) { r["talProbility"] = 0.05; }), "ItemCard", 1,
         "talProbility"},
        {"rare cards too common for the clover",
         row("FoodCard", 5, [](ordered_json& r) { r["starNum"] = 2; }), "FoodCard", 0, "starNum"},
        {"a rare card whose raised talent makes it too common",
         row("FoodCard", 4, [](ordered_json& r) { r["talProbility"] = 0.09; }), "FoodCard", 0,
         "starNum"},
        {"a pool of fewer than three positive cells",
         [](Tables& t) {
             t.Edit("Random", [](ordered_json& a) {
                 // Counts down on the rows of group 17 alone, because the group is tested first.
                 // The first two see 2 and 1 and keep their chance; from the third on it is 0 or
                 // less and the chance is cleared.
                 int left = 2;
                 for (auto& r : a)
                     if (r["randomId"] == 17 && left-- <= 0) r["probility"] = 0;
             });
         },
         "ItemCard", 0, "probility"},
        {"an unknown draw type", addRandom(90, 5, 3, 1, 1.0), "Random", 5, "randomType"},
        {"an icon without emoji",
         [](Tables& t) { tvtest::WriteFile(t.root() / "Img/ico/icons.json", "{\"food\": \"x\"}"); },
         "FoodCard", 3, "icoName"},
    };
    for (const Case& c : cases) {
        // A new set of tables for each case, so that no edit carries over to the next one.
        Tables t;
        c.breakIt(t);
        const auto r = CfgCheck::CheckAssets(t.root());
        EXPECT_TRUE(Has(r, c.table, c.row, c.field))
            << c.name << " wants " << c.table << " " << c.row << " " << c.field << ", got:\n"
            << All(r);
    }
}

// The talented cells may not reach 1 in all (every card without a talent would drop out of the
// offers) for any talents costing at most what one card costs from level 0 to 10.
TEST(CfgCheckTest, TalentTargetsAreWeighedByTheTalentsAPlayerCanBuy) {
    // Gives all five items the same talent target, whereas food3 below raises that of a single
    // food card.
    auto items = [](double t) {
        return [t](Tables& tb) {
            tb.Edit("ItemCard", [t](ordered_json& a) {
                for (auto& r : a) r["talProbility"] = t;
            });
        };
    };
    auto food3 = [](double t) {
        return [t](Tables& tb) {
            tb.EditRow("FoodCard", 3, [t](ordered_json& r) { r["talProbility"] = t; });
        };
    };
    // Here flagged may be false too: the pairs of cases lie on either side of the limit, so a
    // check that is too strict fails as well as one that is too loose.
    struct Case {
        const char* name;
        std::function<void(Tables&)> edit;
        const char* table;
        bool flagged;
    };
    const std::vector<Case> cases = {
        // 0.7 takes the whole budget to level 10; at level 9 with the others: 0.985.
        {"one card far up", food3(0.7), "FoodCard", false},
        {"one card further up: level 9 and small talents on the others", food3(0.9), "FoodCard",
         true},
        // Only all five items talented reach 1 (1.075), and then no card is without a talent.
        {"every item raised", items(0.35), "ItemCard", false},
        {"every item raised further: four talents reach 1", items(0.45), "ItemCard", true},
    };
    for (const Case& c : cases) {
        Tables t;
        c.edit(t);
        const auto r = CfgCheck::CheckAssets(t.root());
        // Row 0, since the limit concerns the talented cards together and not one of them.
        EXPECT_EQ(Has(r, c.table, 0, "talProbility"), c.flagged) << c.name << ":\n" << All(r);
    }
}

TEST(CfgCheckTest, ALoadFailureIsOneProblem) {
    Tables t;
    // Valid JSON, but its elements are numbers where rows are expected. The check must stop at the
    // failed load and not report follow-up problems from the other rules.
    t.Write("Random", "[1, 2]");
    const auto r = CfgCheck::CheckAssets(t.root());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].table, "load");
    // The message has to name the table, as the problem's own table field just says load.
    EXPECT_NE(r.problems[0].message.find("Random"), std::string::npos);
}

TEST(CfgCheckTest, PickleSteps) {
    struct Case {
        int step;
        bool ok;
    };
    // 20 and 10 divide 100 evenly and are refused all the same, so that property alone does not
    // make a step valid. Zero and negative steps are refused too.
    for (Case c : {Case{25, true}, Case{50, true}, Case{100, true}, Case{20, false},
                   Case{29, false}, Case{10, false}, Case{0, false}, Case{-25, false}}) {
        // Filled in by the check and used just for the failure message.
        std::string why;
        EXPECT_EQ(CfgCheck::PickleStepOk(c.step, &why), c.ok) << c.step << " " << why;
    }
}

TEST(CfgCheckTest, ARandomGroupWhoseChancesAddUpToMoreThanOne) {
    Tables t;
    t.Edit("Random", [](ordered_json& a) {
        const double ps[] = {0.5, 0.4, 0.3, 0.2};  // 1.2 before the last cell
        // Rows 900 to 903 bring the sum to 0.5, 0.9, 1.2 and 1.4. Row 902 starts at 0.9 and can
        // still be drawn in part; row 903 starts at 1.2, beyond any draw, and is reported by
        // itself.
        for (int i = 0; i < 4; ++i)
            a.push_back({{"Id", 900 + i},
                         {"randomId", 90},
                         {"randomType", 2},
                         {"randomRes", 1},
                         {"probility", ps[i]}});
    });
    const auto r = CfgCheck::CheckAssets(t.root());
    std::vector<std::string> lines;
    // Keeps the lines of the new group alone and marks those with the integrity flag. The row that
    // can never be drawn carries it, the sum of the whole group does not.
    for (const auto& p : r.problems)
        if (p.groupId == 90) lines.push_back(p.ToString() + (p.integrity ? " [integrity]" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Random group 90 row Id 903 probility: never drawn: the cells before it "
                         "add up to 1.2, more than 1 [integrity]",
                         "Random group 90 probility: the chances add up to 1.4, more than 1"}))
        << All(r);
}

TEST(CfgCheckTest, ProblemText) {
    EXPECT_EQ((CfgProblem{"FoodCard", 12, "effTarget", "bad"}).ToString(),
              "FoodCard row Id 12 effTarget: bad");
    // The fifth value is the group, which is written before the row. In the last case below, row 0
    // and an empty field are both left out of the text.
    EXPECT_EQ((CfgProblem{"Random", 160, "probility", "bad", 16}).ToString(),
              "Random group 16 row Id 160 probility: bad");
    EXPECT_EQ((CfgProblem{"load", 0, "", "x"}).ToString(), "load: x");
}

}  // namespace

namespace {

// Odd values in every field of a row: the load either succeeds or fails with a message, and the
// check reports instead of crashing. The tables are served from memory.
TEST(CfgCheckTest, OddValuesNeverCrash) {
    // Null, a text, a negative number, a fraction, one more than the largest 32-bit integer, an
    // empty array and a text with placeholders: each is wrong for some kind of field.
    const std::vector<ordered_json> odd = {
        nullptr, "x", -1, 1.5, 2147483648LL, ordered_json::array(), "{0}{1}"};
    std::map<std::string, std::string> files;
    for (const char* table : {"FoodCard", "ItemCard", "Random", "Level"})
        files[std::string("Ferrox/JsonCfg/") + table] = tvtest::ReadFile(
            cfgtest::MinimalFixture() / "Ferrox/JsonCfg" / (std::string(table) + ".json"));
    files["Img/ico/icons.json"] =
        tvtest::ReadFile(cfgtest::MinimalFixture() / "Img/ico/icons.json");
    // What the loader hands out. files keeps the unchanged texts, from which served is restored
    // before each change.
    std::map<std::string, std::string> served = files;
    // Reads served by reference, so assigning to it is enough to change what the next check loads.
    // A path that is not in the map counts as a missing file.
    CfgMgrParent::textLoader([&](std::string_view path) -> std::optional<std::string> {
        auto it = served.find(std::string(path));
        if (it == served.end()) return std::nullopt;
        return it->second;
    });
    const std::vector<std::pair<std::string, int>> rows = {
        {"FoodCard", 5}, {"ItemCard", 3}, {"Random", 2}, {"Level", 2}};
    int checked = 0;
    tv::LogCapture quiet;
    for (const auto& [table, id] : rows) {
        const std::string key = "Ferrox/JsonCfg/" + table;
        const auto arr = ordered_json::parse(files[key]);
        size_t index = 0;
        while (index < arr.size() && arr[index]["Id"] != id) ++index;
        // Without a row of that id the index would stand past the end, and the loop below would
        // read outside the array.
        ASSERT_LT(index, arr.size()) << table;
        for (auto it = arr[index].begin(); it != arr[index].end(); ++it) {
            for (const auto& v : odd) {
                // One field of one row is changed in a copy, while the loop keeps walking over arr
                // itself.
                auto changed = arr;
                changed[index][it.key()] = v;
                served = files;
                served[key] = changed.dump();
                // The path leads nowhere on purpose: the tables have to come from the loader set
                // above.
                const auto r = CfgCheck::CheckAssets("/nonexistent");
                // An odd value may be accepted, so no problem is demanded; one that is reported
                // must have a message.
                for (const auto& p : r.problems) EXPECT_FALSE(p.message.empty());
                ++checked;
            }
        }
    }
    // The loader refers to local variables and has to be removed before they go out of scope.
    CfgMgrParent::textLoader(nullptr);
    // Shows that the loops really ran. With seven values per field, more than 100 checks need at
    // least 15 fields over the four rows.
    EXPECT_GT(checked, 100);
}

}  // namespace
