// The level screen played by clicks on its buttons, against the same run on the display-free
// screen; the gate while an offer is slid away; a picture of the screen mid-run.
#include "ui/LevelPanel.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "ShotFixture.h"
#include "config/CfgMgr.h"
#include "config/ICardCfg.h"
#include "config/TheUtils.h"
#include "foundation/startup/OnAppCmnSc.h"
#include "level_screen/BoardEffects.h"
#include "level_screen/CardBoard.h"
#include "level_screen/CardViewSc.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessItemCardView.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "rules/sim/SimPolicy.h"
#include "support/TestSupport.h"
#include "ui/CardViewPreviews.h"
#include "ui/PanelPreviews.h"
#include "ui/SampleRun.h"
#include "ui/YListSc.h"

namespace {

// What the player can see of the run after a round.
struct Snapshot {
    int stock = 0, need = 0, week = 0, draws = 0, people = 0;
    std::vector<int> deck;
    std::vector<std::pair<int, int>> items;  // (id, pile)
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    os << "stock " << s.stock << " need " << s.need << " week " << s.week << " draws " << s.draws
       << " people " << s.people << " deck";
    for (int id : s.deck) os << ' ' << id;
    os << " items";
    for (auto [id, n] : s.items) os << ' ' << id << 'x' << n;
    return os;
}

Snapshot Take(const LevelModel& m) {
    Snapshot s;
    s.stock = m.currStockNum();
    s.need = m.currFoodNeed();
    s.week = SaveData::Ins().curWeekNum;
    s.draws = m.currDrawNum();
    s.people = m.currPeopleNum();
    for (const FoodModelObj* f : m.currOwnedCards()) s.deck.push_back(f->cfg()->idCfg());
    for (const ItemModelObj* i : m.itemCards())
        s.items.push_back({i->cfg()->idCfg(), i->pileUpNum()});
    return s;
}

void FreshRecord(uint64_t seed, int lvl) {
    tv::GameClock::Ins().Reset();
    sample::RunRecord(lvl, seed);
}

constexpr int kRounds = 14;

// The reference: the same level on the display-free screen, round by round.
std::vector<Snapshot> HeadlessRun(uint64_t seed, int lvl) {
    FreshRecord(seed, lvl);
    GreedyPolicy greedy;
    HeadlessDialogs dialogs;
    HeadlessAddCardPanel offer;
    auto screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
    dialogs.Attach(*screen);
    offer.Attach(*screen);
    RunNotice::sink(&dialogs);  // no floating notices from the reference
    offer.policy([&](const OfferInfo& info) { return greedy.ChooseOffer(info, screen->lvlMdl()); });
    LevelScreenLogic::ins(screen.get());
    screen->OnEnter(false);
    auto until = [](const std::function<bool()>& pred) {
        for (int i = 0; i < 100000 && !pred(); ++i)
            if (!tv::GameClock::Ins().AdvanceToNextDue()) break;
        return pred();
    };
    std::vector<Snapshot> out;
    for (int r = 0; r < kRounds && dialogs.levelChooseOpened == 0; ++r) {
        screen->drawClk();
        if (!until([&] { return screen->settleBtnShown() && screen->settleBtnInteractable(); }))
            break;
        screen->settleClk();
        until([&] {
            return (screen->drawBtnShown() && screen->drawBtnInteractable()) ||
                   dialogs.levelChooseOpened > 0;
        });
        out.push_back(Take(screen->lvlMdl()));
    }
    screen.reset();
    tv::GameClock::Ins().Reset();
    RunNotice::sink(nullptr);
    return out;
}

class LevelPanelTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();  // loaded on first use
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        LevelPanel::ClearHooks();  // the display-free offer screen and dialogs
        UITest::SetUp();
        ASSERT_TRUE(LoadScene());
    }
    LevelPanel* Enter(uint64_t seed, int lvl) {
        FreshRecord(seed, lvl);
        LevelPanel* p = UIMgr::GU<LevelPanel>();
        if (!p) return nullptr;
        p->headlessOffer().policy(
            [this, p](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
        p->OnEnter(false);
        return p;
    }
    tv::SceneObject* Obj(LevelPanel* p, const char* path) { return p->gameObject().Find(path); }
    bool Ready(LevelPanel* p, const char* btn) {
        tv::SceneObject* o = Obj(p, btn);
        return o && o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    }
    // Frames of 1/60 s until `pred` holds, at most `seconds` of game time.
    bool RunUntil(const std::function<bool()>& pred, double seconds = 120) {
        for (int i = 0; i < seconds * 60 && !pred(); ++i) scene().Tick(1.0 / 60);
        return pred();
    }
    std::string Label(LevelPanel* p, const char* path) {
        tv::SceneObject* o = Obj(p, path);
        tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool HasText(const tv::SceneObject& o, const std::string& s) {
        if (!o.activeInHierarchy()) return false;
        if (auto* t = o.GetComponent<tv::Text>(); t && t->text() == s) return true;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (HasText(*o.GetChild(i), s)) return true;
        return false;
    }

    GreedyPolicy greedy;
};

TEST_F(LevelPanelTest, ClicksPlayTheSameRunAsTheDisplayFreeScreen) {
    for (auto [seed, lvl] : {std::pair<uint64_t, int>{3, 1}, {11, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << lvl);
        const std::vector<Snapshot> want = HeadlessRun(seed, lvl);
        ASSERT_FALSE(want.empty());
        ASSERT_GE(want.back().week, 2) << "the reference run never reached a meal";

        LevelPanel* p = Enter(seed, lvl);
        ASSERT_TRUE(p);
        std::vector<Snapshot> got;
        for (size_t r = 0; r < want.size(); ++r) {
            ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); })) << "round " << r;
            ASSERT_TRUE(Click(Obj(p, "drawBtn")));
            ASSERT_TRUE(RunUntil([&] { return Ready(p, "settleBtn"); })) << "round " << r;
            EXPECT_FALSE(Obj(p, "drawBtn")->activeInHierarchy());
            ASSERT_TRUE(Click(Obj(p, "settleBtn")));
            RunUntil(
                [&] { return Ready(p, "drawBtn") || p->headlessDialogs().levelChooseOpened > 0; });
            got.push_back(Take(p->lvlMdl()));
            // The counters show the run.
            EXPECT_EQ(Label(p, "foodStoreUI/foodStockNum"), std::to_string(got.back().stock));
            EXPECT_EQ(Label(p, "weekTime/Text"), "第" + std::to_string(got.back().week) + "周");
            EXPECT_EQ(Label(p, "people/peopleNum"), "×" + std::to_string(got.back().people));
            EXPECT_EQ(Label(p, "roundNum/Text"), std::to_string(got.back().draws) + "/" +
                                                     std::to_string(p->lvlMdl().maxDrawNum()));
            EXPECT_FALSE(Obj(p, "foodSettlement")->activeInHierarchy());
            ASSERT_EQ(got.back(), want[r]) << "round " << r;
        }
        // The pool has every view back but the board's cards (and a wand on its card) and the
        // tips of items whose yield is pending, once the after-images and notices have gone;
        // after the run closes, those too. (An arrival's notice ends 4.5 s after the draw opens.)
        Run(5);
        size_t itemTips = 0;
        std::function<void(tv::SceneObject&)> tips = [&](tv::SceneObject& o) {
            for (size_t i = 0; i < o.childCount(); ++i) {
                tv::SceneObject* c = o.GetChild(i);
                if (pool().IsSpawned(c) && c->activeInHierarchy()) ++itemTips;
                tips(*c);
            }
        };
        tips(p->ItemList()->gameObject());
        std::vector<FoodCardSc*> onBoard;
        p->CardLayer()->GetComponentsInChildren(onBoard);
        std::vector<RotateWandSc*> wands;
        p->CardLayer()->GetComponentsInChildren(wands);
        EXPECT_EQ(onBoard.size(), 9u);
        EXPECT_EQ(pool().liveCount(), onBoard.size() + wands.size() + itemTips);
        p->logic().Quit();
        Run(0.1);
        EXPECT_EQ(pool().liveCount(), 0u);
        EXPECT_EQ(pool().lostCount(), 0u);
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        uitest::ResetUI();
        ASSERT_TRUE(LoadScene());
    }
}

