// The level run: start, rounds, weeks, meals, pass, endless, failure, saving and continuing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"

using namespace rulestest;
using namespace tc;

namespace {

bool hasNotice(const Game& r, const std::string& s) {
    return std::find(r.dialogs.notices.begin(), r.dialogs.notices.end(), s) !=
           r.dialogs.notices.end();
}

int deckCount(Game& r, int id) {
    const auto& d = r.m().currOwnedCards();
    return static_cast<int>(
        std::count_if(d.begin(), d.end(), [id](const FoodModelObj* f) { return f->id() == id; }));
}

// Skips the pending offer and runs on to the next quiet moment.
bool skipOffer(Game& r) {
    // An offer may be pending before it is shown; with neither there is nothing to skip.
    if (!r.offer.shown() && !r.offer.rules().pending()) return false;
    if (!r.offer.Act(OfferAction::SkipIt())) return false;
    // Another offer counts as a quiet moment too, so one call skips a single offer.
    return r.RunUntil([&] {
        return r.screen->drawBtnInteractable() || r.dialogs.eatPanelOpen || r.offer.shown();
    });
}

// Level one with 10 in stock, its deck two plain cards and then cards of id 1, run to the settle.
bool drawToSettleWithTenInStock(Game& r) {
    tc::Install();
    r.Start(1);
    r.m().currStockNum(10);
    // Each PLAIN yields 2 and the cards of id 1 nothing, so 4 food is pending at the settle. The
    // tests using this helper expect 10 + 4 = 14.
    r.DeckInOrder({PLAIN, PLAIN, 1, 1, 1, 1, 1, 1, 1});
    return r.DrawToSettle();
}

}  // namespace

TEST(LevelRunTest, NewRunOnLevelOne) {
    Game r;
    r.Start(1);
    const LvlCfgObj& lvl = LvlCfg(1);
    EXPECT_EQ(r.m().currWeekNum(), 1);
    EXPECT_EQ(r.m().maxDrawNum(), 2);
    EXPECT_EQ(r.m().currPeopleNum(), lvl.addPeopleArr.at(0));
    // A person needs 5 food a week.
    EXPECT_EQ(r.m().currFoodNeed(), lvl.addPeopleArr.at(0) * 5);
    EXPECT_EQ(r.stock(), 0);
    std::vector<int> ids;
    for (auto* f : r.m().currOwnedCards()) ids.push_back(f->id());
    // Id 1 is the empty card: seven of them fill the deck up to nine beside the cards 4 and 8.
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 4, 8}));
    // The index of the first empty card, here the very first card.
    EXPECT_EQ(r.m().emptyCardI, 0);
    EXPECT_TRUE(r.screen->drawBtnInteractable());
    EXPECT_FALSE(r.offer.shown());
    EXPECT_FALSE(r.sd().hasCacheAdd());
}

TEST(LevelRunTest, DrawsPerWeek) {
    Game r;
    r.Start(1);
    const int expect[] = {2, 3, 4, 5, 5, 5};
    for (int w = 1; w <= 6; ++w) {
        // The number of draws follows the week in the save data, so setting the week is enough and
        // no rounds need to be played.
        r.sd().curWeekNum = w;
        EXPECT_EQ(r.m().maxDrawNum(), expect[w - 1]) << w;
    }
}

TEST(LevelRunTest, EndlessNewcomers) {
    Game r;
    tc::Install();
    r.Start(TEST_LEVEL);  // 20 people over 10 weeks
    EXPECT_EQ(LvlCfg(TEST_LEVEL).totalPeople(), 20);
    const int expect[] = {1, 2, 4, 5, 7};
    // Week 11 is the first past the level's ten, hence the index w - 11.
    for (int w = 11; w <= 15; ++w) EXPECT_EQ(r.m().endlessAddNum(w), expect[w - 11]) << w;
}

TEST(LevelRunTest, TakingAFoodCardDropsTheFirstEmptyCard) {
    Game r;
    tc::Install();  // before the run: adding cards moves the table's rows
    r.Start(1);
    r.m().AddCard(FoodCfg(PLAIN));
    // One of the seven empties makes room: 9 - 1 + 1 = 9, with six empties left and the new card
    // at the end.
    EXPECT_EQ(r.m().currOwnedCards().size(), 9u);
    EXPECT_EQ(deckCount(r, 1), 6);
    EXPECT_EQ(r.m().currOwnedCards().back()->id(), PLAIN);
    EXPECT_TRUE(hasNotice(r, FoodCfg(PLAIN).Name + "+1"));
    // The notice of the dropped card follows half a second after that of the new card, so it must
    // be missing at first.
    EXPECT_FALSE(hasNotice(r, "空卡-1"));
    r.Advance(0.51);
    EXPECT_TRUE(hasNotice(r, "空卡-1"));
    // Without an empty card the deck grows.
    r.m().BuildDeck({PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN});
    r.m().AddCard(FoodCfg(PLAIN));
    EXPECT_EQ(r.m().currOwnedCards().size(), 10u);
}

