// The level screen played by clicks on its buttons, against the same run on the display-free
// screen; the gate while an offer is slid away; a picture of the screen mid-run.
#include "ui/LevelPanel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "UIFixture.h"
#include "config/CfgMgr.h"
#include "config/ICardCfg.h"
#include "config/TheUtils.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessItemCardView.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "rules/sim/SimPolicy.h"
#include "ui/PanelPreviews.h"

namespace {

// What the player can see of the run after a round.
struct Snapshot {
    int stock = 0, need = 0, week = 0, draws = 0, people = 0;
    std::vector<int> deck;
    std::vector<std::pair<int, int>> items;  // (id, cards of that id)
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
        s.items.push_back({i->cfg()->idCfg(), i->theSameNum()});
    return s;
}

void FreshRecord(uint64_t seed, int lvl) {
    tv::GameClock::Ins().Reset();
    tv::GlobalRandom().Seed(seed);
    tv::CosmeticRandom().Seed(seed + 1000);
    tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
    SaveData::Dispose();
    SaveData::Ins().Load();
    SaveData::Ins().InitOnce();
    SaveData::Ins().curLvlNum = lvl;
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
class LevelPanelShotTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterLevelPanelPreviews();
    }
    void TearDown() override {
        app.reset();
        UITest::TearDown();
    }
    std::unique_ptr<tv::App> app;
};

uint32_t Pixel(SDL_Surface* s, float x, float y) {
    const int px = static_cast<int>(x + 360), py = static_cast<int>(640 - y);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             py * s->pitch)[px] &
           0xFFFFFF;
}

TEST_F(LevelPanelShotTest, MidRunScreenShowsItsCountersInsideTheSafeArea) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("LevelPanel", error)) << error;
    for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(p && p->gameObject().activeInHierarchy());
    tv::SceneObject& root = p->gameObject();
    EXPECT_EQ(root.Find("roundNum/Text")->GetComponent<tv::Text>()->text(),
              "1/" + std::to_string(p->lvlMdl().maxDrawNum()));
    EXPECT_EQ(root.Find("diffcultUI/Text")->GetComponent<tv::Text>()->text(),
              p->lvlMdl().lvlCfgObj()->nameStr);
    EXPECT_FALSE(root.Find("drawBtn")->GetComponent<tv::Button>()->interactable());

    // Every text and button that shows lies inside the safe area; buttons are big enough to tap.
    std::vector<tv::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<tv::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    auto rect = [](const tv::SceneObject& o) {
        tv::Vec3 c[4];
        o.transform().GetWorldCorners(c);
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    for (tv::Text* t : texts) {
        if (t->text().empty()) continue;
        auto r = rect(t->gameObject());
        EXPECT_TRUE(r[0] >= -340 && r[2] <= 340 && r[1] >= -620 && r[3] <= 620)
            << t->gameObject().name() << " \"" << t->text() << "\"";
    }
    for (tv::Button* b : buttons) {
        auto r = rect(b->gameObject());
        EXPECT_GE(r[2] - r[0], 88) << b->gameObject().name();
        EXPECT_GE(r[3] - r[1], 88) << b->gameObject().name();
    }

    const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "LevelPanel.png").string();
    ASSERT_TRUE(app->Screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 720);
    std::set<uint32_t> colours;
    for (int y = -636; y < 640; y += 8)
        for (int x = -356; x < 360; x += 8)
            colours.insert(Pixel(s, static_cast<float>(x), static_cast<float>(y)));
    EXPECT_GT(colours.size(), 40u);  // drawn, not blank
    // The forest background shows between the board and the item row.
    const uint32_t bg = Pixel(s, 330, -185);
    EXPECT_GT((bg >> 8) & 0xFF, (bg >> 16) & 0xFF);  // green over red
    SDL_FreeSurface(s);
}

}  // namespace