TEST_F(LevelPanelTest, APendingOfferGatesTheDrawWithATip) {
    LevelPanel* p = Enter(5, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(Label(p, "passLvlWeek/Text"),
              "第" + std::to_string(p->lvlMdl().lvlCfgObj()->passLvlNum) + "周通关");
    ASSERT_TRUE(Ready(p, "drawBtn"));
    // The offer was slid away: its button shows and the draw is refused with the tip.
    p->logic().ShowOfferBtn(true);
    EXPECT_TRUE(Obj(p, "openAddCardUIBtn")->activeInHierarchy());
    ASSERT_TRUE(Click(Obj(p, "drawBtn")));
    Run(0.1);
    EXPECT_TRUE(HasText(*UIMgr::Ins().canvasTf.get(), "请先选择卡牌"));
    EXPECT_EQ(p->lvlMdl().currDrawNum(), 0);
    EXPECT_FALSE(p->allowUseItem());
    p->logic().ShowOfferBtn(false);
    ASSERT_TRUE(Click(Obj(p, "drawBtn")));
    EXPECT_EQ(p->lvlMdl().currDrawNum(), 1);
    // A second press finds the button non-interactable.
    EXPECT_FALSE(Ready(p, "drawBtn"));
    Click(Obj(p, "drawBtn"));
    EXPECT_EQ(p->lvlMdl().currDrawNum(), 1);
}

// An offer screen plugged in from above: it sees every offer and answers through the headless one.
struct RecordingOffer : IOfferScreen {
    IOfferScreen* inner = nullptr;
    int popUps = 0, recovers = 0;
    void PopUp(AddCardType t, const ICardCfg* cfg, bool isContinue, RunAction onClose) override {
        ++popUps;
        inner->PopUp(t, cfg, isContinue, std::move(onClose));
    }
    void AddCloverMulti(float f) override { inner->AddCloverMulti(f); }
    void ClosePanel() override { inner->ClosePanel(); }
    void Recover() override {
        ++recovers;
        inner->Recover();
    }
};

// The item row is an empty box at the start of a run: it says what it is for until an item
// arrives, and again once the last one has left.
TEST_F(LevelPanelTest, AnEmptyItemRowSaysWhatItIsFor) {
    LevelPanel* p = Enter(5, 1);
    ASSERT_TRUE(p);
    tv::SceneObject* note = Obj(p, "itemScroll/emptyTxt");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->activeInHierarchy());
    ItemModelObj* item = p->lvlMdl().creatNewItem(4);
    ASSERT_TRUE(item);
    EXPECT_FALSE(note->activeInHierarchy());
    p->logic().RemoveItem(item);
    EXPECT_TRUE(note->activeInHierarchy());
}