TEST(LevelRunTest, ItemsPileUpButBarrelsStaySeparate) {
    Game r;
    tc::Install();  // before the run: adding cards moves the table's rows
    r.Start(1);
    r.m().AddCard(ItemCfg(BARREL));
    r.m().AddCard(ItemCfg(BARREL));
    r.m().AddCard(ItemCfg(LEAVES));
    r.m().AddCard(ItemCfg(LEAVES));
    // Four items make three entries: the barrels at 0 and 1, the two leaves together at 2.
    ASSERT_EQ(r.m().itemCards().size(), 3u);
    EXPECT_EQ(r.m().itemCards()[0]->pileUpNum(), 1);
    EXPECT_EQ(r.m().itemCards()[2]->pileUpNum(), 2);
    EXPECT_EQ(r.m().itemCards()[2]->itemIndex, 2);
    // Must be the very object in the row, not an equal one.
    EXPECT_EQ(r.screen->GetHaveItem(static_cast<int>(SpecialItemName::driedLeaves)),
              r.m().itemCards()[2]);
}

TEST(LevelRunTest, SaveGroupsTheDeckAndLoadsItBack) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        // The block ends this game before the next is built. Both use the same SaveData and clock,
        // which the second constructor resets; only the store is handed on.
        Game r(1, store);
        tc::Install();
        r.Start(1);
        r.m().BuildDeck({PLAIN, PLAIN, PLAIN, EATER, EATER});
        // Index 3 is the first of the two eaters, so they now differ in their lasting bonus.
        r.m().currOwnedCards()[3]->foreverAdd(2);
        r.sd().Save();
        // Equal plain cards are grouped as id and count. Eaters are stored with their bonus as a
        // third number, and different bonuses keep them in separate entries.
        EXPECT_EQ(r.sd().curFdCrd,
                  (std::vector<std::vector<int>>{{PLAIN, 3}, {EATER, 1, 2}, {EATER, 1, 0}}));
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    std::vector<std::pair<int, int>> deck;
    for (auto* f : c.m().currOwnedCards()) deck.emplace_back(f->id(), f->foreverAdd());
    // Five cards were stored, so loading adds four empties at the end to reach nine.
    EXPECT_EQ(deck, (std::vector<std::pair<int, int>>{{PLAIN, 0},
                                                      {PLAIN, 0},
                                                      {PLAIN, 0},
                                                      {EATER, 2},
                                                      {EATER, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0}}));
}

// Empty cards are left out of the record while loading pads them back; a deck grown past nine by
// an effect keeps the empties it holds. Records without them load padded to nine, as they always
// did.
TEST(LevelRunTest, EmptyCardsComeBackAsTheDeckHeldThem) {
    const int E = TheUtils::EMPTY_CRD_ID;
    using Entries = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        std::vector<int>
            deck;  // the live deck when stored; empty: `stored` as an older game wrote it
        Entries stored;
        size_t size, empties;  // the continued deck
    };
    // Padding restores empties only up to nine. Two plain cards bring back 9 - 2 = 7 empties
    // unaided, so none are recorded; six plain cards would bring back just three of four in a deck
    // of ten, so there the record must list all four.
    const Case cases[] = {
        {"nine with empties", {PLAIN, E, PLAIN, E, E, E, E, E, E}, {{PLAIN, 2}}, 9, 7},
        {"ten with four empties",
         {PLAIN, E, PLAIN, E, E, PLAIN, E, PLAIN, PLAIN, PLAIN},
         {{PLAIN, 6}, {E, 4}},
         10,
         4},
        {"twelve with one empty",
         {EATER, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, PLAIN, E},
         {{EATER, 1, 0}, {PLAIN, 10}, {E, 1}},
         12,
         1},
        {"ten without empties", std::vector<int>(10, PLAIN), {{PLAIN, 10}}, 10, 0},
        {"an older record of a deck past nine", {}, {{PLAIN, 6}}, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_shared<tv::MemorySaveStore>();
        {
            Game r(1, store);
            tc::Install();
            r.Start(1);
            if (!c.deck.empty()) {
                r.m().BuildDeck(c.deck);
                ASSERT_EQ(r.m().currOwnedCards().size(), c.deck.size());
            }
            // Leaving writes the deck to the record and empties the live one. The save below then
            // keeps curFdCrd as it stands, which lets the older record be put in by hand.
            r.m().CachQuit();
            if (c.deck.empty()) r.sd().curFdCrd = c.stored;
            r.sd().Save();
            EXPECT_EQ(r.sd().curFdCrd, c.stored);
        }
        Game g(2, store);
        tc::Install();
        g.Continue();
        const auto& d = g.m().currOwnedCards();
        EXPECT_EQ(d.size(), c.size);
        EXPECT_EQ(static_cast<size_t>(deckCount(g, E)), c.empties);
        // After loading, the empties stand behind the other cards, so the first one is at size
        // minus empties: 12 - 1 = 11 in the third case. A deck without empties gives -1.
        EXPECT_EQ(g.m().emptyCardI, c.empties ? static_cast<int>(c.size - c.empties) : -1);
        // Stored again, the record is the same.
        g.sd().Save();
        if (!c.deck.empty()) {
            EXPECT_EQ(g.sd().curFdCrd, c.stored);
        }
    }
}

