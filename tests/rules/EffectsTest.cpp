// Food card effects and special items on boards laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"

using namespace rulestest;
using namespace tc;

namespace {

// Deals known cards to known positions, lets the draw settle, and checks what the effects did to
// multipliers, yields, target lists, the deck and the cleared cards. Most cases are rows of one
// table, which Play runs one by one, each in a Game of its own. The later tests drive Game
// directly, because they look at a moment inside an animation, a stored run, several draws, or the
// order of the picks. The usual order is to construct Game, install the test cards, start, add
// items, set the deck and then draw.
int countIn(const std::vector<FoodModelObj*>& deck, int id) {
    return static_cast<int>(std::count_if(deck.begin(), deck.end(),
                                          [id](const FoodModelObj* f) { return f->id() == id; }));
}
// The deck is a list of card objects but the cleared cards are plain ids, so the checks need both
// overloads.
int countIn(const std::vector<int>& v, int id) {
    return static_cast<int>(std::count(v.begin(), v.end(), id));
}

// One row of the table. cards needs nine entries, since Play reads an entry for each position;
// items may be empty. check runs only once the draw has settled and the deal has been confirmed.
struct Board {
    std::string name;
    std::vector<int> cards;  // positions 1..9
    std::vector<int> items;
    std::function<void(Game&)> check;
};

// The seed is the same for each board, so a row that involves chance does not depend on its place
// in the table. The trace puts the board's name into failures raised inside check, whose lines
// alone would not tell which row was running.
void Play(const Board& b) {
    SCOPED_TRACE(b.name);
    Game r(11);
    tc::Install();
    r.Start(1);
    for (int it : b.items) r.m().creatNewItem(it);
    r.DeckInOrder(b.cards);
    ASSERT_TRUE(r.DrawToSettle());
    // Confirms the deal before any effect is judged: entry p - 1 must lie at position p. Otherwise
    // a wrong deal would show up as a puzzling effect failure.
    for (int p = 1; p <= 9; ++p) ASSERT_EQ(r.at(p)->id(), b.cards[p - 1]);
    b.check(r);
}

}  // namespace