TEST_F(LevelPanelTest, ScreensAndButtonActionsPluggedInFromAboveTakeTheCalls) {
    LevelPanel::ClearHooks();
    RecordingOffer offer;
    int camp = 0, settings = 0;
    LevelPanel::AddSetup([&](LevelPanel& p) {
        offer.inner = &p.headlessOffer();
        p.offerScreen(&offer);
    });
    LevelPanel::SetBtnAction("camp", [&](LevelPanel&) { ++camp; });
    LevelPanel::SetBtnAction("settingBtn", [&](LevelPanel&) { ++settings; });
    LevelPanel* p = Enter(8, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(&p->offerScreen(), &offer);
    ASSERT_TRUE(Click(Obj(p, "drawBtn")));
    Run(0.5);
    // Cards are acting: the settings stay shut; the camp opens at any time.
    Click(Obj(p, "settingBtn"));
    Click(Obj(p, "camp"));
    EXPECT_EQ(settings, 0);
    EXPECT_EQ(camp, 1);
    ASSERT_TRUE(RunUntil([&] { return Ready(p, "settleBtn"); }));
    Click(Obj(p, "settingBtn"));
    EXPECT_EQ(settings, 1);
    ASSERT_TRUE(Click(Obj(p, "settleBtn")));
    ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); }));
    EXPECT_EQ(offer.popUps, 1);
    p->logic().ShowOfferBtn(true);
    Click(Obj(p, "openAddCardUIBtn"));
    EXPECT_EQ(offer.recovers, 1);
    p->logic().ShowOfferBtn(false);
    // Back to the display-free screen.
    p->offerScreen(nullptr);
    EXPECT_EQ(&p->offerScreen(), static_cast<IOfferScreen*>(&p->headlessOffer()));
    LevelPanel::ClearHooks();
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
}

// Times of the screen's steps in real seconds at a game speed, measured in frames of 1/60 s.
struct Timing {
    std::string what;
    double want;  // at speed 1
    double got = -1;
};

class Stopwatch {
  public:
    Stopwatch() : t0_(tv::GameClock::Ins().unscaledTime()) {}
    double operator()() const { return tv::GameClock::Ins().unscaledTime() - t0_; }

  private:
    double t0_;
};