TEST(LevelRunTest, ShortMealFailsTheRun) {
    Game r;
    r.Start(1);
    r.m().currFoodNeed(15);
    r.m().currStockNum(12);
    r.m().Eat();
    // Saving is barred from the short meal until the run is closed, so the doomed run cannot be
    // stored halfway.
    EXPECT_FALSE(r.sd().allowSave());
    EXPECT_EQ(r.screen->lastEatTip(), 12);
    EXPECT_EQ(r.stock(), 12);
    r.Advance(1.01);
    // The 12 in stock are set against the need of 15, leaving 3 unfed; the failure dialog comes at
    // the same moment.
    EXPECT_EQ(r.m().currFoodNeed(), 3);
    ASSERT_EQ(r.dialogs.tipTitles.size(), 1u);
    EXPECT_EQ(r.dialogs.tipTitles[0], "挑战失败");
    r.Advance(0.01);
    // A hundredth of a second later the run is closed: no level is stored, the level choice opens
    // and saving is allowed again.
    EXPECT_EQ(r.sd().curLvlNum, 0);
    EXPECT_EQ(r.dialogs.levelChooseOpened, 1);
    EXPECT_TRUE(r.sd().allowSave());
    EXPECT_FALSE(r.m().runOpen());
}

// The same shortage as in the test before, but an endless run closes with its own dialog instead
// of the failure tip.
TEST(LevelRunTest, ShortMealEndsAnEndlessRun) {
    Game r;
    r.Start(1);
    r.m().endless = true;
    r.m().currFoodNeed(15);
    r.m().currStockNum(12);
    r.m().Eat();
    r.Advance(1.01);
    EXPECT_EQ(r.dialogs.endlessOverOpened, 1);
    EXPECT_TRUE(r.dialogs.tipTitles.empty());
    r.Advance(0.01);
    EXPECT_EQ(r.sd().curLvlNum, 0);
    // The record under level 1 is the week reached, here still the first.
    EXPECT_EQ(r.sd().endlessRec.at(1), 1);
}

TEST(LevelRunTest, FedWeekBringsTheBannerTheItemOfferAndTheNewcomers) {
    Game r;
    tc::Install();
    r.Start(TEST_LEVEL);
    const LvlCfgObj& lvl = LvlCfg(TEST_LEVEL);
    r.m().currFoodNeed(15);
    r.m().currStockNum(20);
    // Together with the closed draw button this is the state after the week's last settled round,
    // from which the meal is started directly.
    r.sd().curDrawNum = r.m().maxDrawNum();
    r.sd().drawBtnOpen(false);
    // Later waits are worked out from this moment, so the short steps in between do not add up to
    // a shift.
    const double t0 = tv::GameClock::Ins().time();
    r.m().Eat();
    r.Advance(1.01);
    EXPECT_EQ(r.stock(), 5);
    EXPECT_EQ(r.m().currFoodNeed(), 0);
    // Banner: the new week at its darkest (3 s), the item offer when it fades (5.5 s).
    r.Advance(t0 + 1 + 2.99 - tv::GameClock::Ins().time());
    EXPECT_EQ(r.m().currWeekNum(), 1);
    r.Advance(0.02);
    EXPECT_EQ(r.m().currWeekNum(), 2);
    EXPECT_EQ(r.m().currDrawNum(), 0);
    EXPECT_FALSE(r.offer.shown());
    r.Advance(t0 + 1 + 5.51 - tv::GameClock::Ins().time());
    ASSERT_TRUE(r.offer.shown());
    EXPECT_EQ(r.offer.info().type, AddCardType::Item);
    EXPECT_TRUE(r.sd().allowSave());
    EXPECT_FALSE(r.sd().isEating());
    const int people = r.m().currPeopleNum();
    ASSERT_TRUE(r.offer.Act(OfferAction::SkipIt()));
    EXPECT_TRUE(r.screen->drawBtnInteractable());
    // The draw button opens before the newcomers have arrived; until they have, settling is held
    // back.
    EXPECT_FALSE(r.m().allowSetting());
    r.Advance(1.51);
    // The array starts at week one, so index 1 holds the newcomers of week two.
    EXPECT_EQ(r.m().currPeopleNum(), people + lvl.addPeopleArr.at(1));
    EXPECT_EQ(r.m().currFoodNeed(), r.m().currPeopleNum() * 5);
    EXPECT_TRUE(r.m().allowSetting());
}