TEST(EffectsTest, TableOfBoards) {
    const std::vector<Board> boards = {
        {"add near: two targets of one card, one target of two cards",
         {ADD_NEAR, PLAIN, PLAIN, PLAIN, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             // Positions run row by row, so the neighbours of 1 are 2 and 4. Each goes from 1 to 1
             // + 2 = 3, while 3 is out of reach and stays at 1.
             EXPECT_EQ(r.at(2)->multiNum(), 3);
             EXPECT_EQ(r.at(4)->multiNum(), 3);
             EXPECT_EQ(r.at(3)->multiNum(), 1);
             // A PLAIN card is worth 2, so a multiplier of 3 gives 3 * 2 = 6.
             EXPECT_EQ(r.at(2)->totalAddFood(), 6);
             EXPECT_EQ(r.at(1)->targetList().size(), 2u);
         }},
        {"add near twice on one target",
         {ADD_NEAR, PLAIN, ADD_NEAR, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) { EXPECT_EQ(r.at(2)->totalAddFood(), 5 * 2); }},
        {"hand map: every other position is a neighbour, in order",
         {PLAIN, PLAIN, PLAIN, PLAIN, ADD_NEAR, PLAIN, PLAIN, PLAIN, PLAIN},
         {HAND_MAP},
         [](Game& r) {
             // Positions are collected in list order, so the comparison checks the order of the
             // targets as well as the set. The card's own position, 5, must be absent.
             std::vector<int> pos;
             for (auto* t : r.at(5)->targetList()) pos.push_back(t->posId());
             EXPECT_EQ(pos, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
             // Corner 9 does not touch 5 on the grid; it gets its 1 + 2 only through the item.
             EXPECT_EQ(r.at(9)->multiNum(), 3);
         }},
        {"fishMan with the fishing net gives 2 more",
         {FISHMAN, PLAIN, 1, 1, 1, 1, 1, 1, 1},
         {NET},
         [](Game& r) { EXPECT_EQ(r.at(2)->multiNum(), 1 + 1 + 2); }},
        {"fishMan without the net",
         {FISHMAN, PLAIN, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) { EXPECT_EQ(r.at(2)->multiNum(), 2); }},
        {"eater: two prey cleared, foreverAdd 2, prey still yield",
         {PLAIN, EATER, PLAIN, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             // One is added for each prey eaten, here those at 1 and 3.
             EXPECT_EQ(r.at(2)->foreverAdd(), 2);
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_TRUE(r.at(3)->willBeCleard());
             // A cleared card moves from the deck to the cleared ids, so both lists are checked; a
             // card in both or in neither would be an error.
             EXPECT_EQ(countIn(r.m().clearedCrds(), PLAIN), 2);
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 0);
             // Two cards have left, yet the deck must still have enough for nine positions.
             EXPECT_GE(r.m().currOwnedCards().size(), 9u);
             // Being cleared does not cancel the prey's yield for this draw: it still gives its 2.
             // The eater gives its base 1 plus the 2 it has just gained.
             EXPECT_EQ(r.at(1)->totalAddFood(), 2);
             EXPECT_EQ(r.at(2)->totalAddFood(), 1 + 2);
         }},
        {"two eaters, one prey: the first takes it",
         {EATER, PLAIN, EATER, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             // The prey at 2 touches both eaters. Only the one at the lower position grows, and
             // the prey is listed as cleared once, not twice.
             EXPECT_EQ(r.at(1)->foreverAdd(), 1);
             EXPECT_EQ(r.at(3)->foreverAdd(), 0);
             EXPECT_EQ(countIn(r.m().clearedCrds(), PLAIN), 1);
         }},
        {"chick house: eater x+2",
         {PLAIN, EATER, 1, 1, 1, 1, 1, 1, 1},
         {CHICK},
         [](Game& r) { EXPECT_EQ(r.at(2)->multiNum(), 3); }},
        {"eaten BeClearAdd puts two new cards into the deck",
         {BE_CLEAR_ADD, EATER, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 2);
             // For this card the target list holds the cards it added, not neighbours on the
             // board.
             EXPECT_EQ(r.at(1)->targetList().size(), 2u);
             EXPECT_EQ(countIn(r.m().currOwnedCards(), BE_CLEAR_ADD), 0);
         }},
        {"an eaten BeClearAdd with nothing to add still reports its end",
         {BE_CLEAR_NONE, EATER, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_TRUE(r.at(1)->targetList().empty());
             // With no card to fly there is no landing to end the effect, so the count of running
             // animations must come back to zero by another way.
             EXPECT_EQ(r.screen->aniIsPlayingNum(), 0);
         }},
        {"five cards out of one house fly out and the card reports",
         {HOUSE5, 1, 1, 1, 1, 1, 1, 1, 1},
         {LOCK_PICK},
         [](Game& r) {
             EXPECT_EQ(r.at(1)->targetList().size(), 5u);
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 5);
             // The card reports when its first card has flown; the last lands 0.8 s later.
             r.Advance(1.0);
             // Nine views are one for each position, so the five used for the flying cards have
             // been given back.
             EXPECT_EQ(r.screen->foodViewsInUse(), 9);
         }},
        {"clear near add: cleared target yields base plus its own effNum",
         {DIG, PREY_BONUS, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(2)->willBeCleard());
             // The multiplier stays at 1, which shows that the bonus is added to the base and not
             // multiplied: 1 + 3 = 4. With the matching tool, in the boards below, x+2 makes it 3
             // * (1 + 3) = 12.
             EXPECT_EQ(r.at(2)->multiNum(), 1);
             EXPECT_EQ(r.at(2)->totalAddFood(), 1 + 3);
         }},
        {"dig with the pickaxe: x+2",
         {DIG, PREY_BONUS, 1, 1, 1, 1, 1, 1, 1},
         {PICKAXE},
         [](Game& r) { EXPECT_EQ(r.at(2)->totalAddFood(), 3 * (1 + 3)); }},
        {"monkey with the whip: x+2",
         {MONKEY, PREY_BONUS, 1, 1, 1, 1, 1, 1, 1},
         {WHIP},
         [](Game& r) { EXPECT_EQ(r.at(2)->totalAddFood(), 3 * (1 + 3)); }},
        {"monkey with the pickaxe only: no bonus",
         {MONKEY, PREY_BONUS, 1, 1, 1, 1, 1, 1, 1},
         {PICKAXE},
         [](Game& r) { EXPECT_EQ(r.at(2)->totalAddFood(), 1 + 3); }},
        {"hunter with the gun sight: x+2",
         {HUNTER, PREY_BONUS, 1, 1, 1, 1, 1, 1, 1},
         {GUN},
         [](Game& r) { EXPECT_EQ(r.at(2)->totalAddFood(), 3 * (1 + 3)); }},
        {"clear self by chance adds its card",
         {PROB, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 1);
             EXPECT_EQ(countIn(r.m().clearedCrds(), PROB), 1);
         }},
        {"random food",
         {RNDM, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) { EXPECT_EQ(r.at(1)->addNum(), 3); }},
        {"random food with dried leaves",
         {RNDM, 1, 1, 1, 1, 1, 1, 1, 1},
         {LEAVES},
         [](Game& r) { EXPECT_EQ(r.at(1)->addNum(), 7); }},
        {"recovering lamp with nothing cleared stays",
         {LAMP_RECOVER, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_FALSE(r.at(1)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), LAMP_RECOVER), 1);
         }},
        {"recovering lamp brings back what the eater cleared this round",
         {PLAIN, EATER, LAMP_RECOVER, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             // This holds only if the eater acts before the lamp looks at the cleared cards: PLAIN
             // goes from the deck to the cleared ids and back within one draw, leaving the lamp's
             // id there instead.
             EXPECT_TRUE(r.at(3)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 1);
             EXPECT_EQ(countIn(r.m().clearedCrds(), PLAIN), 0);
             EXPECT_EQ(countIn(r.m().clearedCrds(), LAMP_RECOVER), 1);
         }},
        {"food lamp",
         {LAMP_FOOD, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_EQ(r.at(1)->totalAddFood(), 4);
         }},
        {"lucky lamp",
         {LAMP_LUCKY, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 1);
         }},
        {"double lamp skips lamps and wheat, always clears itself",
         {LAMP_LUCKY, LAMP_DOUBLE, WHEAT, 1, PLAIN, 1, 1, 1, 1},
         {},
         [](Game& r) {
             // Positions 1, 3 and 5 all touch the lamp at 2, so the first two are left out because
             // of what they are, not where they lie. Only the PLAIN card at 5 goes from 1 to 2.
             EXPECT_EQ(r.at(1)->multiNum(), 1);
             EXPECT_EQ(r.at(3)->multiNum(), 1);
             EXPECT_EQ(r.at(5)->multiNum(), 2);
             EXPECT_TRUE(r.at(2)->willBeCleard());
         }},
        {"house with the lock pick: two cards, cleared",
         {HOUSE, 1, 1, 1, 1, 1, 1, 1, 1},
         {LOCK_PICK},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 2);
         }},
        {"house without the lock pick: one card, stays",
         {HOUSE, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_FALSE(r.at(1)->willBeCleard());
             EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 1);
             EXPECT_EQ(countIn(r.m().currOwnedCards(), HOUSE), 1);
         }},
        {"house whose chance never comes",
         {HOUSE_NEVER, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) { EXPECT_EQ(countIn(r.m().currOwnedCards(), PLAIN), 0); }},
        {"strawberry: cleared, its item joins the row within a second",
         {STRAWBERRY, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             EXPECT_TRUE(r.at(1)->willBeCleard());
             // The item is already there when the draw has settled, so no further Advance is
             // needed.
             ASSERT_NE(r.m().findSameItem(PLAIN_ITEM), nullptr);
         }},
        {"empty cards yield nothing",
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {},
         [](Game& r) {
             for (int p = 1; p <= 9; ++p) EXPECT_EQ(r.at(p)->totalAddFood(), 0);
         }},
        {"same contract pays for three of one id, empty cards not counted",
         {PLAIN, 1, PLAIN, 1, 1, 1, 1, PLAIN, 1},
         {SAME},
         [](Game& r) { EXPECT_EQ(r.m().findSameItem(SAME)->totalAddFood(), 5); }},
        {"same contract: nine empty cards do not count",
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {SAME},
         [](Game& r) { EXPECT_EQ(r.m().findSameItem(SAME)->totalAddFood(), 0); }},
    };
    // A fatal assertion inside Play returns only from Play, so the boards after a failing one
    // still run.
    for (const auto& b : boards) Play(b);
}