TEST_F(LevelPanelTest, StepsTakeTheirTimesOnTheGameClockAndAQuarterAtSpeedFour) {
    const double frame = 1.0 / 60;
    double countdownAtOne = -1;
    for (int speed : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        std::vector<Timing> t;
        // The screen's durations are floats: widened here, once.
        auto put = [&](const std::string& what, auto want, double got) {
            t.push_back({what, static_cast<double>(want), got});
        };
        LevelPanel* p = Enter(21, 1);
        ASSERT_TRUE(p);
        p->lvlMdl().SpeedUpTurnOn(speed == 4);
        p->lvlMdl().BuildDeck(SampleBoardDeck());
        p->lvlMdl().dealPick([](int) { return 0; });
        LevelScreenLogic& lg = p->logic();
        ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); }));

        // Draw: nine entries, their effects, the countdown, the settle gate.
        ASSERT_TRUE(Click(Obj(p, "drawBtn")));
        Stopwatch draw;
        double spawned = -1, effects = -1, zero = -1, emptied = -1, settle = -1;
        int last = lg.aniIsPlayingNum(), zeros = 0;
        bool raised = false;
        ASSERT_TRUE(RunUntil([&] {
            const int n = lg.aniIsPlayingNum();
            if (n == 9 && spawned < 0) spawned = draw();
            if (spawned >= 0 && n > last) raised = true;  // a hit on a card that had reported
            if (spawned >= 0 && n == 0 && last != 0) {
                ++zeros;
                zero = draw();
            }
            last = n;
            std::vector<FoodCardSc*> cards;
            p->CardLayer()->GetComponentsInChildren(cards);
            for (FoodCardSc* c : cards)
                if (effects < 0 && c->isEffAniPlaying()) effects = draw();
            if (zero >= 0 && lg.waitAnis().empty() && emptied < 0) emptied = draw();
            if (!lg.waitAnis().empty()) emptied = -1;
            if (Ready(p, "settleBtn")) settle = draw();
            return settle >= 0;
        }));
        put("draw to the deal", LevelScreenLogic::DRAW_DELAY, spawned);
        put("deal to the effects", FoodCardViewLogic::ENTRY_TIME, effects - spawned);
        put("last report to the settle", LevelScreenLogic::OPEN_SETTLE_DELAY, settle - emptied);
        EXPECT_TRUE(raised) << "no card was hit after it had reported";
        EXPECT_EQ(zeros, 1) << "the countdown reached zero more than once";
        if (speed == 1) countdownAtOne = zero;
        put("draw to the countdown's end", countdownAtOne, zero);

        // Settle: the tips fly, one collection 0.8 s after the first arrives.
        const int stock0 = p->lvlMdl().currStockNum();
        ASSERT_TRUE(Click(Obj(p, "settleBtn")));
        Stopwatch press;
        tv::SceneObject* counter = Obj(p, "foodSettlement");
        double first = -1, rise = -1, banked = -1;
        float y0 = 0;
        int shownSum = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (first < 0 && counter->activeInHierarchy()) {
                first = press();
                y0 = counter->transform().position().y;
            }
            if (first >= 0 && rise < 0 && std::abs(counter->transform().position().y - y0) > 0.01f)
                rise = press();
            if (counter->activeInHierarchy())
                shownSum = std::stoi(Label(p, "foodSettlement").substr(1));
            if (p->lvlMdl().currStockNum() != stock0) banked = press();
            return banked >= 0;
        }));
        put("settle to the first yield", FoodCardViewLogic::SETTLE_TIME, first);
        put("first yield to the rise", LevelScreenLogic::COLLECT_DELAY, rise - first);
        put("first yield to the stock",
            LevelScreenLogic::COLLECT_DELAY + LevelScreenLogic::COLLECT_RISE, banked - first);
        EXPECT_GT(shownSum, 0);
        EXPECT_EQ(p->lvlMdl().currStockNum(), stock0 + shownSum) << "one collection of the sum";
        ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); }));

        // The meal tip: the run hears at 1 s, the tip is back in the pool at 2.2 s.
        auto tipOut = [&] {
            tv::SceneObject* tip = p->gameObject().Find(LevelPanel::CUT_FOOD_TIP);
            return tip && tip->activeInHierarchy();
        };
        const size_t live = pool().liveCount();
        double fed = -1, tipBack = -1;
        Stopwatch meal;
        lg.eatView(7, [&] { fed = meal(); });
        EXPECT_TRUE(tipOut());
        ASSERT_TRUE(RunUntil([&] {
            if (!tipOut()) tipBack = meal();
            return tipBack >= 0;
        }));
        EXPECT_EQ(pool().liveCount(), live);
        put("meal tip to the run", LevelScreenLogic::EAT_TIME, fed);
        put("meal tip back", 2.2, tipBack);

        // The week banner: dark with its text at 3 s, the run goes on at 5.5 s.
        double dark = -1, weekOn = -1;
        Stopwatch week;
        lg.ShowWeekBanner("第9周", [&] { weekOn = week(); });
        ASSERT_TRUE(RunUntil([&] {
            if (dark < 0 && HasText(*UIMgr::Ins().canvasTf.get(), "第9周")) dark = week();
            return weekOn >= 0;
        }));
        put("week banner dark", LevelScreenLogic::BANNER_WAIT + LevelScreenLogic::BANNER_FADE_IN,
            dark);
        put("week banner to the run", 5.5, weekOn);

        // The arrival banner.
        double arrived = -1;
        bool shown = false;
        Stopwatch arrival;
        lg.PlayAddPeople(3, [&] { arrived = arrival(); });
        ASSERT_TRUE(RunUntil([&] {
            shown |= HasText(*Obj(p, "AddPeople"), "×3");
            return arrived >= 0;
        }));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(Obj(p, "AddPeople")->activeInHierarchy());
        put("arrival banner", LevelScreenLogic::ARRIVAL_SLIDE, arrived);

        // A settle with no yield: "+0" at once, the collection still 0.8 s after it.
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        p = Enter(22, 1);
        p->lvlMdl().SpeedUpTurnOn(speed == 4);
        p->lvlMdl().BuildDeck(std::vector<int>(9, TheUtils::EMPTY_CRD_ID));
        ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); }));
        ASSERT_TRUE(Click(Obj(p, "drawBtn")));
        ASSERT_TRUE(RunUntil([&] { return Ready(p, "settleBtn"); }));
        ASSERT_TRUE(Click(Obj(p, "settleBtn")));
        Stopwatch none;
        EXPECT_TRUE(counter->activeInHierarchy());
        EXPECT_EQ(Label(p, "foodSettlement"), "+0");
        double closed = -1;
        ASSERT_TRUE(RunUntil([&] {
            if (!Obj(p, "foodSettlement")->activeInHierarchy()) closed = none();
            return closed >= 0;
        }));
        put("no-yield settle collected",
            LevelScreenLogic::COLLECT_DELAY + LevelScreenLogic::COLLECT_RISE, closed);

        for (const Timing& x : t)
            EXPECT_NEAR(x.got, x.want / speed, frame + 1e-3) << x.what << " got " << x.got;
        p->logic().CancelTimers();
        p->lvlMdl().CancelTimers();
        p->lvlMdl().SpeedUpTurnOn(false);
    }
}