TEST(LevelRunTest, ContinueAtTheStartOfWeekThreeWithTheItemOfferPending) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    std::vector<int> shown;
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        r.sd().curWeekNum = 2;
        r.sd().curDrawNum = r.m().maxDrawNum();
        r.sd().drawBtnOpen(false);  // the week's last round was settled
        // More than enough for the meal, so the run is certain to reach the next week.
        r.m().currStockNum(1000);
        r.m().Eat();
        ASSERT_TRUE(r.RunUntil([&] { return r.offer.shown(); }));
        ASSERT_EQ(r.m().currWeekNum(), 3);
        // Kept for comparison: the continued game has another seed and must show these cards, not
        // roll new ones.
        shown = r.sd().curAddCrd;
        r.sd().Save();
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    const LvlCfgObj& lvl = LvlCfg(TEST_LEVEL);
    // The newcomers of week three wait for the pending item offer, so just the first two weeks
    // count here.
    EXPECT_EQ(c.m().currPeopleNum(), lvl.addPeopleArr[0] + lvl.addPeopleArr[1]);
    ASSERT_TRUE(c.RunUntil([&] { return c.offer.shown(); }));
    EXPECT_EQ(c.sd().curAddCrd, shown);
    EXPECT_EQ(c.offer.info().type, AddCardType::Item);
    ASSERT_TRUE(c.offer.Act(OfferAction::SkipIt()));
    c.Advance(1.51);
    // Once the offer is answered and the delay has passed, week three's newcomers are added
    // exactly once.
    EXPECT_EQ(c.m().currPeopleNum(),
              lvl.addPeopleArr[0] + lvl.addPeopleArr[1] + lvl.addPeopleArr[2]);
}

TEST(LevelRunTest, StatueOfferAtAWeeksFirstDrawKeepsTheNewcomers) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        // Moves the week number without adding the people of week two; the continued game has to
        // work their number out from the week.
        r.sd().curWeekNum = 2;
        r.sd().curDrawNum = 0;
        r.m().AddCard(ItemCfg(STATUE));
        ASSERT_TRUE(r.screen->PrayAtStatue(r.m().findSameItem(STATUE)));
        ASSERT_TRUE(r.offer.shown());
        r.sd().Save();
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    const LvlCfgObj& lvl = LvlCfg(TEST_LEVEL);
    // Week and draw number look the same as with a pending item offer, but before a statue offer
    // the week's newcomers have already arrived and must be counted at once.
    EXPECT_EQ(c.m().currPeopleNum(), lvl.addPeopleArr[0] + lvl.addPeopleArr[1]);
    ASSERT_TRUE(c.RunUntil([&] { return c.offer.shown(); }));
    EXPECT_EQ(c.offer.info().fromCard, &ItemCfg(STATUE));
}

// A run stored while its cards are dealt and act is the run as the draw found it: the continue
// draws again and the round yields in full, as if it had never been left. (Written mid-deal, the
// record held the draw counted and the eater's work done, but none of the round's food.)
TEST(LevelRunTest, StoredBetweenDrawAndSettleContinuesFromBeforeTheDraw) {
    const std::vector<int> deck{PLAIN, EATER, PLAIN, 1, 1, 1, 1, 1, 1};
    int uninterrupted = 0;
    {
        Game u(1);
        tc::Install();
        u.Start(1);
        // The eater stands between the two plain cards and clears both. This undisturbed round
        // gives the stock that the interrupted one must match.
        u.DeckInOrder(deck);
        ASSERT_TRUE(u.DrawToSettle());
        ASSERT_TRUE(u.SettleToSumEnd());
        uninterrupted = u.stock();
        ASSERT_GT(uninterrupted, 0);
    }
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        tc::Install();
        r.Start(1);
        r.DeckInOrder(deck);
        r.screen->drawClk();
        // Stops 2.11 s after the press: the draw is counted and the eater has acted, but the round
        // is not settled.
        r.Advance(0.7 + 1.4 + 0.01);
        ASSERT_EQ(deckCount(r, PLAIN), 0);  // the eater has cleared both
        r.sd().Save();                      // the app goes to the background
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    EXPECT_TRUE(c.screen->drawBtnInteractable());
    EXPECT_EQ(c.m().currDrawNum(), 0);
    EXPECT_EQ(c.stock(), 0);
    // The live game had lost both plain cards when it saved, so finding them again shows that the
    // record describes the time before the draw.
    EXPECT_EQ(deckCount(c, PLAIN), 2);
    EXPECT_TRUE(c.sd().clearedCrds.empty());
    EXPECT_FALSE(c.offer.shown());
    c.DeckInOrder(deck);  // the same deal again
    ASSERT_TRUE(c.DrawToSettle());
    ASSERT_TRUE(c.SettleToSumEnd());
    EXPECT_EQ(c.stock(), uninterrupted);
    EXPECT_EQ(c.m().currDrawNum(), 1);
}

