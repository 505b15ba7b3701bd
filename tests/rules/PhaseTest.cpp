// Whole seeded runs through every phase, saves at every phase continued in a fresh game, and the
// invariants after every round of a long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"
#include "rules/sim/SimPolicy.h"

using namespace rulestest;
using namespace tc;

namespace {

// Takes the first card it may take; refreshes once per offer while refreshes are left.
struct TakeFirst {
    int offers = 0, refreshes = 0, takes = 0, skips = 0;
    // Keys are built from draw and week numbers, so -1 matches no offer and the first one can be
    // refreshed.
    int lastOfferKey = -1;
    bool refreshEach = true;
    // The returned function holds this object and the game by reference, so both must outlive its
    // use by the offer screen.
    OfferPolicy policy(Game& r) {
        return [this, &r](const OfferInfo& info) {
            // Draw 2 of week 3 gives 203. The two numbers stay apart as long as the week is below
            // 100.
            const int key = r.sd().curDrawNum * 100 + r.sd().curWeekNum;
            // The stored key is what stops an endless refresh: asked again about the same draw and
            // week, the policy falls through to taking. Offers opened by a card are not refreshed
            // here.
            if (refreshEach && info.refreshNum > 0 && key != lastOfferKey && !info.fromCard) {
                lastOfferKey = key;
                ++refreshes;
                return OfferAction::RefreshIt();
            }
            // Counted after the refresh branch, so offers equals takes plus skips.
            ++offers;
            for (size_t i = 0; i < info.cards.size(); ++i) {
                if (info.canTake[i]) {
                    ++takes;
                    return OfferAction::TakeAt(static_cast<int>(i));
                }
            }
            ++skips;
            return OfferAction::SkipIt();
        };
    }
};

struct Phases {
    int draws = 0, settles = 0, foodOffers = 0, itemOffers = 0, meals = 0, banners = 0,
        arrivals = 0, statueOffers = 0, passes = 0, endlessWeeks = 0, fails = 0;
};

// Plays on until the run ends or `stop` holds at a quiet moment; `atQuiet` runs at every open
// draw button before the press.
bool Drive(Game& r, const std::function<bool()>& stop, const std::function<void()>& atQuiet = {},
           int maxRounds = 2000) {
    // A pass presses one button, so a full round of draw and settle uses two of the maxRounds
    // passes.
    for (int i = 0; i < maxRounds; ++i) {
        // Offers and meals are not among the things waited for. The offer policy and the dialogs
        // have to answer them, or the wait runs dry and Drive returns false.
        const bool ok = r.RunUntil([&] {
            return !r.m().runOpen() || r.screen->drawBtnInteractable() ||
                   (r.screen->settleBtnShown() && r.screen->settleBtnInteractable());
        });
        if (!ok) return false;
        // The end of the run is looked at before `stop`, so `stop` can rely on an open run. Both
        // give true, and a caller that cares has to tell them apart itself.
        if (!r.m().runOpen()) return true;
        if (stop()) return true;
        if (r.screen->drawBtnInteractable()) {
            if (atQuiet) atQuiet();
            // The callback may have changed the game, so the button and the offer are looked at
            // again. If the press is left out, the next pass simply waits anew.
            if (r.screen->drawBtnInteractable() && !r.offer.shown()) r.screen->drawClk();
        } else {
            r.screen->settleClk();
        }
    }
    return false;
}

// Expects a game at rest at an open draw button. A failing ASSERT leaves this helper only; Drive
// plays on, but the test is marked as failed.
void CheckInvariants(Game& r) {
    const auto& deck = r.m().currOwnedCards();
    // Empty cards pad the deck to nine, and taking a food card replaces an empty one, so the size
    // does not fall below nine.
    ASSERT_GE(deck.size(), 9u);
    // Compares addresses, not ids: several cards of one id are normal, the same object twice is
    // not.
    std::set<const FoodModelObj*> unique(deck.begin(), deck.end());
    ASSERT_EQ(unique.size(), deck.size()) << "a card twice in the deck";
    std::set<const FoodModelObj*> board;
    // Dealt cards start at position 1, so slot 0 is left out. Before a deal the loop may have
    // nothing to do.
    for (size_t p = 1; p < r.m().foodCards().size(); ++p) {
        ASSERT_TRUE(board.insert(r.m().foodCards()[p]).second) << "a card twice on the board";
        ASSERT_EQ(r.m().foodCards()[p]->totalAddFood(), 0)
            << "a yield left after the settle: week " << r.m().currWeekNum() << " draw "
            << r.m().currDrawNum() << " card " << r.m().foodCards()[p]->id();
    }
    ASSERT_GE(r.stock(), 0);
    for (const ItemModelObj* it : r.m().itemCards()) {
        // A ripe pickle is excused: it holds its food, 10 for the test pickle, until the next
        // settle pays it and clears it from the row.
        if (!it->willBeCleard()) {
            ASSERT_EQ(it->totalAddFood(), 0)
                << "item " << it->id() << " week " << r.m().currWeekNum() << " draw "
                << r.m().currDrawNum();
        }
    }
    ASSERT_TRUE(r.screen->waitAnis().empty());
    ASSERT_EQ(r.screen->aniIsPlayingNum(), 0);
    // Timers left at an open draw button: only the arrival of newcomers and notices.
    ASSERT_LE(tv::GameClock::Ins().PendingCount(), 2u);
    // Pointers keep the optional lists from being copied into the braces. A list without a value
    // has not been filled and has no sum to check.
    for (const auto* list : {&r.offer.rules().currFoodRndList, &r.offer.rules().currItemRndList}) {
        if (!list->has_value()) continue;
        float sum = 0;
        for (const auto& c : **list) sum += c.probility;
        // The tolerance takes up the rounding of adding float shares one by one.
        ASSERT_NEAR(sum, 1.0f, 1e-4f);
    }
}

}  // namespace

