// The card offer screen on the level screen, driven by clicks on its objects: taking, skipping,
// refreshing (and the ad at no refreshes left), sliding away and coming back, the lock while it
// slides, one-only items, the statue series, stored offers; a whole run by clicks against the
// display-free screen; a picture of the screen.
#include "ui/AddCardPanel.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ShotFixture.h"
#include "config/CfgMgr.h"
#include "config/ICardCfg.h"
#include "config/LevelCfg.h"
#include "config/TheUtils.h"
#include "level_screen/CardViewSc.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "rules/sim/SimPolicy.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/RewardVideo.h"
#include "ui/SampleRun.h"
#include "ui/TextProQuad.h"

namespace {

// Drives the offer screen inside a loaded scene: the fixture enters a level with a seeded record,
// advances the scene in ticks of 1/60 second, clicks objects found by path, then checks both what
// they show and what SaveData and the level model hold. A later test plays the same seeds first
// through the display-free screen and then by clicks, and compares them round by round. Both runs
// share the game clock and the save record, so each starts from this reset and the first must be
// finished before the second begins. The last test draws the panel and inspects its layout and
// pixels.
void FreshRecord(uint64_t seed, int lvl) {
    tv::GameClock::Ins().Reset();
    // The level's cards unlocked, as the level entry does.
    sample::RunRecord(lvl, seed).passedLvlNum = lvl - 1;
}

// Deck order, repeated cards and empty cards are all kept, so comparing two of these lists also
// notices a card that merely changed its place.
std::vector<int> DeckIds(const LevelModel& m) {
    std::vector<int> out;
    for (const FoodModelObj* f : m.currOwnedCards()) out.push_back(f->cfg()->idCfg());
    return out;
}

// The deck's cards other than the empty ones, sorted (a taken card may replace an empty one).
std::vector<int> Kept(const LevelModel& m) {
    std::vector<int> out;
    for (int id : DeckIds(m))
        if (id != TheUtils::EMPTY_CRD_ID) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

// An unknown id throws from at(), so a card missing from the tables ends the test there instead of
// passing on a null.
const ICardCfg& Item(int id) {
    return CfgMgr::Ins().itemCardCfgObjs.at(id);
}

class AddCardPanelTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        // The food tables are static and outlive a test, so they are built by the first test that
        // finds them empty and reused afterwards.
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        ASSERT_TRUE(LoadScene());
        // Hooks and the ad service are cleared before the offer screen registers, so each test
        // starts with that one registration and with no ads. A test that wants ads installs its
        // own service later.
        LevelPanel::ClearHooks();
        RewardVideo::Install(nullptr);
        RegisterAddCardPanel();
    }
    void TearDown() override {
        if (LevelPanel* p = LevelPanel::Ins()) {
            // The timers of the logic and of the model are cancelled while the panel still exists,
            // that is, before the base class takes the UI down.
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        LevelPanel::ClearHooks();
        RewardVideo::Install(nullptr);
        UITest::TearDown();
    }

    // A fresh run of `lvl` on the level screen, with the offer screen plugged in.
    void Enter(uint64_t seed, int lvl) {
        // The record comes first: the panels are fetched and OnEnter starts the run on top of the
        // seed and level it holds.
        FreshRecord(seed, lvl);
        lp = UIMgr::GU<LevelPanel>();
        ASSERT_TRUE(lp);
        panel = UIMgr::GU<AddCardPanel>();
        ASSERT_TRUE(panel);
        // The cast gives the panel's address as an IOfferScreen, the same type the level screen
        // hands back, so the two pointers can be compared for identity.
        ASSERT_EQ(&lp->offerScreen(), static_cast<IOfferScreen*>(panel));
        lp->OnEnter(false);
    }
    // The condition is tested before the first tick, so one that already holds costs no game time.
    // A limit of 1 second means at most 60 ticks, the default 7200. The condition is asked once
    // more for the result, so it must not change anything when called.
    bool RunUntil(const std::function<bool()>& pred, double seconds = 120) {
        for (int i = 0; i < seconds * 60 && !pred(); ++i) scene().Tick(1.0 / 60);
        return pred();
    }
    bool Ready(const char* btn) {
        tv::SceneObject* o = lp->gameObject().Find(btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    }
    // The page is in place and shows its cards.
    bool OfferUp() {
        // An active page with cells is not enough, as it may still be sliding in or out. Clicks
        // sent then could be ignored, so both the lock and the tween have to be over.
        return panel->gameObject().activeInHierarchy() && !panel->locked() &&
               !tv::Tweens::IsTweening(&panel->transform()) && !panel->cells().empty();
    }
    // Draw, settle, and wait for the food offer.
    void PlayToOffer() {
        // Each click waits until its button is shown and interactable. The draw and the settling
        // take game time, so clicking both in a row without ticks between them would not work.
        ASSERT_TRUE(RunUntil([&] { return Ready("drawBtn"); }));
        ASSERT_TRUE(Click(lp->gameObject().Find("drawBtn")));
        ASSERT_TRUE(RunUntil([&] { return Ready("settleBtn"); }));
        ASSERT_TRUE(Click(lp->gameObject().Find("settleBtn")));
        ASSERT_TRUE(RunUntil([&] { return OfferUp(); }));
    }
    tv::SceneObject* Obj(const std::string& path) { return panel->gameObject().Find(path); }
    tv::SceneObject* CellObj(size_t i, const char* path) {
        auto cells = panel->cells();
        return i < cells.size() ? cells[i]->gameObject().Find(path) : nullptr;
    }
    std::string Label(tv::SceneObject* o) {
        tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    // The card names the cells show, in order.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (size_t i = 0; i < panel->cells().size(); ++i)
            out.push_back(Label(CellObj(i, "card/nameText")));
        return out;
    }
    std::vector<std::string> Names(const std::vector<int>& ids, AddCardType t) {
        std::vector<std::string> out;
        for (int id : ids) {
            // Food and item ids are looked up in separate tables, so the same number can mean a
            // different card in each. The cast gives both branches of the choice one pointer type.
            const ICardCfg* c = t == AddCardType::Item ? static_cast<const ICardCfg*>(&Item(id))
                                                       : &CfgMgr::Ins().foodCardCfgObjs.at(id);
            out.push_back(c->nameCfg());
        }
        return out;
    }
    bool TipShown(const std::string& s) { return HasText(*UIMgr::Ins().canvasTf.get(), s); }
    static bool HasText(const tv::SceneObject& o, const std::string& s) {
        // An inactive object hides its whole branch, so a text that exists but is not on show does
        // not count. The match is on the full text, not a part of it.
        if (!o.activeInHierarchy()) return false;
        if (auto* t = o.GetComponent<tv::Text>(); t && t->text() == s) return true;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (HasText(*o.GetChild(i), s)) return true;
        return false;
    }

    // Both pointers are set by Enter and belong to the UI, not to the fixture. After the UI is
    // reset they are stale until Enter is called again.
    LevelPanel* lp = nullptr;
    AddCardPanel* panel = nullptr;
};

TEST_F(AddCardPanelTest, TakingACardByItsButtonAddsItAndOpensTheNextDraw) {
    Enter(4, 1);
    PlayToOffer();
    // This is a copy, because taking a card empties the stored offer and the ids are still needed
    // afterwards to know which card was taken.
    const std::vector<int> ids = SaveData::Ins().curAddCrd;
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(Label(Obj("titleTxt")), "选择1张觅食卡");
    EXPECT_EQ(Obj("titleTxt")->GetComponent<tv::Text>()->color().ToHex(), "#C39151");
    EXPECT_FALSE(Obj("itemTip")->activeSelf());
    EXPECT_TRUE(Obj("foodTip")->activeSelf());  // where a taken card goes, as for items
    EXPECT_FALSE(Obj("fromCard")->activeSelf());
    EXPECT_TRUE(Obj("CloseBtn")->activeSelf());
    EXPECT_TRUE(Obj("foodCardList")->activeSelf());
    EXPECT_FALSE(Obj("itemCardList")->activeSelf());
    EXPECT_EQ(Shown(), Names(ids, AddCardType::Food));
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& f = CfgMgr::Ins().foodCardCfgObjs.at(ids[i]);
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(CellObj(i, "card/foodAddTxt")->activeSelf(), f.foodAdd > 0);
        if (f.foodAdd > 0) {
            // The text is compared as it was given to the component, with the [food] mark still in
            // it.
            EXPECT_EQ(CellObj(i, "card/foodAddTxt")->GetComponent<TextProQuad>()->OriginalText(),
                      tv::Format("每次获取{0}份[food]", {f.foodAdd}));
        }
        EXPECT_EQ(CellObj(i, "card/tipTxt")->GetComponent<TextProQuad>()->OriginalText(), f.Tip);
        EXPECT_EQ(CellObj(i, "card/img")->GetComponent<tv::Image>()->sprite(),
                  "Img/ico/" + f.icoName);
        EXPECT_EQ(CellObj(i, "rim")->activeSelf(), f.starNum >= 2);
        EXPECT_TRUE(panel->cells()[i]->takeable());
    }
    EXPECT_EQ(Label(Obj("refrshNumTxt")), "剩余刷新次数：3");
    EXPECT_FALSE(Obj("adBtn")->activeSelf());
    // The drawing waits for the offer.
    EXPECT_FALSE(Ready("drawBtn") && lp->allowToClk());

    std::vector<int> want = Kept(lp->lvlMdl());
    // The number of draws is noted before the choice. Taking the card must leave it alone, and
    // only the later click on the draw button may raise it by one.
    const int draws = lp->lvlMdl().currDrawNum();
    ASSERT_TRUE(Click(CellObj(1, "ChooseBtn")));
    want.push_back(ids[1]);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Kept(lp->lvlMdl()), want);
    EXPECT_TRUE(SaveData::Ins().curAddCrd.empty());
    EXPECT_FALSE(lp->OpenAddCardUIBtn()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !panel->gameObject().activeSelf(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return Ready("drawBtn"); }));
    EXPECT_EQ(lp->lvlMdl().currDrawNum(), draws);
    ASSERT_TRUE(Click(lp->gameObject().Find("drawBtn")));
    EXPECT_EQ(lp->lvlMdl().currDrawNum(), draws + 1);
}