TEST(LevelRunTest, PendingYieldsAreStoredButNotCountedTwice) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        ASSERT_TRUE(drawToSettleWithTenInStock(r));
        // The app goes to the background and comes back before the settle.
        r.sd().Save();
        r.sd().Save();
        // Saving adds the pending 4 to the record but leaves the live stock alone. Were the live
        // stock changed, the two saves and the settle would pay the same food again and give more
        // than 14.
        EXPECT_EQ(r.stock(), 10);
        ASSERT_TRUE(r.SettleToSumEnd());
        EXPECT_EQ(r.stock(), 14);
        r.sd().Save();
        EXPECT_EQ(r.sd().curStockNum, 14);
    }
    {
        // The record written before the settle holds the pending yields once.
        Game probe(9, store);
        // The constructor loads the record, so the stored stock can be read without continuing the
        // run.
        EXPECT_EQ(probe.sd().curStockNum, 14);
    }
}

TEST(LevelRunTest, PendingYieldsResumeAfterTheSettle) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        ASSERT_TRUE(drawToSettleWithTenInStock(r));
        r.sd().Save();
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    // The record already holds 10 + 4, and the round counts as settled.
    EXPECT_EQ(c.stock(), 14);
    EXPECT_FALSE(c.screen->drawBtnInteractable());
    ASSERT_TRUE(c.RunUntil([&] { return c.offer.shown(); }));
    EXPECT_EQ(c.offer.info().type, AddCardType::Food);
    // Read again at the offer, since a settle repeated on the way there would have paid the 4 a
    // second time.
    EXPECT_EQ(c.stock(), 14);
}

TEST(LevelRunTest, StoredDuringTheCollectionKeepsWhatHadArrived) {
    std::string duringCollection;
    {
        Game r(1);
        ASSERT_TRUE(drawToSettleWithTenInStock(r));
        r.screen->settleClk();
        r.Advance(0.5);  // the yields have reached the round total, not yet the stock
        ASSERT_EQ(r.m().currRoundNum(), 4);
        r.sd().Save();
        // Copied here because the later save of this game overwrites the entry.
        duringCollection = r.store->Get("save");
        EXPECT_EQ(r.stock(), 10);
        ASSERT_TRUE(r.RunUntil([&] { return r.offer.shown(); }));
        EXPECT_EQ(r.stock(), 14);
        r.sd().Save();
        EXPECT_EQ(r.sd().curStockNum, 14);  // the round total is not added again after sumEnd
    }
    auto store = std::make_shared<tv::MemorySaveStore>();
    store->Put("save", duringCollection);
    Game c(2, store);
    tc::Install();
    // Stock 10 and round total 4 were joined in the record. Reading it before Continue separates
    // what was stored from what continuing does.
    EXPECT_EQ(c.sd().curStockNum, 14);
    c.Continue();
    ASSERT_TRUE(c.RunUntil([&] { return c.offer.shown(); }));
    EXPECT_EQ(c.stock(), 14);
}

TEST(LevelRunTest, LeavingARunKeepsItsClearedCards) {
    Game r;
    tc::Install();
    r.Start(1);
    // The eater clears the plain card before it and gains a lasting bonus of 1.
    r.DeckInOrder({PLAIN, EATER, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(r.DrawToSettle());
    ASSERT_EQ(r.m().clearedCrds(), std::vector<int>{PLAIN});
    r.m().CachQuit();
    EXPECT_EQ(r.sd().clearedCrds, std::vector<int>{PLAIN});
    // Unlike a failed or finished run, a run that is left keeps its level number, so it can be
    // continued.
    EXPECT_EQ(r.sd().curLvlNum, 1);
    EXPECT_TRUE(r.m().currOwnedCards().empty());
    // A timer left behind would fire into the next run on the same clock.
    EXPECT_EQ(tv::GameClock::Ins().PendingCount(), 0u);
    r.Continue();
    EXPECT_EQ(r.m().clearedCrds(), std::vector<int>{PLAIN});
    // With the plain card gone the eater has moved to index 0, and its bonus came back with it.
    EXPECT_EQ(r.m().currOwnedCards()[0]->foreverAdd(), 1);
}

TEST(LevelRunTest, SpeedSurvivesFromRunToRun) {
    Game r;
    r.Start(1);
    r.m().SpeedUpTurnOn(true);
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 4.0f);
    r.m().CachQuit();
    // Leaving sets the clock back to normal speed, while the chosen speed is remembered and
    // applied when the next run starts.
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 1.0f);
    r.m().ClearLvl();
    r.Start(1);
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 4.0f);
}