// Paused at each phase of a round (the record written by the saver on the app's pause), the run
// continues on a fresh screen from the file: the same counters, deck and item row, the button the
// record opens, the stored offer again; the board starts empty.
TEST_F(LevelPanelTest, APauseAtEachPhaseContinuesOnAFreshScreen) {
    enum class Phase { DrawOpen, CardsActing, SettleOpen, Collecting, OfferPending };
    const std::pair<Phase, const char*> phases[] = {{Phase::DrawOpen, "draw open"},
                                                    {Phase::CardsActing, "cards acting"},
                                                    {Phase::SettleOpen, "settle open"},
                                                    {Phase::Collecting, "collecting"},
                                                    {Phase::OfferPending, "offer pending"}};
    // Seed 31's deck grows past nine by a card's effect while it holds empty cards.
    for (const int seed : {2, 31})
        for (auto [phase, name] : phases) {
            SCOPED_TRACE(std::string(name) + ", seed " + std::to_string(seed));
            tvtest::TempDir dir;
            FreshRecord(seed, 2);
            tv::SaveStore::SetCurrent(std::make_shared<tv::FileSaveStore>(dir.path()));
            LevelPanel* p = UIMgr::GU<LevelPanel>();
            ASSERT_TRUE(p);
            p->headlessOffer().policy(
                [&](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
            p->OnEnter(false);
            UIMgr::Ins().canvasTf->AddComponent<OnAppCmnSc>()->gd = &SaveData::Ins();
            // Three rounds: through the first meal and the next week's item offer.
            for (int r = 0; r < 3; ++r) {
                ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); })) << "round " << r;
                ASSERT_TRUE(Click(Obj(p, "drawBtn")));
                ASSERT_TRUE(RunUntil([&] { return Ready(p, "settleBtn"); }));
                ASSERT_TRUE(Click(Obj(p, "settleBtn")));
            }
            ASSERT_TRUE(RunUntil([&] { return Ready(p, "drawBtn"); }));
            ASSERT_FALSE(p->lvlMdl().itemCards().empty()) << "no item row to carry over";
            Snapshot atDraw = Take(p->lvlMdl());
            atDraw.stock = SaveData::Ins().curStockNum;
            std::sort(atDraw.deck.begin(), atDraw.deck.end());
            if (phase != Phase::DrawOpen) {
                ASSERT_TRUE(Click(Obj(p, "drawBtn")));
                if (phase == Phase::CardsActing) Run(1.5);
            }
            if (phase >= Phase::SettleOpen) {
                ASSERT_TRUE(RunUntil([&] { return Ready(p, "settleBtn"); }));
            }
            std::vector<int> offered;
            if (phase >= Phase::Collecting) {
                if (phase == Phase::OfferPending) p->headlessOffer().policy(nullptr);  // no answer
                ASSERT_TRUE(Click(Obj(p, "settleBtn")));
                if (phase == Phase::Collecting) Run(0.4);
            }
            if (phase == Phase::OfferPending) {
                ASSERT_TRUE(RunUntil([&] { return p->headlessOffer().shown(); }, 10));
                for (const ICardCfg* c : p->headlessOffer().info().cards)
                    offered.push_back(c->idCfg());
                ASSERT_FALSE(offered.empty());
            }
            tv::Scene::Ins().ApplicationPause(true);  // the saver writes the record
            tv::Scene::Ins().ApplicationPause(false);
            Run(0.1);
            Snapshot before = Take(p->lvlMdl());
            // The record banks the yields already shown, as the continued run's collection will.
            before.stock = SaveData::Ins().curStockNum;
            std::sort(before.deck.begin(), before.deck.end());
            // A deal is stored as the run the draw found: the draw comes back.
            if (phase == Phase::CardsActing) before = atDraw;
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();

            // A fresh screen on the record read back from the file.
            uitest::ResetUI();
            SaveData::Dispose();
            tv::SaveStore::SetCurrent(std::make_shared<tv::FileSaveStore>(dir.path()));
            SaveData::Ins().Load();
            ASSERT_TRUE(LoadScene());
            const bool drawOpen = SaveData::Ins().drawBtnOpen();
            p = UIMgr::GU<LevelPanel>();
            ASSERT_TRUE(p);
            p->headlessOffer().policy(nullptr);
            p->OnEnter(true);
            Snapshot after = Take(p->lvlMdl());
            std::sort(after.deck.begin(), after.deck.end());
            EXPECT_EQ(after, before);
            std::vector<FoodCardSc*> board;
            p->CardLayer()->GetComponentsInChildren(board);
            EXPECT_TRUE(board.empty()) << "the board starts empty";
            // The item row shows the run's items, one cell each, inside the row's viewport.
            RunUntil([] { return false; }, 0.05);  // one layout pass
            tv::Vec3 v[4];
            Obj(p, "itemScroll/Viewport")->transform().GetWorldCorners(v);
            size_t cells = 0;
            for (YCellParSc* c : p->ItemList()->viewList()) {
                if (!c->gameObject().activeInHierarchy()) continue;
                ++cells;
                tv::Vec3 r[4];
                c->transform().GetWorldCorners(r);
                if (cells * 122 > 660) continue;  // scrolled into view later
                EXPECT_TRUE(r[0].x >= v[0].x - 0.5f && r[2].x <= v[2].x + 0.5f &&
                            r[0].y >= v[0].y - 0.5f && r[2].y <= v[2].y + 0.5f)
                    << "item cell " << cells << " at x " << r[0].x << ".." << r[2].x;
            }
            EXPECT_EQ(cells, p->lvlMdl().itemCards().size());
            EXPECT_EQ(Label(p, "foodStoreUI/foodStockNum"), std::to_string(before.stock));
            if (!offered.empty()) {
                ASSERT_TRUE(p->headlessOffer().shown());
                std::vector<int> again;
                for (const ICardCfg* c : p->headlessOffer().info().cards)
                    again.push_back(c->idCfg());
                EXPECT_EQ(again, offered) << "the stored offer comes back";
            } else if (drawOpen && before.draws < p->lvlMdl().maxDrawNum()) {
                EXPECT_TRUE(Ready(p, "drawBtn"));
            } else {
                // Stored after the draw's settle opened: the draw shows shut and the run collects.
                EXPECT_TRUE(Obj(p, "drawBtn")->activeInHierarchy());
                EXPECT_FALSE(Ready(p, "drawBtn"));
            }
            EXPECT_EQ(drawOpen, phase <= Phase::CardsActing);
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
            uitest::ResetUI();
            ASSERT_TRUE(LoadScene());
        }
}

