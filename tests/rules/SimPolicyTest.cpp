// The greedy player keeps what it worked out between offers; a fresh player must choose the same.
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "rules/sim/SimPolicy.h"

using namespace rulestest;

namespace {

// Plays the run to its end, clicking draw and settle as they become available.
bool PlayOut(Game& r, int maxRounds = 2000) {
    // Each pass makes at most one click, so a round with its draw and its settle uses two passes
    // and the default of 2000 covers at most 1000 rounds. Running out of passes returns false,
    // just like a wait that fails.
    for (int i = 0; i < maxRounds; ++i) {
        const bool ok = r.RunUntil([&] {
            return !r.m().runOpen() || r.screen->drawBtnInteractable() ||
                   (r.screen->settleBtnShown() && r.screen->settleBtnInteractable());
        });
        if (!ok) return false;
        if (!r.m().runOpen()) return true;
        if (r.screen->drawBtnInteractable()) {
            if (!r.offer.shown()) r.screen->drawClk();
        } else {
            r.screen->settleClk();
        }
    }
    return false;
}

TEST(GreedyPolicyKeptTest, ChoosesAsAFreshPlayerAtEveryOffer) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Game r(seed);
        // The kept player lives through the whole run while a new one is built at each offer, so a
        // value kept too long shows up as a mismatch.
        GreedyPolicy kept;
        int offers = 0, mismatches = 0;
        r.offer.policy([&](const OfferInfo& info) {
            const OfferAction a = kept.ChooseOffer(info, r.m());
            GreedyPolicy fresh;
            const OfferAction b = fresh.ChooseOffer(info, r.m());
            ++offers;
            if (a.kind != b.kind || a.index != b.index) ++mismatches;
            // The kept player's answer is the one played, so its own choices shape the deck it is
            // asked about next.
            return a;
        });
        r.Start(1);
        ASSERT_TRUE(PlayOut(r)) << seed;
        // Without enough offers the zero mismatches below would prove little.
        EXPECT_GT(offers, 5) << seed;
        EXPECT_EQ(mismatches, 0) << seed;
    }
}

TEST(GreedyPolicyKeptTest, DeckSetByHandAfterAReadIsTheOneValued) {
    Game r(5);
    r.Start(1);
    const FoodCardCfgObj* addNear = nullptr;
    for (const auto& [id, f] : CfgMgr::Ins().foodCardCfgObjs)
        if (!addNear && f.effEnumType == EffectType::AddNear && !f.effTargetArr.empty())
            addNear = &f;
    ASSERT_NE(addNear, nullptr);
    const int target = addNear->effTargetArr[0];

    GreedyPolicy::Deck read;
    // Reading the model first gives this deck a chance to keep derived values, which the contents
    // set by hand must then replace.
    read.Read(r.m());
    ASSERT_FALSE(read.counts.empty());
    // The same contents set by hand on a deck that was read and on one that never was.
    GreedyPolicy::Deck byHand;
    for (GreedyPolicy::Deck* d : {&read, &byHand}) {
        d->size = 9;
        d->hasEmpty = true;
        d->counts = {{target, 4}, {TheUtils::EMPTY_CRD_ID, 5}};
    }
    double shareA = 0, foodA = 0, shareB = 0, foodB = 0;
    read.Share(addNear->effTargetArr, shareA, foodA);
    byHand.Share(addNear->effTargetArr, shareB, foodB);
    // Four of the nine cards are targets, hence 4/9.
    EXPECT_DOUBLE_EQ(shareA, 4.0 / 9);
    EXPECT_EQ(shareA, shareB);
    EXPECT_EQ(foodA, foodB);
    // One kind of target is in the deck, so the food figure is that card's own foodAdd.
    EXPECT_EQ(foodB, double(CfgMgr::Ins().foodCardCfgObjs.at(target).foodAdd));
    EXPECT_EQ(GreedyPolicy::FoodValue(*addNear, read), GreedyPolicy::FoodValue(*addNear, byHand));
    EXPECT_EQ(GreedyPolicy::DeckMean(read), GreedyPolicy::DeckMean(byHand));
}

}  // namespace