TEST(LevelRunTest, AddFoodItemPaysEveryThirdDrawAndKeepsItsCount) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        // With five draws the three needed here fit into one week, with no meal between them to
        // change the stock.
        r.sd().curWeekNum = 4;  // five draws this week
        r.m().AddCard(ItemCfg(ADD_FOOD));
        r.m().AddCard(ItemCfg(ADD_FOOD));
        ItemModelObj* it = r.m().findSameItem(ADD_FOOD);
        EXPECT_EQ(it->pileUpNum(), 2);
        // A deck of empty cards yields nothing, so a change in stock comes from the item alone.
        r.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(r.DrawToSettle());
        EXPECT_EQ(it->roundNum(), 1);
        EXPECT_EQ(it->totalAddFood(), 0);
        ASSERT_TRUE(r.SettleToSumEnd());
        ASSERT_TRUE(skipOffer(r));
        r.sd().Save();
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    ItemModelObj* it = c.m().findSameItem(ADD_FOOD);
    ASSERT_NE(it, nullptr);
    // The count goes on from the stored 1. Starting again at 0 would move the payment to a later
    // draw than the one checked below.
    EXPECT_EQ(it->roundNum(), 1);
    EXPECT_EQ(it->pileUpNum(), 2);
    c.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(c.DrawToSettle());
    EXPECT_EQ(it->roundNum(), 2);
    ASSERT_TRUE(c.SettleToSumEnd());
    ASSERT_TRUE(skipOffer(c));
    ASSERT_TRUE(c.screen->drawBtnInteractable());
    const int before = c.stock();
    ASSERT_TRUE(c.DrawToSettle());
    EXPECT_EQ(it->roundNum(), 3);
    // The two piled items pay together on the third draw, 4 each.
    EXPECT_EQ(it->totalAddFood(), 8);
    ASSERT_TRUE(c.SettleToSumEnd());
    EXPECT_EQ(c.stock(), before + 8);
}

TEST(LevelRunTest, BarrelCutsEveryDrawAndPoursAtOnce) {
    Game r;
    tc::Install();
    r.Start(TEST_LEVEL);
    r.m().AddCard(ItemCfg(BARREL));
    r.m().AddCard(ItemCfg(BARREL));
    r.m().currStockNum(100);
    ItemModelObj* first = r.m().itemCards()[0];
    for (int round = 0; round < 3; ++round) {
        r.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(r.DrawToSettle()) << round;
        EXPECT_EQ(first->totalAddFood(), -1);
        const int before = r.stock();
        ASSERT_TRUE(r.SettleToSumEnd());
        // Both barrels cut 1 at this draw, and the empty cards add nothing to hide it.
        EXPECT_EQ(r.stock(), before - 2);
        ASSERT_TRUE(skipOffer(r) || r.dialogs.eatPanelOpen);
        // The week's last draw leads to the meal panel instead of an open draw button, which ends
        // the loop before its third round.
        if (!r.screen->drawBtnInteractable()) break;
    }
    // Two draws were played, with a cut of 1 for this barrel at each.
    EXPECT_EQ(first->totalCutFood(), 2);
    const int before = r.stock();
    r.dialogs.autoEat = false;
    ASSERT_TRUE(r.screen->PourBarrel(first));
    // Pouring pays 3 for each food cut, 2 * 3 = 6, straight into the stock and without a settle.
    EXPECT_EQ(r.stock(), before + 2 * 3);
    // Just the poured barrel leaves the row; the other one stays with its own count.
    EXPECT_EQ(r.m().itemCards().size(), 1u);
    EXPECT_TRUE(hasNotice(r, "食物+6"));
}

TEST(LevelRunTest, ACutFromAnEmptyStockTakesNothing) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        r.m().AddCard(ItemCfg(BARREL));
        r.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(r.DrawToSettle());
        ASSERT_EQ(r.stock(), 0);
        r.sd().Save();  // stored with the pending cut
        ASSERT_TRUE(r.SettleToSumEnd());
        // The cut of 1 stops at zero instead of giving -1.
        EXPECT_EQ(r.stock(), 0);
        // The barrel counts its cut even though the stock had nothing to give.
        EXPECT_EQ(r.m().itemCards()[0]->totalCutFood(), 1);
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    // The record was written with the cut still pending, so joining the two while saving has to
    // stop at zero as well.
    EXPECT_EQ(c.stock(), 0);
}