TEST(LevelFlagsTest, FlagsAreTakenOutOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int level, speed;
        bool cont;
        size_t rest;
    };
    const Case cases[] = {
        {{"thornvale", "--level", "3", "--headless"}, true, 3, 1, false, 2},
        {{"thornvale", "--level", "2", "--continue", "--speed", "4"}, true, 2, 4, true, 1},
        {{"thornvale", "--headless"}, true, 0, 1, false, 2},
        {{"thornvale", "--level"}, false, 0, 1, false, 0},
        {{"thornvale", "--level", "0"}, false, 0, 1, false, 0},
        {{"thornvale", "--level", "2x"}, false, 0, 1, false, 0},
        {{"thornvale", "--level", "2", "--speed", "2"}, false, 0, 1, false, 0},
        {{"thornvale", "--continue"}, false, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> store = c.args;
        std::vector<char*> argv;
        for (auto& a : store) argv.push_back(a.data());
        std::vector<char*> rest;
        LevelStart ls;
        std::string error;
        const bool ok = TakeLevelFlags(static_cast<int>(argv.size()), argv.data(), rest, ls, error);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] + " " + std::to_string(c.args.size()) : "");
        EXPECT_EQ(ok, c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(ls.level, c.level);
        EXPECT_EQ(ls.speed, c.speed);
        EXPECT_EQ(ls.isContinue, c.cont);
        EXPECT_EQ(rest.size(), c.rest);
    }
}

// The picture of the screen after the first deal, through the software renderer.
class LevelPanelShotTest : public uitest::ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        LevelPanel::ClearHooks();
        RegisterLevelPanelPreviews();
    }
};