TEST_F(AddCardPanelTest, SkippingAddsNothingAndOpensTheNextDraw) {
    Enter(6, 1);
    PlayToOffer();
    // The plain deck list is used here, not the sorted one without empties: a skip must leave
    // every place of the deck as it was.
    const std::vector<int> before = DeckIds(lp->lvlMdl());
    ASSERT_TRUE(Click(Obj("JumpBtn")));
    EXPECT_EQ(DeckIds(lp->lvlMdl()), before);
    EXPECT_TRUE(SaveData::Ins().curAddCrd.empty());
    ASSERT_TRUE(RunUntil([&] { return Ready("drawBtn") && lp->allowToClk(); }));
}

TEST_F(AddCardPanelTest, ASlidAwayOfferIsLockedWhileItLeavesAndComesBackWithTheSameCards) {
    Enter(9, 1);
    PlayToOffer();
    const std::vector<std::string> shown = Shown();
    const std::vector<int> before = DeckIds(lp->lvlMdl());
    ASSERT_TRUE(Click(Obj("CloseBtn")));
    EXPECT_TRUE(panel->locked());
    // Every press while it slides is ignored.
    ASSERT_TRUE(Click(CellObj(0, "ChooseBtn")));
    // These clicks return true because the buttons are still active and receive the press; it is
    // the locked panel that does nothing with it. The unchanged deck, the 3 refreshes and the
    // three stored cards below prove that.
    EXPECT_TRUE(Click(Obj("JumpBtn")));
    EXPECT_TRUE(Click(Obj("refreshBtn")));
    EXPECT_EQ(DeckIds(lp->lvlMdl()), before);
    EXPECT_EQ(SaveData::Ins().refreshNum, 3);
    ASSERT_EQ(SaveData::Ins().curAddCrd.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return !panel->gameObject().activeSelf(); }, 1));
    EXPECT_FALSE(panel->locked());
    EXPECT_FALSE(Obj("foodCardList")->activeSelf());
    // The level screen shows its offer button; items cannot be used meanwhile.
    ASSERT_TRUE(lp->OpenAddCardUIBtn()->activeInHierarchy());
    EXPECT_FALSE(lp->allowUseItem());
    // Its button brings the offer back, redrawn with the same three.
    ASSERT_TRUE(Click(lp->OpenAddCardUIBtn()));
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    EXPECT_TRUE(Obj("foodCardList")->activeSelf());
    EXPECT_EQ(Shown(), shown);
    const std::vector<int> kept = Kept(lp->lvlMdl());
    ASSERT_TRUE(Click(CellObj(2, "ChooseBtn")));
    EXPECT_EQ(Kept(lp->lvlMdl()).size(), kept.size() + 1);
}

