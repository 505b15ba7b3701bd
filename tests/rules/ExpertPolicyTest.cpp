// The expert player: legal, repeatable choices, its measured table, and the search that fills it.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "rules/sim/ExpertLearn.h"
#include "rules/sim/ExpertPolicy.h"
#include "rules/sim/Simulator.h"

using namespace rulestest;

namespace {

// Plays whole runs through a policy that checks the expert's answer before handing it on. The
// record is set to lvl - 1 passed levels before Start, so level 6 is played by a player who has
// passed five.
TEST(ExpertPolicyTest, EveryChoiceIsOneThePlayerMayMake) {
    for (int lvl : {1, 6, 10}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << lvl << " seed " << seed);
            Game r(seed);
            r.sd().passedLvlNum = lvl - 1;
            ExpertPolicy expert;
            int offers = 0, takes = 0;
            // The callback holds r, expert and the two counters by reference, so all of them must
            // outlive the run played below.
            r.offer.policy([&](const OfferInfo& info) {
                const OfferAction a = expert.ChooseOffer(info, r.m());
                ++offers;
                if (a.kind == OfferAction::Take) {
                    EXPECT_GE(a.index, 0);
                    EXPECT_LT(a.index, static_cast<int>(info.cards.size()));
                    // The two expectations above report a bad index but do not stop the test, so
                    // the range is tested again before canTake is indexed.
                    if (a.index >= 0 && a.index < static_cast<int>(info.cards.size())) {
                        EXPECT_TRUE(info.canTake[a.index]);
                    }
                    ++takes;
                } else if (a.kind == OfferAction::Refresh) {
                    EXPECT_GT(info.refreshNum, 0);
                } else {
                    EXPECT_EQ(a.kind, OfferAction::Skip);
                }
                return a;
            });
            r.Start(lvl);
            bool ended = false;
            // The bound turns a run that never closes into a failure at EXPECT_TRUE(ended) instead
            // of an endless loop.
            for (int round = 0; round < 2000 && !ended; ++round) {
                // Advances the clock to the next moment that needs a decision: the run has closed,
                // a draw is possible, or a settle is possible. The assertion stops the test if the
                // clock gets to none of them.
                ASSERT_TRUE(r.RunUntil([&] {
                    return !r.m().runOpen() || r.screen->drawBtnInteractable() ||
                           (r.screen->settleBtnShown() && r.screen->settleBtnInteractable());
                }));
                // A closed run is tested first, so that no button is clicked once the run is over.
                if (!r.m().runOpen()) {
                    ended = true;
                } else if (r.screen->drawBtnInteractable()) {
                    if (!r.offer.shown()) r.screen->drawClk();
                } else {
                    r.screen->settleClk();
                }
            }
            EXPECT_TRUE(ended);
            // Without these counts the test would also pass if the policy were hardly asked, or if
            // it skipped every offer.
            EXPECT_GT(offers, 3);
            EXPECT_GT(takes, 0);
        }
    }
}

// Compares two plays of run 2 on level 7, then a whole level on one thread and on three. The lists
// of taken and offered cards are compared as well as the results, so runs that pass alike by
// different choices still fail.
TEST(ExpertPolicyTest, ARunRepeatsFromItsSeedWhateverTheThreads) {
    SimOptions o;
    o.policy = "expert";
    o.runs = 8;
    o.seed = 5;
    o.threads = 1;
    const RunResult a = Simulator::RunOne(o, 7, 2);
    const RunResult b = Simulator::RunOne(o, 7, 2);
    EXPECT_FALSE(a.stuck);
    EXPECT_EQ(a.taken, b.taken);
    EXPECT_EQ(a.offered, b.offered);
    EXPECT_EQ(a.stockAtMeal, b.stockAtMeal);
    const LevelStats one = Simulator::RunLevel(o, 7);
    // The thread count is the one option that changes, so a difference in the statistics can come
    // only from how the runs are shared out.
    o.threads = 3;
    const LevelStats three = Simulator::RunLevel(o, 7);
    EXPECT_EQ(one.passed, three.passed);
    EXPECT_EQ(one.taken, three.taken);
    EXPECT_EQ(one.offered, three.offered);
    EXPECT_EQ(one.weekReached, three.weekReached);
}

