/*
 * Runs whole simulated games through the Simulator and checks what comes back: single runs, the
 * totals of a level, and their text and JSON reports. Most tests fill a SimOptions, pass it with a
 * level number to RunLevel or RunOne, and compare the figures of two calls or hold them against a
 * fixed rule. Run results are expected to follow from the options, the level and the run's index
 * alone, whatever the thread count. The remaining tests cover the talents file, the naming of
 * cards and the greedy player's valuation of hand-made decks, which need no run.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "rules/sim/SimPolicy.h"
#include "rules/sim/Simulator.h"
#include "support/TestSupport.h"

namespace {

SimOptions Small(const char* policy, int threads) {
    SimOptions o;
    o.policy = policy;
    o.runs = 6;
    o.seed = 11;
    o.threads = threads;
    return o;
}

// Equality is exact, sums included, so a total that depended on the order in which threads finish
// would fail here.
void ExpectSame(const LevelStats& a, const LevelStats& b) {
    EXPECT_EQ(a.runs, b.runs);
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(a.weekReached, b.weekReached);
    EXPECT_EQ(a.stockSum, b.stockSum);
    EXPECT_EQ(a.stockCount, b.stockCount);
    EXPECT_EQ(a.taken, b.taken);
    EXPECT_EQ(a.endlessEnd, b.endlessEnd);
}

TEST(SimTest, ARunRepeatsExactlyFromItsSeedAndIndex) {
    const SimOptions o = Small("greedy", 1);
    // The arguments after the options are the level and the run's index; index 3 can be played by
    // itself, without runs 0 to 2 before it.
    const RunResult a = Simulator::RunOne(o, 1, 3);
    const RunResult b = Simulator::RunOne(o, 1, 3);
    EXPECT_FALSE(a.stuck);
    EXPECT_GT(a.rounds, 0);
    EXPECT_GE(a.weekReached, 1);
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.weekReached, b.weekReached);
    EXPECT_EQ(a.stockAtMeal, b.stockAtMeal);
    EXPECT_EQ(a.taken, b.taken);
}

TEST(SimTest, ResultsDoNotDependOnTheThreadCount) {
    for (const char* policy : {"greedy", "random"}) {
        SCOPED_TRACE(policy);
        const LevelStats one = Simulator::RunLevel(Small(policy, 1), 1);
        const LevelStats three = Simulator::RunLevel(Small(policy, 3), 1);
        ExpectSame(one, three);
        EXPECT_EQ(one.runs, 6);
        EXPECT_EQ(one.stuck, 0);
        int total = 0;
        // weekReached maps a week to the number of runs that ended there, so its counts must add
        // up to the six runs, none lost or counted twice when threads are merged.
        for (auto [w, n] : one.weekReached) total += n;
        EXPECT_EQ(total, 6);
    }
}

TEST(SimTest, EndlessOnlyWhereTheLevelAllowsIt) {
    std::string why;
    EXPECT_FALSE(Simulator::EndlessAllowed(1, &why));  // level 1 unlocks food cards
    EXPECT_NE(why.find("unlocks food cards"), std::string::npos);
    const int last = Simulator::LevelCount();
    EXPECT_TRUE(Simulator::EndlessAllowed(last, &why));
    // Levels count from 1 to LevelCount(), so one past the last is refused and not treated as
    // endless.
    EXPECT_FALSE(Simulator::EndlessAllowed(last + 1, &why));
}

TEST(SimTest, EndlessRunsGoOnPastThePass) {
    SimOptions o = Small("greedy", 2);
    o.runs = 3;
    o.endless = true;
    // The cap bounds a passed run that would otherwise go on for as long as the player survives.
    o.endlessCap = 40;
    const int last = Simulator::LevelCount();
    const LevelStats s = Simulator::RunLevel(o, last);
    EXPECT_TRUE(s.endlessPlayed);
    EXPECT_EQ(s.stuck, 0);
    int ended = 0;
    for (auto [w, n] : s.endlessEnd) ended += n;
    EXPECT_EQ(ended, s.passed);  // every passed run went on and ended (or hit the cap)
}

TEST(SimTest, TalentsFile) {
    tvtest::TempDir dir;
    const auto good = dir.path() / "tal.json";
    tvtest::WriteFile(good, R"({"food": {"5": 5, "8": 0}, "item": {"2": 10}})");
    SimOptions o;
    ReadTalentsFile(good.string(), o);
    // Card 8 has talent 0 and is left out of the list, so only the pair 5, 5 remains.
    EXPECT_EQ(o.foodTal, (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_EQ(o.itemTal, (std::vector<std::pair<int, int>>{{2, 10}}));
    const auto bad = dir.path() / "bad.json";
    // In turn: a key that is no number, a level of 11 where 10 was accepted above, a top level
    // that is no object, and text that breaks off.
    for (const char* text : {R"({"food": {"x": 1}})", R"({"food": {"3": 11}})", "[1]", "{"}) {
        tvtest::WriteFile(bad, text);
        EXPECT_THROW(ReadTalentsFile(bad.string(), o), std::runtime_error) << text;
    }
    EXPECT_THROW(ReadTalentsFile((dir.path() / "none.json").string(), o), std::runtime_error);
    // Unknown cards and unknown keys are refused by name, never played as no talent.
    struct Case {
        const char* text;
        const char* named;
    };
    // The second case shows that a talent of 0 does not excuse an unknown id, and that foods are
    // named before items whatever their order in the file.
    const Case unknown[] = {
        {R"({"food": {"5": 1, "9999": 2}})", "no such card(s): food 9999"},
        {R"({"item": {"2": 1, "777": 1}, "food": {"8888": 0}})", "food 8888, item 777"},
        {R"({"food": {"5x": 1}})", "key \"5x\" is not a card id"},
        {R"({"food": {}, "foods": {"5": 1}, "x": 1})", "unknown key(s) \"foods\", \"x\""},
    };
    for (const Case& c : unknown) {
        tvtest::WriteFile(bad, c.text);
        try {
            ReadTalentsFile(bad.string(), o);
            // Reached only when nothing was thrown; the message check in the handler would
            // otherwise be skipped silently.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(SimTest, ForcedCardsAreTakenWheneverOfferedAndBannedOnesNever) {
    // Keys put foods and items into one number space: a food keeps its id and an item has it
    // negated, so the beehive's key is -14.
    const int mushroom = Simulator::CardKey("22");
    const int beehive = Simulator::CardKey("item:14");
    for (const char* policy : {"greedy", "random", "expert"}) {
        SCOPED_TRACE(policy);
        SimOptions o = Small(policy, 2);
        o.runs = 12;
        o.force = {mushroom, beehive};
        const LevelStats f = Simulator::RunLevel(o, 3);
        // These asserts come first because at() throws on a missing key, and because equal counts
        // mean something only if the card was offered.
        ASSERT_GT(f.offered.count(mushroom), 0u);
        ASSERT_GT(f.offered.count(beehive), 0u);
        EXPECT_EQ(f.taken.at(mushroom), f.offered.at(mushroom));
        EXPECT_EQ(f.taken.at(beehive), f.offered.at(beehive));
        o.force.clear();
        o.ban = {mushroom, beehive};
        const LevelStats b = Simulator::RunLevel(o, 3);
        // A ban stops the taking, not the offering: the card must still appear among the offers.
        EXPECT_GT(b.offered.at(mushroom), 0);
        EXPECT_EQ(b.taken.count(mushroom), 0u);
        EXPECT_EQ(b.taken.count(beehive), 0u);
        // A card that was taken without ever being offered would make at() throw here.
        for (auto [k, n] : b.taken) EXPECT_LE(n, b.offered.at(k)) << k;
    }
}

TEST(SimTest, ARecordThatPassedTheLevelOffersItsUnlocksAndSpentRefreshesStaySpent) {
    const LvlCfgObj& row = CfgMgr::Ins().lvlCfgObjs.at(1);
    // The unlocks are held as card keys, items negated, to match the keys of the offered map.
    std::vector<int> unlocks(row.foodIdArr.begin(), row.foodIdArr.end());
    for (int id : row.itemIdArr) unlocks.push_back(-id);
    ASSERT_FALSE(unlocks.empty());
    auto offeredUnlocks = [&](const LevelStats& s) {
        int n = 0;
        for (int k : unlocks) n += s.offered.count(k) ? s.offered.at(k) : 0;
        return n;
    };
    // Replays each run index singly and reads the action kind from the second-to-last number of
    // each traced offer.
    auto refreshes = [](const SimOptions& o) {
        int n = 0;
        for (int i = 0; i < o.runs; ++i)
            for (const auto& offer : Simulator::RunOne(o, 1, i).trace.offers)
                n += offer[offer.size() - 2] == static_cast<int>(OfferAction::Refresh);
        return n;
    };
    SimOptions o = Small("expert", 1);
    o.runs = 4;
    // The refresh count reads the trace, so it has to be switched on before the first use.
    o.trace = true;
    EXPECT_EQ(offeredUnlocks(Simulator::RunLevel(o, 1)), 0) << "a first try";
    EXPECT_GT(refreshes(o), 0) << "a new record's refreshes";
    // Both settings change together: the passed level brings its unlocks into the offers, and zero
    // refreshes must leave none to use.
    o.passed = 1;
    o.refreshes = 0;
    EXPECT_GT(offeredUnlocks(Simulator::RunLevel(o, 1)), 0);
    EXPECT_EQ(refreshes(o), 0);
}

TEST(SimTest, CardsAreNamedByIdOrName) {
    const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
    const auto& items = CfgMgr::Ins().itemCardCfgObjs;
    EXPECT_EQ(Simulator::CardKey("22"), 22);
    EXPECT_EQ(Simulator::CardKey("food:22"), 22);
    EXPECT_EQ(Simulator::CardKey("item:14"), -14);
    // Names are looked up in a different field for each kind: Name for foods, icoName for items.
    EXPECT_EQ(Simulator::CardKey(foods.at(22).Name), 22);
    EXPECT_EQ(Simulator::CardKey(items.at(14).icoName), -14);
    for (const char* bad : {"", "1", "999", "item:999", "food:", "x22", "nobody"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Simulator::CardKey(bad), std::runtime_error);
    }
}

TEST(SimTest, AStopEndsTheRunsAndACountWatchesThem) {
    SimOptions o = Small("greedy", 2);
    std::atomic<long long> done{0};
    std::atomic<bool> stop{false};
    // The options hold only pointers, so both atomics must outlive the runs, and a later change to
    // stop is seen without setting the options again.
    o.runsDone = &done;
    o.stop = &stop;
    EXPECT_EQ(Simulator::RunLevel(o, 1).runs, o.runs);
    EXPECT_EQ(done.load(), o.runs);
    stop = true;
    const LevelStats none = Simulator::RunLevel(o, 1);
    EXPECT_EQ(none.runs, 0);
    // With no runs the rate is 0, not the result of a division by zero.
    EXPECT_EQ(none.passRate(), 0.0);
    // The count still stands at 6: a stopped call neither adds to it nor resets it.
    EXPECT_EQ(done.load(), o.runs);
}

TEST(SimTest, TextAndJsonCarryTheFigures) {
    const LevelStats s = Simulator::RunLevel(Small("greedy", 2), 1);
    const std::string t = Simulator::Text(s);
    EXPECT_NE(t.find("pass rate"), std::string::npos);
    EXPECT_NE(t.find("rounds/s"), std::string::npos);
    const auto j = Simulator::Json(s);
    EXPECT_EQ(j["runs"], 6);
    EXPECT_EQ(j["passed"], s.passed);
    EXPECT_TRUE(j["meanStockAtMeal"].is_array());
    EXPECT_TRUE(j["mostTaken"].is_array());
    // An assert, since the loop below needs an array to walk through.
    ASSERT_TRUE(j["cards"].is_array());
    EXPECT_FALSE(j["cards"].empty());
    for (const auto& c : j["cards"]) EXPECT_LE(c["taken"].get<int>(), c["offered"].get<int>());
    EXPECT_NE(t.find("taken of offers"), std::string::npos);
}

}  // namespace

namespace {

TEST(SimPolicyTest, GreedyValuesCardsByWhatTheyAddToThisDeck) {
    TheUtils::Init();
    const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
    const FoodCardCfgObj* plain = nullptr;  // a card without an effect
    const FoodCardCfgObj* addNear = nullptr;
    for (const auto& [id, f] : foods) {
        // The zero value of EffectType is taken as having no effect.
        if (!plain && id != TheUtils::EMPTY_CRD_ID && f.effEnumType == EffectType{} &&
            f.foodAdd > 0)
            plain = &f;
        if (!addNear && f.effEnumType == EffectType::AddNear && !f.effTargetArr.empty())
            addNear = &f;
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(addNear, nullptr);

    // A deck of nine empty cards offers the multiplier card no target, so both cards are worth
    // just their own foodAdd and the deck's mean is 0.
    GreedyPolicy::Deck empty;
    empty.size = 9;
    empty.hasEmpty = true;
    empty.counts = {{TheUtils::EMPTY_CRD_ID, 9}};
    EXPECT_DOUBLE_EQ(GreedyPolicy::FoodValue(*plain, empty), plain->foodAdd);
    EXPECT_DOUBLE_EQ(GreedyPolicy::FoodValue(*addNear, empty), addNear->foodAdd);
    EXPECT_DOUBLE_EQ(GreedyPolicy::DeckMean(empty), 0.0);

    // With its targets in the deck the multiplier card is worth more.
    GreedyPolicy::Deck withTargets = empty;
    // Four empties give way to targets; 5 + 4 still matches the size of 9 copied from the empty
    // deck.
    withTargets.counts = {{TheUtils::EMPTY_CRD_ID, 5}, {addNear->effTargetArr[0], 4}};
    EXPECT_GT(GreedyPolicy::FoodValue(*addNear, withTargets), addNear->foodAdd);
}

}  // namespace