TEST(LevelRunTest, PickleRipensOnTheFourthAndPaysAtTheNextSettle) {
    Game r;
    tc::Install();
    r.Start(TEST_LEVEL);
    r.m().AddCard(ItemCfg(PICKLE));
    ItemModelObj* p = r.m().findSameItem(PICKLE);
    // Each pickle adds a quarter: three give 0.75, and the fourth reaches 1.0 and ripens the pile.
    EXPECT_DOUBLE_EQ(p->picklePer(), 0.25);
    r.m().AddCard(ItemCfg(PICKLE));
    r.m().AddCard(ItemCfg(PICKLE));
    EXPECT_DOUBLE_EQ(p->picklePer(), 0.75);
    EXPECT_FALSE(p->willBeCleard());
    r.m().AddCard(ItemCfg(PICKLE));
    EXPECT_EQ(p->picklePer(), 1.0);
    EXPECT_TRUE(p->willBeCleard());
    EXPECT_EQ(p->totalAddFood(), 10);
    // Ripened outside a round: it does not open the settle by itself.
    ASSERT_TRUE(r.RunUntil([] { return false; }, 5) == false);
    EXPECT_FALSE(r.screen->settleBtnShown());
    EXPECT_TRUE(r.screen->drawBtnInteractable());
    r.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(r.DrawToSettle());
    const int before = r.stock();
    r.screen->settleClk();
    // The pickle leaves the row during the collection, before the next offer appears.
    ASSERT_TRUE(r.RunUntil([&] { return r.m().itemCards().empty(); }));
    ASSERT_TRUE(r.RunUntil([&] { return r.offer.shown(); }));
    EXPECT_EQ(r.stock(), before + 10);
}

TEST(LevelRunTest, ARipePickleIsStoredOnce) {
    // Ripened in the week's item offer: the stored stock holds its food, the stored row no pickle.
    std::string text;
    {
        Game r;
        tc::Install();
        r.Start(TEST_LEVEL);
        r.sd().drawBtnOpen(false);
        r.m().currStockNum(5);
        for (int i = 0; i < 4; ++i) r.m().AddCard(ItemCfg(PICKLE));
        r.sd().Save();
        text = r.store->Get("save");
        EXPECT_EQ(r.stock(), 5);
    }
    {
        auto store = std::make_shared<tv::MemorySaveStore>();
        store->Put("save", text);
        Game c(2, store);
        tc::Install();
        // The stored 15 is the 5 in stock plus 10 from the ripe pickle, while the live stock
        // checked above stays at 5.
        EXPECT_EQ(c.sd().curStockNum, 15);
        EXPECT_TRUE(c.sd().curItmCrd.empty());
    }
    // Ripened during a deal (stored with the draw open): it still pays after the continue.
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        for (int i = 0; i < 4; ++i) r.m().AddCard(ItemCfg(PICKLE));
        r.sd().Save();
    }
    Game c(3, store);
    tc::Install();
    c.Continue();
    ItemModelObj* p = c.m().findSameItem(PICKLE);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->willBeCleard());
    // With the draw button open the pickle is stored as an item with its food still unpaid, so the
    // next settle can pay it.
    EXPECT_EQ(p->totalAddFood(), 10);
}