TEST(ExpertPolicyTest, ValuesTableReadsAndRefusesBadInput) {
    const ExpertValues v = ExpertValues::FromJson(
        nlohmann::json::parse(R"({"food": {"22": 1.5, "3": -2}, "item": {"14": 0.25}})"));
    EXPECT_DOUBLE_EQ(v.Food(22), 1.5);
    EXPECT_DOUBLE_EQ(v.Food(3), -2);
    // An id the table does not list reads as 0 instead of throwing.
    EXPECT_DOUBLE_EQ(v.Food(4), 0);
    EXPECT_DOUBLE_EQ(v.Item(14), 0.25);
    EXPECT_DOUBLE_EQ(v.Item(999), 0);
    // The round trip goes through text, so the integer ids must survive as JSON string keys.
    const ExpertValues back = ExpertValues::FromJson(nlohmann::json::parse(v.ToJson().dump()));
    EXPECT_EQ(back.food, v.food);
    EXPECT_EQ(back.item, v.item);
    // A level with a table of its own uses it whole; the others use the common one.
    const ExpertValues lv = ExpertValues::FromJson(nlohmann::json::parse(
        R"({"food": {"22": 1}, "levels": {"3": {"food": {"4": 2}}, "5": {}}})"));
    EXPECT_DOUBLE_EQ(lv.For(3).Food(4), 2);
    // Level 3 lists only food 4, so food 22 reads 0 there although the common table gives it 1:
    // the tables are not merged.
    EXPECT_DOUBLE_EQ(lv.For(3).Food(22), 0);
    EXPECT_DOUBLE_EQ(lv.For(2).Food(22), 1);
    // Level 5 has an entry, but an empty one, and it still falls back to the common table.
    EXPECT_DOUBLE_EQ(lv.For(5).Food(22), 1);
    const ExpertValues lvBack = ExpertValues::FromJson(nlohmann::json::parse(lv.ToJson().dump()));
    EXPECT_DOUBLE_EQ(lvBack.For(3).Food(4), 2);
    EXPECT_DOUBLE_EQ(lvBack.For(1).Food(22), 1);
    // All of these are well-formed JSON, so the refusal has to come from FromJson. The library's
    // own exceptions do not derive from std::runtime_error, so one that leaked out would fail the
    // check. The key "2x" covers an id that merely begins with a number.
    for (const char* bad :
         {R"([1])", R"({"food": 3})", R"({"food": {"x": 1}})", R"({"food": {"2x": 1}})",
          R"({"item": {"4": "high"}})", R"({"levels": {"0": {}}})", R"({"levels": []})",
          R"({"levels": {"2": {"levels": {}}}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExpertValues::FromJson(nlohmann::json::parse(bad)), std::runtime_error);
    }
}

// Scores the table before and after learning with the same levels, runs and seed, so both scores
// come from the same set of games. An equal score is accepted, since a search may find nothing
// better.
TEST(ExpertPolicyTest, TheSearchNeverEndsBelowWhereItStarted) {
    LearnOptions lo;
    lo.sim.levels = {6};
    lo.sim.runs = 10;
    lo.sim.seed = 3;
    lo.sim.threads = 2;
    lo.steps = {4};
    ExpertValues start;  // nothing learned
    const double before = ExpertLearn::Score(lo.sim, std::make_shared<const ExpertValues>(start));
    const ExpertValues learned = ExpertLearn::Learn(lo, start);
    const double after = ExpertLearn::Score(lo.sim, std::make_shared<const ExpertValues>(learned));
    EXPECT_GE(after, before);
}

// Checks the model's estimates by their order, not by exact values, so its weights can be tuned
// without touching this test.
TEST(ExpertPolicyTest, AClearingFamilysPiecesAreWorthMoreWithTheirPartners) {
    Game r(1);
    r.sd().passedLvlNum = 5;
    r.Start(6);
    const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
    const int digger = FoodIdBy(EffectType::ClearNearAdd, FoodSpName::dig);
    ASSERT_GT(digger, 0);
    // The first target of the digger's effect serves as the prey; at() throws if the card has no
    // target.
    const int prey = foods.at(digger).effTargetArr.at(0);
    int plain = 0;  // a card that yields food and does nothing else
    // Keeps the first match: once plain is set, the condition is false for the remaining cards.
    for (const auto& [id, c] : foods)
        if (!plain && id != TheUtils::EMPTY_CRD_ID && c.effEnumType == EffectType{} &&
            c.effNum == 0 && c.foodAdd > 0)
            plain = id;
    ASSERT_GT(plain, 0);
    ExpertPolicy expert(std::make_shared<const ExpertValues>());  // the model alone
    const int draws = 20;

    // A consumer: more with diggers in the deck than without (a deck past the board's size, where
    // a card cleared lets the others be dealt more often).
    r.DeckInOrder(std::vector<int>(12, plain));
    // Against a plain card the deck takes the same way, so what the card displaces cancels.
    auto overPlain = [&](int id) {
        return expert.FoodGain(foods.at(id), r.m(), draws) -
               expert.FoodGain(foods.at(plain), r.m(), draws);
    };
    const double alone = overPlain(prey);
    // The deck keeps its 12 cards and only three of them change to diggers, so the rise cannot
    // come from the deck's size.
    r.DeckInOrder(
        {digger, digger, digger, plain, plain, plain, plain, plain, plain, plain, plain, plain});
    const double withDiggers = overPlain(prey);
    EXPECT_GT(withDiggers, alone);

    // A digger: more while its prey can still be offered than on a record that has not opened it.
    r.DeckInOrder(std::vector<int>(12, plain));
    const double preyOffered = overPlain(digger);
    // Only the record changes here. The deck stays at 12 plain cards, so the fall in value comes
    // from what the record lets the offers contain.
    r.sd().passedLvlNum = 0;
    const double preyLocked = overPlain(digger);
    EXPECT_GT(preyOffered, preyLocked);
}

}  // namespace