// Tries seeds 1 to 6 on the shipped tables and stops at the first pass, so the count ends at 0 or
// 1. A seed that fails must still reach the end of its run and leave exactly one tip dialog.
TEST(PhasesTest, LevelOneRunsToItsPass) {
    int passedSeeds = 0;
    for (uint64_t seed = 1; seed <= 6 && passedSeeds == 0; ++seed) {
        Game r(seed);
        // The shipped level one is tuned so that choosing well matters: play it as the greedy
        // simulator player does.
        GreedyPolicy greedy;
        int takes = 0;
        r.offer.policy([&](const OfferInfo& info) {
            const OfferAction a = greedy.ChooseOffer(info, r.m());
            if (a.kind == OfferAction::Take) ++takes;
            return a;
        });
        r.Start(1);
        const int passWeek = LvlCfg(1).passLvlNum;
        ASSERT_TRUE(Drive(
            r, [] { return false; }, [&] { CheckInvariants(r); }))
            << seed;
        if (r.dialogs.passDlgOpened == 1) {
            ++passedSeeds;
            EXPECT_EQ(r.dialogs.diamondsGranted, 5);
            EXPECT_GE(r.sd().passedLvlNum, 1);
            // A finished run leaves level number 0 in the save data, after a pass as after a
            // failure.
            EXPECT_EQ(r.sd().curLvlNum, 0);
            EXPECT_GE(r.m().currWeekNum(), 0);
            EXPECT_GT(takes, 0);
            (void)passWeek;
        } else {
            EXPECT_EQ(r.dialogs.tipTitles.size(), 1u);
        }
    }
    EXPECT_EQ(passedSeeds, 1) << "no seed of six passed level one";
}