TEST_F(AddCardPanelTest, BroughtBackWhileSlidingAwayItTakesChoicesAgain) {
    Enter(9, 1);
    PlayToOffer();
    ASSERT_TRUE(Click(Obj("CloseBtn")));
    // A twentieth of a second leaves the slide-out under way, which the lock check on the next
    // line confirms before the page is called back.
    Run(0.05);
    ASSERT_TRUE(panel->locked());
    // The slide-out is cut short: its end never comes, the lock must not stay.
    ASSERT_TRUE(Click(lp->OpenAddCardUIBtn()));
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    // Half a second more is played after the page has returned, so that a late end of the first
    // slide would show itself by hiding the page again.
    Run(0.5);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    const size_t kept = Kept(lp->lvlMdl()).size();
    ASSERT_TRUE(Click(CellObj(0, "ChooseBtn")));
    EXPECT_EQ(Kept(lp->lvlMdl()).size(), kept + 1);
}

TEST_F(AddCardPanelTest, RefreshesUntilNoneAreLeftThenTheAdGrantsFourOnce) {
    Enter(12, 1);
    int adsShown = 0;
    std::function<void()> pendingReward;
    RewardVideo::Install([&](std::function<void()> reward) {
        ++adsShown;
        pendingReward = std::move(reward);
    });
    PlayToOffer();
    // The run starts with 3 refreshes, so the three passes leave 2, 1 and 0.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(Click(Obj("refreshBtn")));
        EXPECT_EQ(SaveData::Ins().refreshNum, left);
        EXPECT_EQ(Label(Obj("refrshNumTxt")), tv::Format("剩余刷新次数：{0}", {left}));
        // The cells show the new three at once and play their refresh animation.
        EXPECT_EQ(Shown(), Names(SaveData::Ins().curAddCrd, AddCardType::Food));
        // The animation is sampled at four moments: the scale is 0 right after the click and still
        // 0 at 0.05 seconds, at least half at 0.15, and full at 0.45. The names are already the
        // new ones while the cell is invisible.
        EXPECT_EQ(panel->cells()[0]->transform().localScale().x, 0.0f);
        Run(0.05);
        EXPECT_EQ(panel->cells()[0]->transform().localScale().x, 0.0f);
        Run(0.1);
        const float mid = panel->cells()[0]->transform().localScale().x;
        EXPECT_GE(mid, 0.5f);
        Run(0.3);
        EXPECT_EQ(panel->cells()[0]->transform().localScale().x, 1.0f);
        EXPECT_EQ(Obj("adBtn")->activeSelf(), left == 0);
    }
    // None left: refused with the tip, the cards stay.
    const std::vector<int> ids = SaveData::Ins().curAddCrd;
    ASSERT_TRUE(Click(Obj("refreshBtn")));
    Run(0.1);
    EXPECT_TRUE(TipShown("刷新次数不足"));
    EXPECT_EQ(SaveData::Ins().curAddCrd, ids);
    // The ad: nothing until it rewards, then four refreshes and the ad button goes.
    ASSERT_TRUE(Click(Obj("adBtn")));
    EXPECT_EQ(adsShown, 1);
    // Showing the ad grants nothing. The count goes from 0 to 4 when the kept reward is called.
    EXPECT_EQ(SaveData::Ins().refreshNum, 0);
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(SaveData::Ins().refreshNum, AddCardPanel::ADD_REFRESH_TIMES);
    EXPECT_EQ(Label(Obj("refrshNumTxt")), "剩余刷新次数：4");
    EXPECT_FALSE(Obj("adBtn")->activeSelf());
    // The button is hidden now, so the click finds nothing to press and returns false, and no
    // second ad is counted.
    EXPECT_FALSE(Click(Obj("adBtn")));
    EXPECT_EQ(adsShown, 1);
    Run(0.1);
    EXPECT_TRUE(TipShown("刷新次数+4"));
    EXPECT_EQ(SaveData::Ins().curAddCrd, ids);
}