TEST_F(LevelPanelShotTest, MidRunScreenShowsItsCountersInsideTheSafeArea) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("LevelPanel", error)) << error;
    Frames();
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p && p->gameObject().activeInHierarchy());
    tv::SceneObject& root = p->gameObject();
    EXPECT_EQ(root.Find("roundNum/Text")->GetComponent<tv::Text>()->text(),
              "1/" + std::to_string(p->lvlMdl().maxDrawNum()));
    EXPECT_EQ(root.Find("diffcultUI/Text")->GetComponent<tv::Text>()->text(),
              p->lvlMdl().lvlCfgObj()->nameStr);
    EXPECT_FALSE(root.Find("drawBtn")->GetComponent<tv::Button>()->interactable());
    // The preview shows the board after the deal: nine cards at their full size, the settle open.
    EXPECT_TRUE(p->logic().settleBtnShown() && p->logic().settleBtnInteractable());
    std::vector<FoodCardSc*> board;
    p->CardLayer()->GetComponentsInChildren(board);
    ASSERT_EQ(board.size(), 9u);
    for (FoodCardSc* c : board) EXPECT_NEAR(c->transform().localScale().x, 1.0f, 1e-3f);
    // The yield tips ("+3") cover no card's name, their own or the one above.
    std::vector<tv::Text*> labels;
    root.GetComponentsInChildren(labels);
    int tips = 0;
    for (tv::Text* t : labels) {
        tv::Transform* parent = t->transform().parent();
        if (!parent || parent->gameObject().name() != "AddFoodTip") continue;
        ++tips;
        const uitest::Box a = uitest::WorldBox(parent->gameObject());
        for (FoodCardSc* c : board)
            EXPECT_FALSE(a.Overlaps(uitest::WorldBox(c->nameText->gameObject())))
                << t->text() << " over " << c->nameText->text();
    }
    EXPECT_GT(tips, 0);
    // The rules' gap shows between the frames of neighbours, across and down alike.
    for (FoodCardSc* a : board)
        for (FoodCardSc* b : board) {
            const uitest::Box fa = uitest::WorldBox(*a->gameObject().Find("cardFrame"));
            const uitest::Box fb = uitest::WorldBox(*b->gameObject().Find("cardFrame"));
            const float across = fb.x0 - fa.x1, down = fa.y0 - fb.y1;
            const bool sameRow = std::abs(fa.y0 - fb.y0) < 1,
                       sameColumn = std::abs(fa.x0 - fb.x0) < 1;
            if (sameRow && across > 0 && across < 60) {
                EXPECT_NEAR(across, FoodCardSc::GAP, 1);
            }
            if (sameColumn && down > -30 && down < 60) {
                EXPECT_NEAR(down, FoodCardSc::GAP, 1);
            }
        }

    // Every text and button that shows lies inside the safe area; buttons are big enough to tap.
    for (tv::Text* t : uitest::ShownTexts(root))
        uitest::ExpectInSafeArea(t->gameObject(),
                                 t->gameObject().name() + " \"" + t->text() + "\"");
    std::vector<tv::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    for (tv::Button* b : buttons) uitest::ExpectTapSize(b->gameObject(), b->gameObject().name());
    // A long stock or need keeps clear of its box's edges.
    for (int big : {9999, 99704, 999999}) {
        p->logic().addFoodDirectly(big - p->lvlMdl().currStockNum());
        tv::Text* t = root.Find("foodStoreUI/foodStockNum")->GetComponent<tv::Text>();
        ASSERT_EQ(t->text(), std::to_string(big));
        EXPECT_LT(t->preferredWidth(), t->gameObject().transform().size().x - 4) << big;
        EXPECT_GE(t->fontSize(), 20) << big;
        // The number's box stays off its counter's rim.
        EXPECT_LE(uitest::WorldBox(t->gameObject()).x1,
                  uitest::WorldBox(*root.Find("foodStoreUI")).x1 - 4)
            << big;
    }

    const uitest::Picture s = Shoot("LevelPanel");
    ASSERT_TRUE(s);
    ASSERT_EQ(s.width(), 720);
    EXPECT_GT(s.Colours(), 40u);  // drawn, not blank
    // The forest background shows between the board and the item row.
    const uint32_t bg = s.At(330, -185);
    EXPECT_GT((bg >> 8) & 0xFF, (bg >> 16) & 0xFF);  // green over red
}

