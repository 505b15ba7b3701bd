// The screen's and the card views' timing: draw delay, animation count, settle gate, collection,
// multiplier tips, end reports.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "TestCards.h"

using namespace rulestest;
using namespace tc;

namespace {

double now() {
    return tv::GameClock::Ins().time();
}

struct Fixture {
    Game r;
    explicit Fixture(std::vector<int> board, std::vector<int> items = {}) : r(21) {
        tc::Install();
        r.Start(1);
        for (int it : items) r.m().creatNewItem(it);
        r.DeckInOrder(board);
    }
    // Moves the clock to `t` seconds after the draw press at time `t0`.
    void to(double t0, double t) { r.Advance(t0 + t - now()); }
    FoodCardViewLogic* view(int pos) {
        return dynamic_cast<FoodCardViewLogic*>(r.at(pos)->foodCardSc());
    }
};

}  // namespace

TEST(ScreenLogicTest, DrawDelayCountAndSettleGateOnAnEmptyBoard) {
    Fixture f({1, 1, 1, 1, 1, 1, 1, 1, 1});
    const double t0 = now();
    f.r.screen->drawClk();
    EXPECT_FALSE(f.r.screen->drawBtnInteractable());
    f.r.screen->drawClk();  // a second press finds the button disabled
    EXPECT_EQ(f.r.m().currDrawNum(), 1);
    f.to(t0, 0.69);
    EXPECT_TRUE(f.r.m().foodCards().empty());
    f.to(t0, 0.71);
    ASSERT_EQ(f.r.m().foodCards().size(), 10u);
    EXPECT_EQ(f.r.screen->aniIsPlayingNum(), 9);
    // Entry 1.4 s, then each card reports one frame after its (empty) effect.
    f.to(t0, 0.7 + 1.4 + 0.05);
    EXPECT_EQ(f.r.screen->aniIsPlayingNum(), 9);
    EXPECT_EQ(f.r.screen->waitAnis().size(), 9u);
    f.to(t0, 0.7 + 1.4 + 0.07);
    EXPECT_EQ(f.r.screen->aniIsPlayingNum(), 0);
    // A zero yield reports one frame after the count.
    EXPECT_EQ(f.r.screen->waitAnis().size(), 9u);
    f.to(t0, 0.7 + 1.4 + 0.06 + 0.07);
    EXPECT_TRUE(f.r.screen->waitAnis().empty());
    // The settle button opens 0.3 s after the last report.
    f.to(t0, 0.7 + 1.4 + 0.12 + 0.29);
    EXPECT_FALSE(f.r.screen->settleBtnShown());
    EXPECT_TRUE(f.r.sd().drawBtnOpen());
    f.to(t0, 0.7 + 1.4 + 0.12 + 0.31);
    EXPECT_TRUE(f.r.screen->settleBtnShown());
    EXPECT_FALSE(f.r.sd().drawBtnOpen());
    EXPECT_TRUE(f.r.m().allowSetting());
    // A settle without yields still collects 0.8 + 0.3 s later.
    const double s0 = now();
    f.r.screen->settleClk();
    EXPECT_TRUE(f.r.screen->settlementShown());
    EXPECT_EQ(f.r.screen->settlementSum(), 0);
    f.to(s0, 1.09);
    EXPECT_FALSE(f.r.offer.shown());
    f.to(s0, 1.11);
    EXPECT_TRUE(f.r.offer.shown());
    EXPECT_FALSE(f.r.screen->settlementShown());
}

TEST(ScreenLogicTest, YieldsAreCollectedOnceIntoTheStock) {
    Fixture f({PLAIN, PLAIN, PLAIN, 1, 1, 1, 1, 1, PLAIN});
    ASSERT_TRUE(f.r.DrawToSettle());
    const int before = f.r.stock();
    const double s0 = now();
    f.r.screen->settleClk();
    f.r.screen->settleClk();  // non-interactable now
    // The empty cards hand over nothing at once; that first arrival starts the collection,
    // which the yields flying 0.3 s join.
    EXPECT_TRUE(f.r.screen->settlementShown());
    f.to(s0, 0.31);
    EXPECT_EQ(f.r.m().currRoundNum(), 8);
    EXPECT_EQ(f.r.screen->settlementSum(), 8);
    f.to(s0, 0.8 + 0.29);
    EXPECT_EQ(f.r.stock(), before);
    f.to(s0, 0.8 + 0.31);
    EXPECT_EQ(f.r.stock(), before + 8);
    for (int p = 1; p <= 9; ++p) EXPECT_EQ(f.r.at(p)->totalAddFood(), 0);
}