// The expected line is worked out from the angle the wand really has, so the test holds for
// whichever direction a seed gives. Twelve seeds are run to cover more than one.
TEST(EffectsTest, WandStrikesItsLineAfterItsAnimation) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Game r(seed);
        tc::Install();
        r.Start(1);
        r.DeckInOrder({PLAIN, PLAIN, PLAIN, PLAIN, WAND, PLAIN, WAND, PLAIN, PLAIN});
        // Only presses the button; DrawToSettle would run past the moment between choosing the
        // targets and striking them.
        r.screen->drawClk();
        // Effects begin 0.7 + 1.4 s after the press; the wand strikes 0.7 + 0.9 s later.
        r.Advance(0.7 + 1.4 + 0.01);
        FoodModelObj* wand = r.at(5);
        std::vector<int> expect;
        for (int p : GridCount::Ins().GetGrids(wand->RotateAngle(), 5))
            if (r.at(p)->id() != WAND) expect.push_back(p);
        std::vector<int> got;
        for (auto* t : wand->targetList()) got.push_back(t->posId());
        EXPECT_EQ(got, expect);
        // The targets are already known here but must not be changed yet: the strike comes 1.6 s
        // after the effects begin, and only 0.01 s of that has passed.
        for (int p : expect) EXPECT_EQ(r.at(p)->multiNum(), 1) << "before the strike";
        ASSERT_TRUE(r.RunUntil([&] { return r.screen->settleBtnShown(); }));
        for (int p : expect) {
            // The wand at 7 may reach the same card. Hit by one wand, a card has 1 + 2 = 3 and
            // yields 6; hit by both, it has 1 + 2 + 2 = 5 and yields 10.
            const int fromOther =
                std::count_if(r.at(7)->targetList().begin(), r.at(7)->targetList().end(),
                              [p](FoodModelObj* t) { return t->posId() == p; });
            EXPECT_EQ(r.at(p)->multiNum(), 1 + 2 + 2 * fromOther);
            EXPECT_EQ(r.at(p)->totalAddFood(), r.at(p)->multiNum() * 2);
        }
    }
}