TEST_F(AddCardPanelTest, WithNoAdServiceTheAdButtonSaysSoAndGrantsNothing) {
    Enter(12, 1);
    // The count is set after Enter, which starts a fresh record, and before the offer opens, so
    // that the page comes up with the ad button already showing.
    SaveData::Ins().refreshNum = 0;
    PlayToOffer();
    ASSERT_TRUE(Obj("adBtn")->activeSelf());
    ASSERT_TRUE(Click(Obj("adBtn")));
    Run(0.1);
    EXPECT_TRUE(TipShown("广告还没准备好!"));
    EXPECT_EQ(SaveData::Ins().refreshNum, 0);
}

TEST_F(AddCardPanelTest, AOneOnlyItemTheRunHoldsIsShownWithoutItsChooseButton) {
    Enter(3, 1);
    // The refresh contract (one only) is held; the stored item offer holds it again.
    lp->logic().AddCard(Item(12));
    ASSERT_TRUE(lp->logic().findSameItem(12));
    SaveData::Ins().curAddCrd = {19, 12, 5};
    // With true as the third argument the panel shows the three ids stored in SaveData and does
    // not draw new ones, which lets a test choose the exact cards.
    panel->PopUp(AddCardType::Item, nullptr, true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    EXPECT_EQ(Label(Obj("titleTxt")), "选择1张道具卡");
    EXPECT_EQ(Obj("titleTxt")->GetComponent<tv::Text>()->color().ToHex(), "#C37451");
    EXPECT_TRUE(Obj("itemTip")->activeSelf());
    EXPECT_FALSE(Obj("foodTip")->activeSelf());
    EXPECT_TRUE(Obj("itemCardList")->activeSelf());
    EXPECT_FALSE(Obj("foodCardList")->activeSelf());
    EXPECT_EQ(Shown(), Names({19, 12, 5}, AddCardType::Item));
    // Item 12 stands in the middle of the stored three and is already held, so just the second
    // cell loses its button and shows the one-only text in its place.
    const bool takeable[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CellObj(i, "ChooseBtn")->activeSelf(), takeable[i]);
        EXPECT_EQ(CellObj(i, "onlyTxt")->activeSelf(), !takeable[i]);
        EXPECT_FALSE(CellObj(i, "card/foodAddTxt")->activeSelf());
    }
    const size_t items = lp->lvlMdl().itemCards().size();
    // The hidden button takes no click, so neither the item count nor the stored offer may change.
    // The offer stays open and the third card can still be taken.
    EXPECT_FALSE(Click(CellObj(1, "ChooseBtn")));
    EXPECT_EQ(lp->lvlMdl().itemCards().size(), items);
    EXPECT_EQ(SaveData::Ins().curAddCrd.size(), 3u);
    ASSERT_TRUE(Click(CellObj(2, "ChooseBtn")));
    EXPECT_TRUE(lp->logic().findSameItem(5));
    EXPECT_TRUE(SaveData::Ins().curAddCrd.empty());
}