TEST(ScreenLogicTest, TwoHitsShareOneMultiplierTip) {
    Fixture f({ADD_NEAR, PLAIN, ADD_NEAR, 1, 1, 1, 1, 1, 1});
    const double t0 = now();
    f.r.screen->drawClk();
    f.to(t0, 0.7 + 1.4 + 0.11);
    auto* hv = dynamic_cast<HeadlessFoodCardView*>(f.r.at(2)->foodCardSc());
    ASSERT_NE(hv, nullptr);
    EXPECT_EQ(hv->multiTips, 1);
    EXPECT_EQ(hv->lastMultiTip, 5);
    // The tip rises 1 s, then the card reports one frame later; the arrows end at 1.4 s.
    f.to(t0, 0.7 + 1.4 + 0.1 + 1.0 + 0.05);
    EXPECT_FALSE(f.view(2)->allAniEnd());
    f.to(t0, 0.7 + 1.4 + 0.1 + 1.0 + 0.07);
    EXPECT_TRUE(f.view(2)->allAniEnd());
    EXPECT_FALSE(f.view(1)->allAniEnd());
    f.to(t0, 0.7 + 1.4 + 1.4 + 0.07);
    EXPECT_TRUE(f.view(1)->allAniEnd());
    EXPECT_EQ(f.r.screen->aniIsPlayingNum(), 0);
}

TEST(ScreenLogicTest, AHitAfterTheReportReopensTheCount) {
    // The wand strikes 0.7 + 0.9 s after its entry; its targets had reported long before.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Game r(seed);
        tc::Install();
        r.Start(1);
        r.DeckInOrder({PLAIN, PLAIN, PLAIN, PLAIN, WAND, PLAIN, PLAIN, PLAIN, PLAIN});
        const double t0 = now();
        r.screen->drawClk();
        r.Advance(t0 + 0.7 + 1.4 + 0.07 - now());
        const auto targets = r.at(5)->targetList();
        ASSERT_EQ(targets.size(), 1u);  // one position in every direction from the centre
        auto* tv_ = dynamic_cast<FoodCardViewLogic*>(targets[0]->foodCardSc());
        EXPECT_TRUE(tv_->allAniEnd());
        EXPECT_EQ(r.screen->aniIsPlayingNum(), 1);  // only the wand
        r.Advance(t0 + 0.7 + 1.4 + 1.6 + 0.01 - now());
        EXPECT_FALSE(tv_->allAniEnd());
        EXPECT_EQ(r.screen->aniIsPlayingNum(), 2);  // the wand reports a frame later
        EXPECT_EQ(targets[0]->totalAddFood(), 0);   // no yield while a hit is still showing
        ASSERT_TRUE(r.RunUntil([&] { return r.screen->settleBtnShown(); }));
        EXPECT_EQ(targets[0]->totalAddFood(), 3 * 2);
    }
}

TEST(ScreenLogicTest, AShakeAskedForWhileShakingIsDropped) {
    Fixture f({1, 1, 1, 1, 1, 1, 1, 1, 1}, {ADD_FOOD});
    ItemModelObj* item = f.r.m().findSameItem(ADD_FOOD);
    auto* v = dynamic_cast<HeadlessItemCardView*>(item->itemView());
    ASSERT_NE(v, nullptr);
    item->totalAddFood(4);
    v->TriggerEffView();
    v->TriggerEffView();
    EXPECT_EQ(v->shakes, 1);
    f.r.Advance(0.71);
    EXPECT_EQ(v->tipsRisen, 1);
    f.r.Advance(1.0);
    EXPECT_EQ(v->tipsRisen, 1);
}

TEST(ScreenLogicTest, FlyOffsetsStayNearTheCard) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FoodCardViewLogic::FlyOffset(i).x, FoodCardViewLogic::RAN_POS[i].x);
        EXPECT_EQ(FoodCardViewLogic::FlyOffset(i).y, FoodCardViewLogic::RAN_POS[i].y);
    }
    for (int i = 4; i < 40; ++i) {
        const CardVec3 o = FoodCardViewLogic::FlyOffset(i);
        EXPECT_LE(std::abs(o.x), 60.0f) << i;
        EXPECT_LE(std::abs(o.y), 60.0f) << i;
    }
}