TEST(PhasesTest, ARunGoesOnIntoEndlessPlayAndEndsThere) {
    Game r(3);
    // Installed after the game exists, so that its TableScope takes the cards away again, and
    // before Start, because adding rows moves the tables under a running level.
    tc::Install();
    TakeFirst p;
    r.offer.policy(p.policy(r));
    r.dialogs.passChoice = HeadlessDialogs::PassChoice::Endless;
    r.Start(SHORT_LEVEL);
    r.m().currStockNum(60);
    const int pass = LvlCfg(SHORT_LEVEL).passLvlNum;
    int endlessArrivals = 0;
    int lastWeek = 0;
    ASSERT_TRUE(Drive(
        r, [] { return false; },
        [&] {
            CheckInvariants(r);
            // The draw button opens several times a week, so an endless week is counted only when
            // its number differs from the last one seen.
            if (r.m().endless && r.m().currWeekNum() != lastWeek) {
                lastWeek = r.m().currWeekNum();
                ++endlessArrivals;
            }
        }));
    EXPECT_EQ(r.dialogs.passDlgOpened, 1);
    EXPECT_GT(endlessArrivals, 0);
    EXPECT_GT(lastWeek, pass);
    EXPECT_EQ(r.dialogs.endlessOverOpened, 1);
    EXPECT_GE(r.sd().endlessRec.at(SHORT_LEVEL), pass + 1);
    EXPECT_EQ(r.sd().curLvlNum, 0);
}