TEST(LevelRunTest, APaidPickleStoredBeforeItLeavesTheRowIsNotPaidAgain) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    int stored = 0;
    {
        Game r(1, store);
        tc::Install();
        r.Start(TEST_LEVEL);
        for (int i = 0; i < 4; ++i) r.m().AddCard(ItemCfg(PICKLE));
        ItemModelObj* p = r.m().findSameItem(PICKLE);
        r.DeckInOrder({1, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(r.DrawToSettle());
        const int before = r.stock();
        r.screen->settleClk();
        // Its food has reached the round total; it leaves the row one frame later.
        ASSERT_TRUE(r.RunUntil([&] { return p->totalAddFood() == 0; }));
        ASSERT_EQ(r.m().findSameItem(PICKLE), p);
        r.sd().Save();
        stored = r.sd().curStockNum;
        // The 10 has left the pickle but not yet reached the live stock; the record gets it from
        // the round total.
        EXPECT_EQ(stored, before + 10);
        // A pickle stored here would come back ripe and pay another 10 after the continue.
        EXPECT_TRUE(r.sd().curItmCrd.empty());
    }
    Game c(2, store);
    tc::Install();
    c.Continue();
    EXPECT_EQ(c.m().findSameItem(PICKLE), nullptr);
    EXPECT_EQ(c.stock(), stored);
}

TEST(LevelRunTest, PickleOfTwentyNeverRipens) {
    Game r;
    tc::Install();
    r.Start(1);
    for (int i = 0; i < 5; ++i) r.m().AddCard(ItemCfg(PICKLE20));
    ItemModelObj* p = r.m().findSameItem(PICKLE20);
    // Five of these come within a millionth of 1.0 without being equal to it, and that does not
    // count as ripe. Rounding the value or comparing with a tolerance would change this rule.
    EXPECT_NE(p->picklePer(), 1.0);
    EXPECT_NEAR(p->picklePer(), 1.0, 1e-6);
    EXPECT_FALSE(p->willBeCleard());
}

TEST(LevelRunTest, PrayingAtAStatue) {
    Game r;
    tc::Install();
    r.Start(1);
    r.m().AddCard(ItemCfg(STATUE));
    r.m().AddCard(ItemCfg(STATUE));
    ItemModelObj* s = r.m().findSameItem(STATUE);
    ASSERT_TRUE(r.screen->PrayAtStatue(s));
    // Two statues were piled up and a prayer uses one.
    EXPECT_EQ(s->pileUpNum(), 1);
    ASSERT_TRUE(r.offer.shown());
    EXPECT_EQ(r.offer.info().fromCard, &ItemCfg(STATUE));
    // No item can be used while the offer is pending.
    EXPECT_FALSE(r.screen->PrayAtStatue(s));
    // One prayer grants three picks in a row, each with an offer of its own; the offer closes
    // after the third.
    for (int pick = 0; pick < 3; ++pick) {
        ASSERT_TRUE(r.offer.shown()) << pick;
        ASSERT_TRUE(r.offer.Act(OfferAction::TakeAt(0)));
    }
    EXPECT_FALSE(r.offer.shown());
    EXPECT_TRUE(r.screen->drawBtnInteractable());
    // Praying and picking cost no draw.
    EXPECT_EQ(r.m().currDrawNum(), 0);
    ASSERT_TRUE(r.screen->PrayAtStatue(s));
    // The last statue is used up, so the item is gone from the row. Look it up again rather than
    // go on using s.
    EXPECT_EQ(r.m().findSameItem(STATUE), nullptr);
}

TEST(LevelRunTest, AnOnlyItemHeldCannotBeTaken) {
    Game r;
    tc::Install();
    r.Start(1);
    // Asked before and after taking it, so that the refusal is shown to come from holding the item
    // and not from its table row.
    EXPECT_TRUE(r.offer.rules().CanTake(ItemCfg(ONLY)));
    r.m().AddCard(ItemCfg(ONLY));
    EXPECT_FALSE(r.offer.rules().CanTake(ItemCfg(ONLY)));
}

TEST(LevelRunTest, DrawIsRefusedWhileAnOfferIsSlidAway) {
    Game r;
    r.Start(1);
    // Shows the button alone, with no real offer behind it; that is enough for the draw to be
    // refused with a notice and not counted.
    r.screen->ShowOfferBtn(true);
    r.screen->drawClk();
    EXPECT_EQ(r.m().currDrawNum(), 0);
    EXPECT_TRUE(hasNotice(r, "请先选择卡牌"));
    r.screen->ShowOfferBtn(false);
}

TEST(LevelRunTest, ARipePicklesTipLandingInTheNextRoundDoesNotOpenTheSettleEarly) {
    Game r;
    tc::Install();
    r.Start(TEST_LEVEL);
    // The week has draws left after this one, so the round is not followed by a meal that would
    // change the stock.
    r.sd().curWeekNum = 4;
    for (int i = 0; i < 4; ++i) r.m().AddCard(ItemCfg(PICKLE));
    ASSERT_TRUE(r.m().findSameItem(PICKLE)->willBeCleard());
    // Drawn at once: the pickle's tip (0.7 s shake, 0.4 s rise) reports during the deal.
    r.DeckInOrder({PLAIN, PLAIN, 1, 1, 1, 1, 1, 1, 1});
    const int before = r.stock();
    r.screen->drawClk();
    // The first moment the settle button appears is what matters. If the pickle's tip counted as
    // one of the round's animations, the button could show before the cards had acted.
    ASSERT_TRUE(r.RunUntil([&] { return r.screen->settleBtnShown(); }));
    EXPECT_EQ(r.screen->aniIsPlayingNum(), 0);
    // Both plain cards must already hold their yield when the settle opens.
    EXPECT_EQ(r.at(1)->totalAddFood(), 2);
    EXPECT_EQ(r.at(2)->totalAddFood(), 2);
    ASSERT_TRUE(r.SettleToSumEnd());
    // The ripe pickle pays 10 and the two plain cards 2 each, all in the same settle.
    EXPECT_EQ(r.stock(), before + 10 + 4);
    EXPECT_EQ(r.m().findSameItem(PICKLE), nullptr);
}