// GetGrids gets only an angle and a position and knows nothing of the cards, so it lists bare
// positions, nearest first and without the starting one.
TEST(EffectsTest, WandAtSevenUpwards) {
    // A wand at 7 pointing up reaches 4 then 1; a wand in the line is skipped.
    const auto line = GridCount::Ins().GetGrids(GridCount::RotateAngle::Up, 7);
    EXPECT_EQ(line, (std::vector<int>{4, 1}));
}

// Follows one card through three deals, 2, 1, 0, with a save and a new Game between the first and
// the second. The two games share nothing but the store, and the inner block ends the first before
// the second is made.
TEST(EffectsTest, CountdownTurnsOnTheThirdDealAndSurvivesASave) {
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(3, store);
        tc::Install();
        r.Start(1);
        r.sd().curWeekNum = 4;  // five draws this week
        r.DeckInOrder({COUNT, 1, 1, 1, 1, 1, 1, 1, 1});
        ASSERT_TRUE(r.DrawToSettle());
        EXPECT_EQ(r.at(1)->clearCountNum(), 2);
        // Saved after the draw has settled, so the stored count is the already lowered 2.
        r.sd().Save();
    }
    // A fresh game continues the stored run: the count is kept.
    Game c(4, store);
    tc::Install();
    c.Continue();
    // The continued run opens with an offer. Skipping it takes no card, and the draw can be
    // pressed only once its button is active again.
    ASSERT_TRUE(c.RunUntil([&] { return c.offer.shown(); }));
    ASSERT_TRUE(c.offer.Act(OfferAction::SkipIt()));
    ASSERT_TRUE(c.RunUntil([&] { return c.screen->drawBtnInteractable(); }));
    ASSERT_EQ(countIn(c.m().currOwnedCards(), COUNT), 1);
    // The stored deck lists the counted card first; deal in deck order.
    ASSERT_EQ(c.m().currOwnedCards()[0]->id(), COUNT);
    // Index 0 each time takes the first card left, so position p gets the p-th card of the deck
    // and COUNT lands at 1. The pick stays set for the next draw too.
    c.m().dealPick([](int) { return 0; });
    ASSERT_TRUE(c.DrawToSettle());
    EXPECT_EQ(c.at(1)->id(), COUNT);
    // A count that had started afresh on loading would read 2 here, as after the first deal.
    EXPECT_EQ(c.at(1)->clearCountNum(), 1);
    EXPECT_FALSE(c.at(1)->willBeCleard());
    ASSERT_TRUE(c.SettleToSumEnd());
    ASSERT_TRUE(c.offer.Act(OfferAction::SkipIt()));
    ASSERT_TRUE(c.RunUntil([&] { return c.screen->drawBtnInteractable(); }));
    ASSERT_EQ(c.m().currOwnedCards()[0]->id(), COUNT);
    ASSERT_TRUE(c.DrawToSettle());
    // At 0 the card clears itself and one PLAIN takes its place in the deck.
    EXPECT_EQ(c.at(1)->clearCountNum(), 0);
    EXPECT_TRUE(c.at(1)->willBeCleard());
    EXPECT_EQ(countIn(c.m().currOwnedCards(), COUNT), 0);
    EXPECT_EQ(countIn(c.m().currOwnedCards(), PLAIN), 1);
}