TEST_F(AddCardPanelTest, ACardThatYieldsNothingByItselfShowsNoYieldLine) {
    Enter(9, 1);
    const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
    // A lamp yields nothing itself; the mushroom yields food.
    ASSERT_EQ(foods.at(26).foodAdd, 0);
    // These two checks guard the test's own premise: if the tables change so that the cards no
    // longer differ in yield, it fails here and not in the loop.
    ASSERT_GT(foods.at(22).foodAdd, 0);
    SaveData::Ins().curAddCrd = {26, 22, 29};
    panel->PopUp(AddCardType::Food, nullptr, true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    ASSERT_EQ(Shown(), Names({26, 22, 29}, AddCardType::Food));
    for (size_t i = 0; i < 3; ++i) {
        const auto& f = foods.at(SaveData::Ins().curAddCrd[i]);
        SCOPED_TRACE(f.Name);
        tv::SceneObject* line = CellObj(i, "card/foodAddTxt");
        EXPECT_EQ(line->activeSelf(), f.foodAdd > 0);
        if (f.foodAdd > 0) {
            EXPECT_EQ(line->GetComponent<TextProQuad>()->OriginalText(),
                      tv::Format("每次获取{0}份[food]", {f.foodAdd}));
        }
        EXPECT_TRUE(panel->cells()[i]->takeable());
    }
    // A yielding card shown after a lamp in the same cell gets its line back.
    SaveData::Ins().curAddCrd = {22, 26, 29};
    // The panel is opened again while it is still up, with the first two cards swapped, so each of
    // those cells goes from one kind of card to the other.
    panel->PopUp(AddCardType::Food, nullptr, true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    ASSERT_EQ(Shown(), Names({22, 26, 29}, AddCardType::Food));
    EXPECT_TRUE(CellObj(0, "card/foodAddTxt")->activeSelf());
    EXPECT_FALSE(CellObj(1, "card/foodAddTxt")->activeSelf());
}

TEST_F(AddCardPanelTest, AStatueSeriesTakesFromAFreshThreeEachTimeThenClosesWithoutARound) {
    Enter(21, 1);
    const auto& statue = static_cast<const ItemCardCfgObj&>(Item(19));
    ASSERT_EQ(statue.itemEff, ItemEff::StatueLike);
    ASSERT_EQ(statue.effNum, 3);
    const int draws = lp->lvlMdl().currDrawNum();
    const size_t deck = Kept(lp->lvlMdl()).size();
    // With a source card and false, the panel draws its own three for every pick. No round has
    // been played, so the draw count noted above must be the same at the end.
    panel->PopUp(AddCardType::Food, &statue, false, nullptr);
    std::set<std::vector<int>> offers;
    for (int pick = 0; pick < 3; ++pick) {
        SCOPED_TRACE(pick);
        ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
        EXPECT_TRUE(Obj("fromCard")->activeSelf());
        EXPECT_FALSE(Obj("CloseBtn")->activeSelf());
        EXPECT_FALSE(Obj("itemTip")->activeSelf());
        EXPECT_FALSE(Obj("foodTip")->activeSelf());  // the statue's line stands there
        EXPECT_EQ(Label(Obj("fromCard/Card/nameText")), statue.Name);
        EXPECT_EQ(Label(Obj("fromCard/fromTxt")),
                  tv::Format("{0}：第{1}/3张", {statue.Name, pick + 1}));
        EXPECT_EQ(SaveData::Ins().addFromCfg, 19);
        // The stored counter holds the picks already made, 0, 1 and 2, while the label shows the
        // pick in progress, 1 to 3.
        EXPECT_EQ(SaveData::Ins().addRdmTms, pick);
        ASSERT_EQ(SaveData::Ins().curAddCrd.size(), 3u);
        EXPECT_EQ(Shown(), Names(SaveData::Ins().curAddCrd, AddCardType::Food));
        // Collecting the offers in a set makes repeats vanish, so a size of 3 after the loop means
        // that no two picks were given the same three in the same order.
        offers.insert(SaveData::Ins().curAddCrd);
        // The second pick is a skip: it counts as a pick.
        if (pick == 1) {
            ASSERT_TRUE(Click(Obj("JumpBtn")));
        } else {
            ASSERT_TRUE(Click(CellObj(0, "ChooseBtn")));
        }
        // Between picks the page must stay up. It may close only after the third, which is checked
        // after the loop.
        if (pick < 2) {
            EXPECT_TRUE(panel->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(offers.size(), 3u);  // drawn anew every time
    // The first and third picks take a card and the second skips, so the deck grows by two, not
    // three.
    EXPECT_EQ(Kept(lp->lvlMdl()).size(), deck + 2);
    EXPECT_TRUE(SaveData::Ins().curAddCrd.empty());
    EXPECT_EQ(SaveData::Ins().addFromCfg, 0);
    EXPECT_EQ(SaveData::Ins().addRdmTms, 0);
    ASSERT_TRUE(RunUntil([&] { return !panel->gameObject().activeSelf(); }, 1));
    EXPECT_EQ(lp->lvlMdl().currDrawNum(), draws);
    EXPECT_TRUE(Ready("drawBtn"));
}

TEST_F(AddCardPanelTest, AContinuedOfferShowsTheStoredThreeAndRunsItsCloseCall) {
    Enter(2, 1);
    SaveData::Ins().curAddCrd = {22, 2, 24};
    int closed = 0;
    panel->PopUp(AddCardType::Food, nullptr, true, [&] { ++closed; });
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 1));
    EXPECT_EQ(Shown(), Names({22, 2, 24}, AddCardType::Food));
    EXPECT_EQ(SaveData::Ins().curAddCrd, (std::vector<int>{22, 2, 24}));
    EXPECT_TRUE(CellObj(2, "rim")->activeSelf());  // the clover is rare
    ASSERT_TRUE(Click(Obj("JumpBtn")));
    // The close call must run on a skip as well as on a taken card, and exactly once.
    EXPECT_EQ(closed, 1);
}

TEST_F(AddCardPanelTest, TappingACellOutsideItsButtonOpensTheCardsDetail) {
    Enter(4, 1);
    std::vector<CardTap> taps;
    CardViewSc::SetTapHook([&](const CardTap& t) { taps.push_back(t); });
    PlayToOffer();
    ASSERT_TRUE(Click(CellObj(1, "face")));
    // The hook is removed before the next ASSERT, which can leave the test early, because it holds
    // a reference to the local list of taps.
    CardViewSc::SetTapHook(nullptr);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].cfgId, SaveData::Ins().curAddCrd[1]);
    EXPECT_FALSE(taps[0].isItem);
    EXPECT_EQ(SaveData::Ins().curAddCrd.size(), 3u);  // nothing taken
}

TEST_F(AddCardPanelTest, APassedLevelsCardsJoinThePoolOfTheNextOffers) {
    Enter(5, 1);
    PlayToOffer();
    AddCardRules& r = panel->rules();
    const LvlCfgObj& lvl1 = CfgMgr::Ins().lvlCfgObjs.at(1);
    ASSERT_FALSE(lvl1.foodIdArr.empty());
    const size_t before = r.currFoodIds.size();
    ASSERT_TRUE(UnlockCardDlg::offerPool());
    // The function the unlock dialog would call is called directly with the level's cards, so no
    // level has to be won for this check.
    UnlockCardDlg::offerPool()(lvl1.foodIdArr, lvl1.itemIdArr);
    for (int id : lvl1.foodIdArr)
        EXPECT_NE(std::find(r.currFoodIds.begin(), r.currFoodIds.end(), id), r.currFoodIds.end())
            << id;
    // The pool grows by the full length of the list, so none of these ids was in it before and
    // none is entered twice.
    EXPECT_EQ(r.currFoodIds.size(), before + lvl1.foodIdArr.size());
    float sum = 0;
    for (const RandomCell& c : *r.currFoodRndList) sum += c.probility;
    // After cards are added, the chances must have been shared out again to a sum of 1, with one
    // entry for each id in the pool.
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    ASSERT_EQ(r.currFoodRndList->size(), r.currFoodIds.size());
}

// ---- the same run as the display-free screen ----

struct Round {
    int stock = 0, week = 0, draws = 0, people = 0;
    std::vector<int> deck;
    // Each pair is an item's card id and how many of the same it stands for.
    std::vector<std::pair<int, int>> items;
    std::vector<std::vector<int>> offers;  // every offer shown in the round, in order
    bool operator==(const Round&) const = default;
};

// The test framework uses this to print both rounds when they differ, so a mismatch can be read
// from the log.
std::ostream& operator<<(std::ostream& os, const Round& s) {
    os << "stock " << s.stock << " week " << s.week << " draws " << s.draws << " people "
       << s.people << " deck";
    for (int id : s.deck) os << ' ' << id;
    os << " offers";
    for (const auto& o : s.offers) {
        os << " [";
        for (int id : o) os << ' ' << id;
        os << " ]";
    }
    return os;
}

// Offers are left empty, as the model does not keep them; the caller adds those it recorded. The
// week comes from the save record, so the call has to be made while that run is still the current
// one.
Round Take(const LevelModel& m) {
    Round s;
    s.stock = m.currStockNum();
    s.week = SaveData::Ins().curWeekNum;
    s.draws = m.currDrawNum();
    s.people = m.currPeopleNum();
    s.deck = DeckIds(m);
    for (const ItemModelObj* i : m.itemCards())
        s.items.push_back({i->cfg()->idCfg(), i->theSameNum()});
    return s;
}

std::vector<int> Ids(const OfferInfo& info) {
    std::vector<int> out;
    // A null card becomes 0 instead of being dropped, so the later ids keep their places and two
    // offers can be compared cell by cell.
    for (const ICardCfg* c : info.cards) out.push_back(c ? c->idCfg() : 0);
    return out;
}

// A run may be shorter: it also ends once the level choice has been opened.
constexpr int kRounds = 12;

std::vector<Round> HeadlessRun(uint64_t seed, int lvl) {
    FreshRecord(seed, lvl);
    GreedyPolicy greedy;
    HeadlessDialogs dialogs;
    HeadlessAddCardPanel offer;
    // The screen is built on the dialogs and the offer, and both are then given the screen in
    // return. All of this linking, the policy and the current-screen pointer have to be in place
    // before OnEnter starts the run.
    auto screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
    dialogs.Attach(*screen);
    offer.Attach(*screen);
    std::vector<std::vector<int>> offers;
    offer.policy([&](const OfferInfo& info) {
        // The offer is written down before the policy answers, so a refresh adds the next three as
        // another entry. The click-driven run records in the same order.
        offers.push_back(Ids(info));
        return greedy.ChooseOffer(info, screen->lvlMdl());
    });
    LevelScreenLogic::ins(screen.get());
    screen->OnEnter(false);
    // No frames are played here: the clock jumps from one due timer to the next. The wait ends
    // when the condition holds, when no timer is left, or after 100000 jumps, and the result says
    // which by asking again.
    auto until = [](const std::function<bool()>& pred) {
        for (int i = 0; i < 100000 && !pred(); ++i)
            if (!tv::GameClock::Ins().AdvanceToNextDue()) break;
        return pred();
    };
    std::vector<Round> out;
    for (int r = 0; r < kRounds && dialogs.levelChooseOpened == 0; ++r) {
        // A statue is prayed at before the draw, as the simulator's player does.
        while (ItemModelObj* st = greedy.BeforeDraw(screen->lvlMdl())) {
            // A refused prayer has to leave the loop, since the policy could name the same statue
            // again without end.
            if (!screen->PrayAtStatue(st)) break;
            until([&] { return !offer.rules().pending(); });
        }
        screen->drawClk();
        if (!until([&] { return screen->settleBtnShown() && screen->settleBtnInteractable(); }))
            break;
        screen->settleClk();
        until([&] {
            return (screen->drawBtnShown() && screen->drawBtnInteractable()) ||
                   dialogs.levelChooseOpened > 0;
        });
        out.push_back(Take(screen->lvlMdl()));
        out.back().offers = std::move(offers);
        // A moved-from vector has no promised content, so it is cleared before the next round's
        // offers are added.
        offers.clear();
    }
    // The screen is destroyed before the clock is reset and the notice sink is dropped, so that
    // nothing of this run reaches the one played by clicks after it.
    screen.reset();
    tv::GameClock::Ins().Reset();
    RunNotice::sink(nullptr);
    return out;
}

TEST_F(AddCardPanelTest, ChoosingByClicksPlaysTheSameRunAsTheDisplayFreeScreen) {
    // Level 9, seed 3: the run takes a statue and prays at it.
    int statueSeries = 0;
    for (auto [seed, lvl] : {std::pair<uint64_t, int>{3, 1}, {3, 9}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << lvl);
        // The reference is played to its end before the panels are entered, as both use the same
        // record and clock. Its length also sets how many rounds the clicks have to play.
        const std::vector<Round> want = HeadlessRun(seed, lvl);
        ASSERT_FALSE(want.empty());
        // Without a second week no item offer would have come up, and the comparison would cover
        // food offers alone.
        ASSERT_GE(want.back().week, 2) << "the reference run never reached a week's item offer";

        Enter(seed, lvl);
        GreedyPolicy greedy;
        std::vector<std::vector<int>> offers;
        // Answers the offer on show as the simulator's player would, by clicks.
        auto answer = [&] {
            // The policy gets the same kind of offer description and the same kind of model as in
            // the display-free run, so with equal state it must give equal answers.
            const OfferInfo info = panel->rules().Info();
            offers.push_back(Ids(info));
            const OfferAction a = greedy.ChooseOffer(info, lp->lvlMdl());
            switch (a.kind) {
                case OfferAction::Take:
                    return Click(CellObj(static_cast<size_t>(a.index), "ChooseBtn"));
                case OfferAction::Refresh:
                    return Click(Obj("refreshBtn"));
                default:
                    return Click(Obj("JumpBtn"));
            }
        };
        for (size_t r = 0; r < want.size(); ++r) {
            SCOPED_TRACE(r);
            ASSERT_TRUE(RunUntil([&] { return Ready("drawBtn") && lp->allowToClk(); }));
            // A statue's series through the screen logic, each pick by clicks.
            while (ItemModelObj* st = greedy.BeforeDraw(lp->lvlMdl())) {
                if (!lp->logic().PrayAtStatue(st)) break;
                ++statueSeries;
                // One prayer brings several picks. The series is over when the rules no longer
                // have an offer pending, and the draw button is not clicked before that.
                while (panel->rules().pending()) {
                    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 2));
                    ASSERT_TRUE(answer());
                }
            }
            ASSERT_TRUE(Click(lp->gameObject().Find("drawBtn")));
            ASSERT_TRUE(RunUntil([&] { return Ready("settleBtn"); }));
            ASSERT_TRUE(Click(lp->gameObject().Find("settleBtn")));
            // Every offer until the next draw opens (the week's item offer comes after the meal).
            for (;;) {
                ASSERT_TRUE(RunUntil([&] {
                    // Three things can end the wait: another offer, an open draw, or the level
                    // choice at the end of the run. Only the first goes on with the loop.
                    return OfferUp() || (Ready("drawBtn") && lp->allowToClk()) ||
                           lp->headlessDialogs().levelChooseOpened > 0;
                }));
                if (!OfferUp()) break;
                ASSERT_TRUE(answer());
                // After an answer the page either slides away or comes up again with new cards, as
                // after a refresh. The result is not checked because the wait at the top of the
                // loop decides what comes next.
                RunUntil([&] { return !panel->gameObject().activeSelf() || OfferUp(); }, 1);
            }
            Round got = Take(lp->lvlMdl());
            got.offers = std::move(offers);
            offers.clear();
            // Comparing after every round stops at the first one that differs, with seed, level
            // and round named by the traces. Later rounds would differ merely as a consequence.
            ASSERT_EQ(got, want[r]);
        }
        // TearDown and SetUp do not run between two seeds, so their work is repeated here: timers
        // first, while the panels exist, then a new UI, scene and registration. The next Enter
        // fetches both pointers afresh.
        lp->logic().CancelTimers();
        lp->lvlMdl().CancelTimers();
        uitest::ResetUI();
        ASSERT_TRUE(LoadScene());
        LevelPanel::ClearHooks();
        RegisterAddCardPanel();
    }
    // This guards the level 9 run: if it no longer prayed at a statue, the two runs could still
    // agree while the series went untested.
    EXPECT_GE(statueSeries, 1);
}