// Pictures of a seeded run at fixed moments: the deal, arrows and tips, the settle, the meal,
// the week banner. Each is checked for what it must show and kept under build/screens/.
TEST_F(LevelPanelShotTest, SeededRunAtFixedMomentsShowsWhatItMust) {
    if (TheUtils::initFoods.empty()) TheUtils::Init();
    FreshRecord(7, 1);
    ASSERT_TRUE(LoadScene());
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p);
    GreedyPolicy greedy;
    p->headlessOffer().policy(
        [&](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
    p->OnEnter(false);
    p->lvlMdl().BuildDeck(SampleBoardDeck());
    p->lvlMdl().dealPick([](int) { return 0; });
    tv::SceneObject& root = p->gameObject();
    auto frames = [&](double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); };
    auto until = [&](const std::function<bool()>& pred, double seconds) {
        for (int i = 0; i < seconds * 60 && !pred(); ++i) app->Frame(tv::App::kHeadlessFrame);
        return pred();
    };
    auto ready = [&](const char* btn) {
        tv::SceneObject* o = root.Find(btn);
        return o->activeInHierarchy() && o->GetComponent<tv::Button>()->interactable();
    };
    using uitest::InSafeArea;
    auto shot = [&](const std::string& moment) { return Shoot("LevelPanel-" + moment); };
    auto colours = [](const uitest::Picture& s, float x0, float y0, float x1, float y1) {
        return s.Colours({x0, y0, x1, y1}, 6);
    };
    auto cards = [&] {
        std::vector<FoodCardSc*> v;
        p->CardLayer()->GetComponentsInChildren(v);
        return v;
    };

    ASSERT_TRUE(until([&] { return ready("drawBtn"); }, 5));
    ASSERT_TRUE(Click(root.Find("drawBtn")));
    // After the deal: nine cards on their slots, inside the safe area, names readable.
    frames(static_cast<double>(LevelScreenLogic::DRAW_DELAY + FoodCardViewLogic::ENTRY_TIME) +
           0.05);
    const uitest::Picture deal = shot("deal");
    ASSERT_TRUE(deal);
    ASSERT_EQ(cards().size(), 9u);
    for (FoodCardSc* c : cards()) {
        EXPECT_TRUE(InSafeArea(c->gameObject())) << c->name();
        EXPECT_FALSE(c->nameText->text().empty());
        EXPECT_NEAR(c->transform().localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_GT(colours(deal, -255, -150, 255, 370), 30u);

    // Arrows of the centre card and the multiplier tips of its targets.
    frames(0.6);
    std::vector<ArrowAniSc*> arrows;
    p->AniLayer()->GetComponentsInChildren(arrows);
    EXPECT_FALSE(arrows.empty());
    for (ArrowAniSc* a : arrows) EXPECT_TRUE(InSafeArea(a->gameObject()));
    ASSERT_TRUE(until([&] { return p->AniLayer()->Find(PoolName::MultiTip) != nullptr; }, 3));
    frames(0.3);
    const uitest::Picture fx = shot("effects");
    ASSERT_TRUE(fx);

    // The settle: the counter shows the round's sum.
    ASSERT_TRUE(until([&] { return ready("settleBtn"); }, 20));
    ASSERT_TRUE(Click(root.Find("settleBtn")));
    ASSERT_TRUE(until([&] { return root.Find("foodSettlement")->activeInHierarchy(); }, 2));
    frames(0.2);
    const uitest::Picture settle = shot("settle");
    ASSERT_TRUE(settle);
    tv::SceneObject* counter = root.Find("foodSettlement");
    EXPECT_TRUE(InSafeArea(*counter));
    EXPECT_EQ(counter->GetComponentInChildren<tv::Text>()->text().rfind('+', 0), 0u);

    // The meal: the week's last draw, then the "-" tip on its way from stock to need.
    ASSERT_TRUE(until([&] { return ready("drawBtn"); }, 20));
    ASSERT_TRUE(Click(root.Find("drawBtn")));
    ASSERT_TRUE(until([&] { return ready("settleBtn"); }, 20));
    ASSERT_TRUE(Click(root.Find("settleBtn")));
    tv::SceneObject* tip = nullptr;
    ASSERT_TRUE(until(
        [&] {
            tip = root.Find(LevelPanel::CUT_FOOD_TIP);
            return tip && tip->activeInHierarchy();
        },
        30));
    frames(0.9);  // near the need display
    const uitest::Picture meal = shot("meal");
    ASSERT_TRUE(meal);
    EXPECT_TRUE(InSafeArea(*tip));
    EXPECT_EQ(tip->GetComponentInChildren<tv::Text>(true)->text().rfind('-', 0), 0u);

    // The week banner at its darkest, with the new week's name.
    BlackScrnTxtEffSc* banner = nullptr;
    ASSERT_TRUE(until(
        [&] {
            std::vector<BlackScrnTxtEffSc*> b;
            UIMgr::Ins().canvasTf->GetComponentsInChildren(b);
            banner = b.empty() ? nullptr : b.front();
            return banner &&
                   banner->gameObject().GetComponentInChildren<tv::Text>()->text() == "第2周";
        },
        10));
    frames(0.5);
    const uitest::Picture week = shot("week");
    ASSERT_TRUE(week);
    const uint32_t dark = week.At(200, -400);
    EXPECT_LT(((dark >> 16) & 0xFF) + ((dark >> 8) & 0xFF) + (dark & 0xFF), 60u)
        << std::hex << dark;
    EXPECT_TRUE(InSafeArea(banner->gameObject().GetComponentInChildren<tv::Text>()->gameObject()));
    EXPECT_GT(colours(week, -200, -40, 200, 40), 2u);  // the text on black
    p->logic().CancelTimers();
    p->lvlMdl().CancelTimers();
}

}  // namespace