// Works in two halves. One game is played by hand and its save text kept the first time each phase
// is met; then each text is loaded into a fresh game, which must resume at the right place.
TEST(PhasesTest, EveryPhaseSavedAndContinued) {
    struct Snap {
        std::string phase;
        std::string text;
        // Taken from the live game, not from the record. The two can differ: during a deal the
        // live draw number is one ahead of the stored one.
        int week, draw, stock;
        std::vector<int> offer;
    };
    std::vector<Snap> snaps;
    // Also holds "refresh", which is marked as reached without a snapshot of its own.
    std::set<std::string> seen;
    {
        Game r(5);
        tc::Install();
        TakeFirst p;
        p.refreshEach = false;
        r.dialogs.autoEat = false;
        r.dialogs.passChoice = HeadlessDialogs::PassChoice::Wait;
        r.offer.policy({});  // answered by hand below
        r.Start(SHORT_LEVEL);
        r.m().currStockNum(8);
        r.m().AddCard(ItemCfg(STATUE));
        auto snap = [&](const std::string& phase) {
            if (seen.count(phase)) return;
            seen.insert(phase);
            // The text is copied out right after saving, since the next save overwrites the same
            // key.
            r.sd().Save();
            snaps.push_back({phase, r.store->Get("save"), r.m().currWeekNum(), r.m().currDrawNum(),
                             r.stock(), r.sd().curAddCrd});
        };
        bool prayed = false;
        bool refreshed = false;
        for (int step = 0; step < 400 && r.m().runOpen(); ++step) {
            ASSERT_TRUE(r.RunUntil([&] {
                return !r.m().runOpen() || r.screen->drawBtnInteractable() ||
                       r.screen->settleBtnInteractable() || r.offer.shown() ||
                       (r.dialogs.eatPanelOpen && r.dialogs.eatBtnInteractable);
            }));
            if (!r.m().runOpen()) break;
            if (r.offer.shown()) {
                // Asked before the offer's type, because an offer opened by the statue has a type
                // too and would be filed as a food or item offer.
                const bool statue = r.offer.info().fromCard != nullptr;
                snap(statue                                     ? "statue offer"
                     : r.offer.info().type == AddCardType::Food ? "food offer"
                                                                : "item offer");
                if (!refreshed && !statue) {
                    // One paid refresh: a new three, one refresh fewer; then one refused.
                    refreshed = true;
                    const int left = r.sd().refreshNum;
                    ASSERT_GT(left, 0);
                    ASSERT_TRUE(r.offer.Act(OfferAction::RefreshIt()));
                    EXPECT_EQ(r.sd().refreshNum, left - 1);
                    r.sd().refreshNum = 0;
                    EXPECT_FALSE(r.offer.Act(OfferAction::RefreshIt()));
                    EXPECT_FALSE(r.dialogs.notices.empty());
                    EXPECT_EQ(r.dialogs.notices.back(), "刷新次数不足");
                    // Undoes the zero set for the refused attempt: with 3 refreshes at first, the
                    // run goes on with 2.
                    r.sd().refreshNum = left - 1;
                    seen.insert("refresh");
                }
                // Act returns false when the first card may not be taken; skipping then keeps the
                // run moving.
                if (!r.offer.Act(OfferAction::TakeAt(0))) {
                    ASSERT_TRUE(r.offer.Act(OfferAction::SkipIt()));
                }
                continue;
            }
            if (r.dialogs.eatPanelOpen && r.dialogs.eatBtnInteractable) {
                snap("meal");
                r.dialogs.EatNow();
                // These 2.5 s end before the banner changes the week, 4 s after the meal, so the
                // banner snapshot still belongs to the old week.
                r.Advance(1.0 + 1.0 + 0.5);  // into the banner's dark, or the pass dialog
                if (r.dialogs.passDlgOpened) {
                    snap("passed");
                    break;
                }
                snap("banner");
                continue;
            }
            if (r.screen->drawBtnInteractable()) {
                // Praying comes before the "draw open" snapshot, which is therefore taken at a
                // later step, once the statue's offer has been answered.
                if (!prayed && r.m().findSameItem(STATUE)) {
                    prayed = true;
                    ASSERT_TRUE(r.screen->PrayAtStatue(r.m().findSameItem(STATUE)));
                    continue;
                }
                snap("draw open");
                r.screen->drawClk();
                r.Advance(0.7 + 1.4 + 0.01);
                snap("dealing");
                continue;
            }
            // Of the conditions waited for, only the open settle button is left here.
            snap("settle open");
            r.screen->settleClk();
        }
    }
    // Without this check a phase that was not reached would have no snapshot, and the loop below
    // would pass without testing it.
    for (const char* phase : {"draw open", "dealing", "settle open", "food offer", "refresh",
                              "statue offer", "meal", "banner", "item offer", "passed"})
        EXPECT_TRUE(seen.count(phase)) << phase;

    for (const Snap& s : snaps) {
        SCOPED_TRACE(s.phase);
        auto store = std::make_shared<tv::MemorySaveStore>();
        store->Put("save", s.text);
        // The first game used seed 5. With 77 here, a matching offer has to come from the record
        // and not from the same dice.
        Game c(77, store);
        tc::Install();
        c.Continue();
        c.Advance(0.001);
        if (s.phase == "draw open" || s.phase == "dealing") {
            EXPECT_TRUE(c.screen->drawBtnInteractable());
            // A deal is stored as the run the draw found: the draw comes back.
            EXPECT_EQ(c.m().currDrawNum(), s.phase == "dealing" ? s.draw - 1 : s.draw);
            EXPECT_EQ(c.stock(), s.stock);
            EXPECT_FALSE(c.offer.shown());
        } else if (s.phase == "settle open") {
            EXPECT_FALSE(c.screen->drawBtnInteractable());
            // The record counts the round as settled, so play resumes at the food offer or, after
            // the week's last draw, possibly at the meal.
            EXPECT_TRUE(c.offer.shown() || c.dialogs.eatPanelOpen);
            // The pending yields were added to the stored stock, so it may be above the live stock
            // of the snapshot.
            EXPECT_GE(c.stock(), s.stock);
        } else if (s.phase == "food offer" || s.phase == "item offer" ||
                   s.phase == "statue offer") {
            ASSERT_TRUE(c.offer.shown());
            EXPECT_EQ(c.sd().curAddCrd, s.offer);
            EXPECT_EQ(c.m().currWeekNum(), s.week);
            EXPECT_EQ(c.m().currDrawNum(), s.draw);
            if (s.phase == "statue offer") {
                // Compares addresses: the offer points at the table row itself.
                EXPECT_EQ(c.offer.info().fromCard, &ItemCfg(STATUE));
            }
        } else {
            // Meal, banner and pass dialog resume at the start of the meal.
            EXPECT_TRUE(c.dialogs.eatPanelOpen);
            EXPECT_FALSE(c.offer.shown());
        }
    }
}

TEST(PhasesTest, InvariantsOverALongRun) {
    Game r(8);
    tc::Install();
    TakeFirst p;
    r.offer.policy(p.policy(r));
    r.dialogs.passChoice = HeadlessDialogs::PassChoice::Endless;
    r.Start(TEST_LEVEL);
    r.m().currStockNum(400);
    int rounds = 0;
    ASSERT_TRUE(Drive(
        r, [] { return false; },
        [&] {
            ++rounds;
            CheckInvariants(r);
        }));
    // Guards against a run that ends early and leaves the invariants hardly tested.
    EXPECT_GT(rounds, 30);
}