TEST(EffectsTest, CountdownToNothing) {
    Game r(3);
    tc::Install();
    r.Start(1);
    r.DeckInOrder({COUNT_NONE, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(r.DrawToSettle());
    // This card's count runs out on its first deal, so a single draw is enough.
    EXPECT_EQ(r.at(1)->clearCountNum(), 0);
    EXPECT_TRUE(r.at(1)->willBeCleard());
    EXPECT_EQ(countIn(r.m().currOwnedCards(), COUNT_NONE), 0);
}

TEST(EffectsTest, RecoveringLampIgnoresItsOwnIdInTheClearedCards) {
    Game r(3);
    tc::Install();
    r.Start(1);
    // The cleared cards hold nothing but the lamp's own id, so the lamp finds nothing to recover.
    // It must then behave as with an empty list: no targets, no clearing, and the list unchanged.
    r.sd().clearedCrds = {LAMP_RECOVER, LAMP_RECOVER};
    r.DeckInOrder({LAMP_RECOVER, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(r.DrawToSettle());
    EXPECT_FALSE(r.at(1)->willBeCleard());
    EXPECT_TRUE(r.at(1)->targetList().empty());
    EXPECT_EQ(r.m().clearedCrds(), (std::vector<int>{LAMP_RECOVER, LAMP_RECOVER}));
    EXPECT_EQ(countIn(r.m().currOwnedCards(), LAMP_RECOVER), 1);
}

TEST(EffectsTest, CloverRaisesTheOfferBonusUntilTheNextDraw) {
    Game r(5);
    tc::Install();
    r.Start(1);
    r.DeckInOrder({CLOVER, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(r.DrawToSettle());
    EXPECT_FLOAT_EQ(r.offer.rules().cloverMultiNum, 0.5f);
    ASSERT_TRUE(r.SettleToSumEnd());
    ASSERT_TRUE(r.offer.shown());
    r.offer.Act(OfferAction::SkipIt());
    ASSERT_TRUE(r.RunUntil([&] { return r.screen->drawBtnInteractable(); }));
    // The new deck has no clover, so the next draw cannot raise the bonus again and hide a missing
    // reset.
    r.m().BuildDeck({1, 1, 1, 1, 1, 1, 1, 1, 1});
    r.screen->drawClk();
    // Checked with no time advanced after the press, so the reset must happen in drawClk itself
    // and not when the draw ends.
    EXPECT_FLOAT_EQ(r.offer.rules().cloverMultiNum, 0.0f);
}

namespace {
thread_local std::vector<int> g_picks;
thread_local size_t g_pickAt = 0;
// Ignores its argument and does not check the end of the list: g_picks needs an entry for each
// call, and g_pickAt must be set back to 0 before a new script.
int scriptedPick(int) {
    return g_picks[g_pickAt++];
}
}  // namespace

TEST(EffectsTest, DealTakesEachPickFromWhatIsLeftInDeckOrder) {
    Game r(13);
    tc::Install();
    r.Start(1);
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(i % 2 ? PLAIN : 1);
    r.m().BuildDeck(ids);
    // Copied before the draw, as object pointers: the ids repeat, so comparing ids could not tell
    // which of ten equal cards was dealt.
    const std::vector<FoodModelObj*> deck = r.m().currOwnedCards();
    // Each number is an index into the cards still left. From 20 cards, 5 takes deck[5], 0 takes
    // deck[0], and 17, now the last of 18, takes deck[19]. The two 3s then take different cards,
    // deck[4] and deck[6].
    g_picks = {5, 0, 17, 3, 3, 10, 0, 10, 1};
    g_pickAt = 0;
    r.m().dealPick(&scriptedPick);
    // The reference: a working copy, each picked card taken out of it.
    std::vector<FoodModelObj*> copy = deck, expect;
    for (int p : g_picks) {
        expect.push_back(copy[p]);
        // Erasing keeps the rest in deck order. Filling the gap with the last card instead would
        // make later indices mean other cards.
        copy.erase(copy.begin() + p);
    }
    ASSERT_TRUE(r.DrawToSettle());
    for (int pos = 1; pos <= 9; ++pos) EXPECT_EQ(r.at(pos), expect[pos - 1]) << pos;
}