// ---- the picture ----

class AddCardPanelShotTest : public uitest::ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        LevelPanel::ClearHooks();
        // The hooks are cleared first here too, so the preview opens with the registered offer
        // screen and nothing left from an earlier test.
        RegisterAddCardPanel();
    }
    void TearDown() override {
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        LevelPanel::ClearHooks();
        ShotTest::TearDown();
    }
};

TEST_F(AddCardPanelShotTest, TheOfferShowsItsCardsAndButtonsInsideTheSafeArea) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("AddCardPanel", error)) << error;
    // Frames are played after the panel is shown and before anything is measured or shot, so that
    // positions are read from a settled page.
    Frames();
    AddCardPanel* p = UIMgr::GU<AddCardPanel>();
    ASSERT_TRUE(p && p->gameObject().activeInHierarchy());
    ASSERT_EQ(p->cells().size(), 3u);
    tv::SceneObject& root = p->gameObject();

    const std::vector<tv::Text*> texts = uitest::ShownTexts(root);
    for (tv::Text* t : texts) {
        uitest::ExpectInSafeArea(t->gameObject(),
                                 t->gameObject().path() + " \"" + t->text() + "\"");
        EXPECT_GE(t->fontSize(), 20) << t->gameObject().path();
    }
    EXPECT_GE(texts.size(), 12u);  // title, count, three buttons, three cells of name, text, yield
    std::vector<tv::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    for (tv::Button* b : buttons) {
        uitest::ExpectTapSize(b->gameObject(), b->gameObject().path());
        uitest::ExpectInSafeArea(b->gameObject(), b->gameObject().path());
    }

    const uitest::Picture s = Shoot("AddCardPanel");
    ASSERT_TRUE(s);
    ASSERT_EQ(s.width(), 720);
    EXPECT_GT(s.Colours(), 40u);  // drawn, not blank
    // The rare clover's cell has its gold rim; the common ones do not.
    auto rimAt = [&](size_t i) {
        // The rim of a common card is hidden but still has a place, so the same spot can be
        // sampled in each cell: the middle of its width, 2 inside the far edge in y.
        const uitest::Box r = uitest::WorldBox(*p->cells()[i]->gameObject().Find("rim"));
        return s.At((r.x0 + r.x1) / 2, r.y1 - 2);
    };
    const uint32_t gold = rimAt(0);
    // The pixel is read as red, green and blue from the high byte down. Gold means strong red,
    // fairly strong green and little blue, and ranges are used so that blending at the edge does
    // not matter.
    EXPECT_GT((gold >> 16) & 0xFF, 200u);
    EXPECT_GT((gold >> 8) & 0xFF, 150u);
    EXPECT_LT(gold & 0xFF, 120u);
    EXPECT_NE(rimAt(1), gold);
}

}  // namespace
