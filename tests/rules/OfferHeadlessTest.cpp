/*
 * Plays level 1 on headless views and answers its food offers through a policy callback, or by
 * hand with Act. The fixture wires screen, offer panel and dialogs together; ToOffer plays one
 * round up to the pending offer, and RunUntil then lets the clock deliver the answer. The tests
 * read the outcome from the save record, the deck and the buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/ThreadState.h"
#include "rules/offers/HeadlessAddCardPanel.h"

namespace {

// A level run whose food offers are answered by a policy.
class OfferHeadlessTest : public ::testing::Test {
  protected:
    // The order matters: the thread's state is reset before anything is set on it, and the panel
    // exists before the screen that is built on it. Both are attached back to the screen before
    // OnEnter starts the level.
    void SetUp() override {
        ResetThreadState(5);
        RunNotice::sink(&dialogs);
        tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
        TheUtils::Init();
        GameData<SaveData>::Ins().OnCreateData();
        offer = std::make_unique<HeadlessAddCardPanel>();
        screen = std::make_unique<HeadlessLevelScreen>(*offer, dialogs);
        dialogs.Attach(*screen);
        offer->Attach(*screen);
        LevelScreenLogic::ins(screen.get());
        GameData<SaveData>::Ins().curLvlNum = 1;
        screen->OnEnter(false);
    }
    void TearDown() override {
        // The screen goes before the thread's state is reset, and before the panel and dialogs it
        // was built with.
        screen.reset();
        ResetThreadState();
    }
    // Steps from one due timer to the next until the condition holds. It gives up when nothing is
    // due or after 100000 steps, and the result is the condition's value at that point.
    bool RunUntil(const std::function<bool()>& pred) {
        for (int i = 0; i < 100000 && !pred(); ++i)
            if (!tv::GameClock::Ins().AdvanceToNextDue()) break;
        return pred();
    }
    // Draw, play the round and settle: the food offer opens.
    void ToOffer() {
        ASSERT_TRUE(RunUntil([&] { return screen->drawBtnInteractable(); }));
        screen->drawClk();
        ASSERT_TRUE(RunUntil([&] { return screen->settleBtnInteractable(); }));
        screen->settleClk();
        ASSERT_TRUE(RunUntil([&] { return offer->rules().pending(); }));
    }
    int DeckCount(int id) {
        const auto& deck = screen->lvlMdl().currOwnedCards();
        return static_cast<int>(std::count_if(
            deck.begin(), deck.end(), [id](const FoodModelObj* f) { return f->id() == id; }));
    }
    SaveData& sd() { return GameData<SaveData>::Ins(); }

    tv::LogCapture log;
    HeadlessDialogs dialogs;
    std::unique_ptr<HeadlessAddCardPanel> offer;
    std::unique_ptr<HeadlessLevelScreen> screen;
};

TEST_F(OfferHeadlessTest, ThePolicyTakesACardAndTheNextDrawOpens) {
    int asked = 0;
    int taken = 0;
    offer->policy([&](const OfferInfo& info) {
        ++asked;
        EXPECT_EQ(info.type, AddCardType::Food);
        EXPECT_EQ(info.cards.size(), 3u);
        EXPECT_EQ(info.refreshNum, 3);
        EXPECT_EQ(info.fromCard, nullptr);
        // Index 2 is the last of the three cards; its id is kept to find the card in the deck
        // afterwards.
        taken = info.cards[2]->idCfg();
        return OfferAction::TakeAt(2);
    });
    ToOffer();
    EXPECT_EQ(asked, 0);  // asked on the clock, not inside the rules' step
    ASSERT_TRUE(RunUntil([&] { return !offer->rules().pending(); }));
    EXPECT_EQ(asked, 1);
    // Copies held before the offer are not counted, so this shows only that the card is present.
    EXPECT_GE(DeckCount(taken), 1);
    EXPECT_TRUE(sd().curAddCrd.empty());
    EXPECT_FALSE(screen->offerBtnShown());
    EXPECT_TRUE(RunUntil([&] { return screen->drawBtnInteractable(); }));
}

TEST_F(OfferHeadlessTest, RefreshThenSkip) {
    int asked = 0;
    offer->policy([&](const OfferInfo&) {
        // The first answer refreshes and the second skips, so the policy must be asked again for
        // the new three cards.
        return ++asked == 1 ? OfferAction::RefreshIt() : OfferAction::SkipIt();
    });
    ToOffer();
    // Counted while the offer is already open but not yet answered, so the comparison below covers
    // the skip alone.
    const int decks = static_cast<int>(screen->lvlMdl().currOwnedCards().size());
    ASSERT_TRUE(RunUntil([&] { return !offer->rules().pending(); }));
    EXPECT_EQ(asked, 2);
    // The run starts with 3 refreshes and one was spent.
    EXPECT_EQ(sd().refreshNum, 2);
    EXPECT_EQ(offer->offersShown(), 2);
    EXPECT_EQ(static_cast<int>(screen->lvlMdl().currOwnedCards().size()), decks);
}

TEST_F(OfferHeadlessTest, RefusedActionsSkipTheOffer) {
    // Set before the offer opens, so that the policy's refresh is bound to be refused.
    sd().refreshNum = 0;
    std::vector<OfferAction::Kind> kinds;
    offer->policy([&](const OfferInfo&) {
        kinds.push_back(OfferAction::Refresh);
        return OfferAction::RefreshIt();  // no refreshes left: refused
    });
    ToOffer();
    ASSERT_TRUE(RunUntil([&] { return !offer->rules().pending(); }));
    // One call shows that a refused action closes the offer. Asking again would get the same
    // refused answer without end.
    EXPECT_EQ(kinds.size(), 1u);
    EXPECT_EQ(dialogs.notices.back(), "刷新次数不足");
    EXPECT_TRUE(RunUntil([&] { return screen->drawBtnInteractable(); }));

    // Using an item by hand is refused while an offer is pending.
    offer->policy([&](const OfferInfo&) {
        OfferAction a;
        a.kind = OfferAction::UseItem;
        return a;
    });
    ToOffer();
    ASSERT_TRUE(RunUntil([&] { return !offer->rules().pending(); }));
}

TEST_F(OfferHeadlessTest, AnAdGrantsRefreshesAndTheSameOfferIsAskedAgain) {
    sd().refreshNum = 0;
    int ads = 0;
    offer->adPlayer([&](const std::function<void()>& reward) {
        ++ads;
        reward();
        return true;
    });
    std::vector<int> refreshSeen;
    offer->policy([&](const OfferInfo& info) {
        refreshSeen.push_back(info.refreshNum);
        if (info.refreshNum == 0) {
            OfferAction a;
            a.kind = OfferAction::Ad;
            return a;
        }
        return OfferAction::TakeAt(0);
    });
    ToOffer();
    ASSERT_TRUE(RunUntil([&] { return !offer->rules().pending(); }));
    EXPECT_EQ(ads, 1);
    // The first question sees 0 refreshes and answers with the ad; the second sees the 4 granted
    // and takes a card, which spends none.
    EXPECT_EQ(refreshSeen, (std::vector<int>{0, 4}));
    EXPECT_EQ(sd().refreshNum, 4);
}

TEST_F(OfferHeadlessTest, ByHandWithoutAPolicy) {
    ToOffer();
    // The condition never holds, so this runs the clock until nothing is due.
    RunUntil([] { return false; });  // nothing answers: the offer stays
    EXPECT_TRUE(offer->rules().pending());
    // Three cards have the indexes 0 to 2, so 3 is refused and the offer stays open for the next
    // call.
    EXPECT_FALSE(offer->Act(OfferAction::TakeAt(3)));
    EXPECT_TRUE(offer->Act(OfferAction::TakeAt(0)));
    EXPECT_FALSE(offer->rules().pending());
    EXPECT_FALSE(offer->Act(OfferAction::SkipIt()));  // nothing pending
}

}  // namespace
