// Card views on a board of real views: they report to the screen in the same order and at the
// same game-clock times as the headless views, the pool gets every spawned object back, and the
// board looks like a board mid-effect.
#include "level_screen/CardViewSc.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"
#include "level_screen/BoardEffects.h"
#include "level_screen/CardBoard.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "support/TestSupport.h"
#include "ui/CardViewPreviews.h"
#include "ui/PanelPreviews.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"

using namespace rulestest;
using namespace tc;

namespace {

// The screen's count of running card animations and the settle gate, each time one changes.
struct Step {
    // Seconds of game time since the round began.
    double t;
    std::string state;
};

// Packs four values into one string to compare: running animations, waiting ones, the settle
// button, the stock. "2/1/-/9" is two running, one waiting, settle locked and a stock of 9.
std::string State(LevelScreenLogic& s) {
    return std::to_string(s.aniIsPlayingNum()) + "/" + std::to_string(s.waitAnis().size()) + "/" +
           (s.settleBtnInteractable() ? "settle" : "-") + "/" +
           std::to_string(s.lvlMdl().currStockNum());
}

// Plays one round (draw, effects, settle, collection) and records every change of state.
std::vector<Step> Round(Game& g) {
    std::vector<Step> steps;
    auto& clk = tv::GameClock::Ins();
    const double t0 = clk.time();
    std::string last = State(*g.screen);
    // Records a step only when the state differs from the last one seen. It always returns false,
    // so it can stand before || in the conditions below and run at every poll without ending the
    // wait.
    auto watch = [&] {
        const std::string now = State(*g.screen);
        if (now != last) steps.push_back({clk.time() - t0, now});
        last = now;
        return false;
    };
    g.screen->drawClk();
    g.RunUntil(
        [&] {
            return watch() || (g.screen->settleBtnShown() && g.screen->settleBtnInteractable());
        },
        60);
    g.screen->settleClk();
    g.RunUntil([&] { return watch() || (!g.screen->settlementShown() && g.m().allowSetting()); },
               60);
    // Takes in a change made after the last poll.
    watch();
    return steps;
}

class FoodCardScTest : public ::testing::Test {
  protected:
    // The engine and the UI manager left by an earlier test go before the scene is loaded, so no
    // test finds the objects of another.
    void SetUp() override {
        tv::ResetEngine();
        UIMgr::Dispose();
        RegisterUIComponents();
        UIScene::Load();
    }
    void TearDown() override {
        // Runs after every test, also when no preview was shown or the test has disposed of it
        // already, so this call must bear having nothing to do.
        DisposeCardViewPreview();
        UIMgr::Dispose();
        tv::ResetEngine();
    }
    // The game's screen swapped for one whose board shows real card views.
    void UseCardViews(Game& g) {
        // Call this before g.Start. The assignment below destroys the game's first screen, so the
        // dialogs, the offers and LevelScreenLogic::ins must all be pointed at the new one.
        board = CardBoard::Build(UIMgr::Ins().NormalTf.get());
        g.screen = std::make_unique<CardBoardScreen>(g.offer, g.dialogs);
        g.dialogs.Attach(*g.screen);
        g.offer.Attach(*g.screen);
        LevelScreenLogic::ins(g.screen.get());
    }
    tv::ObjectPool& pool() { return *CardBoard::Pool(); }
    // Null until UseCardViews builds a board; the scene holds the object, and a second call
    // overwrites the pointer.
    tv::SceneObject* board = nullptr;
};

// The nine cards of a three by three board, in the order they are dealt; index 4 is the centre.
struct Deal {
    const char* name;
    std::vector<int> cards;
};

const std::vector<Deal>& Deals() {
    static const std::vector<Deal> d = {
        {"add near in the centre",
         {PLAIN, PLAIN, PLAIN, PLAIN, ADD_NEAR, PLAIN, PLAIN, PLAIN, PLAIN}},
        {"wand in the centre", {PLAIN, PLAIN, PLAIN, PLAIN, WAND, PLAIN, PLAIN, PLAIN, PLAIN}},
        {"eater among cards that add cards when eaten",
         {PLAIN, BE_CLEAR_ADD, PLAIN, PLAIN, EATER, PLAIN, PLAIN, BE_CLEAR_ADD, PLAIN}},
        {"flights and a lamp that doubles",
         {PROB, PLAIN, LAMP_DOUBLE, PLAIN, LAMP_RECOVER, PLAIN, COUNT, PLAIN, RNDM}},
    };
    return d;
}

}  // namespace

TEST_F(FoodCardScTest, ReportsInTheOrderAndAtTheTimesOfTheHeadlessViews) {
    for (const Deal& d : Deals()) {
        SCOPED_TRACE(d.name);
        std::vector<Step> headless, real;
        {
            // Both runs use the same seed, deck and level, so only the views differ. The braces
            // end the first game before the second begins.
            Game g(5);
            tc::Install();
            g.Start(1);
            g.DeckInOrder(d.cards);
            headless = Round(g);
        }
        {
            Game g(5);
            tc::Install();
            UseCardViews(g);
            g.Start(1);
            g.DeckInOrder(d.cards);
            real = Round(g);
            // The deal was drawn with real views.
            std::vector<FoodCardSc*> cards;
            // Guards against comparing the headless views with themselves.
            board->GetComponentsInChildren(cards);
            EXPECT_FALSE(cards.empty());
            // The screen goes before the board whose views it uses, and the flush clears the board
            // away before the next deal builds its own.
            g.screen.reset();
            tv::SceneObject::Destroy(board);
            tv::Scene::Ins().FlushDestroyed();
        }
        // Two empty recordings would compare as equal, so the round must have changed something.
        ASSERT_FALSE(headless.empty());
        // Has to stop the test on a mismatch, because the loop reads headless by the indexes of
        // real.
        ASSERT_EQ(real.size(), headless.size());
        for (size_t i = 0; i < real.size(); ++i) {
            EXPECT_EQ(real[i].state, headless[i].state) << "step " << i;
            EXPECT_NEAR(real[i].t, headless[i].t, 1e-3) << "step " << i << " " << real[i].state;
        }
    }
}

TEST_F(FoodCardScTest, PoolGetsEverySpawnBackOverManyRounds) {
    Game g(9);
    tc::Install();
    UseCardViews(g);
    g.Start(1);
    g.DeckInOrder({PROB, BE_CLEAR_ADD, LAMP_DOUBLE, PLAIN, WAND, ADD_NEAR, EATER, COUNT, RNDM});
    // Takes the first choice of every offer, so no round waits for a player.
    g.offer.policy([](const OfferInfo&) { return OfferAction::TakeAt(0); });
    // Frames of the scene, so that flying cards leave their after-images.
    auto frames = [&](const std::function<bool()>& done, double maxSeconds) {
        // Steps the scene until done() holds or the time is up: a limit of 30 s is 1800 frames.
        // The answer is asked once more at the end, so success on the last frame counts.
        for (int i = 0; i < maxSeconds * 60 && !done(); ++i) tv::Scene::Ins().Tick(1.0 / 60);
        return done();
    };
    bool sawArrow = false, sawTrail = false, sawTip = false;
    const size_t idleArrows = pool().idleCount(PoolName::greenArrow);
    for (int round = 0; round < 6 && g.m().runOpen(); ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(frames(
            [&] { return g.screen->drawBtnShown() && g.screen->drawBtnInteractable(); }, 30));
        g.screen->drawClk();
        ASSERT_TRUE(frames(
            [&] {
                // Looked at on every frame, since effects are gone again by the time the settle
                // button shows. An arrow counts when the idle stock has shrunk or when one is
                // found on the layer.
                sawArrow |= pool().idleCount(PoolName::greenArrow) < idleArrows ||
                            CardBoard::Ins().aniLayer->Find(PoolName::greenArrow) != nullptr;
                sawTrail |= CardBoard::Ins().trailLayer->childCount() > 0;
                sawTip |= CardBoard::Ins().aniLayer->Find(PoolName::AddFoodTip) != nullptr;
                return g.screen->settleBtnShown() && g.screen->settleBtnInteractable();
            },
            60));
        g.screen->settleClk();
        ASSERT_TRUE(
            frames([&] { return !g.screen->settlementShown() && g.m().allowSetting(); }, 60));
    }
    // Without these three the pool check below could pass on rounds that spawned no effects at
    // all.
    EXPECT_TRUE(sawArrow);
    EXPECT_TRUE(sawTrail);
    EXPECT_TRUE(sawTip);
    // After-images fade in about 200 frames; then only the board's own cards are out.
    frames([] { return false; }, 4);
    std::vector<FoodCardSc*> onBoard;
    CardBoard::Ins().cardLayer->GetComponentsInChildren(onBoard);
    std::vector<RotateWandSc*> wands;  // a wand stays on its card until the card leaves
    CardBoard::Ins().cardLayer->GetComponentsInChildren(wands);
    // Every card and every wand accounts for one live object; a higher count is an effect that did
    // not go back.
    EXPECT_EQ(pool().liveCount(), onBoard.size() + wands.size());
    for (FoodCardSc* c : onBoard) EXPECT_TRUE(c->modelObj()) << "a card on the board with no model";
    // The run closes: the board goes back as well.
    g.screen->Quit();
    EXPECT_EQ(pool().liveCount(), 0u);
    EXPECT_EQ(pool().lostCount(), 0u);
}

namespace {

// Owns its surface and frees it at the end. When the file can't be loaded s stays null, so check
// it before at or Colours.
struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // Converts to four bytes a pixel, which at() relies on when it reads a pixel as one
            // uint32_t.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    uint32_t at(float x, float y) const {
        // Turns scene units, with the origin in the middle and y upwards, into pixels of a 720 by
        // 1280 picture: (-250, 270) is pixel (110, 370). Nothing is clamped, so the point must lie
        // inside the picture.
        int px = static_cast<int>(x + 360), py = static_cast<int>(640 - y);
        // The pitch is in bytes, so the row is found on a byte pointer and only then indexed by
        // pixel. The mask drops the alpha.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 py * s->pitch)[px] &
               0xFFFFFF;
    }
    // Samples every fourth unit and leaves out the upper bounds: 500 by 540 units give 125 * 135 =
    // 16875 samples.
    size_t Colours(float x0, float y0, float x1, float y1) const {
        std::set<uint32_t> c;
        for (float y = y0; y < y1; y += 4)
            for (float x = x0; x < x1; x += 4) c.insert(at(x, y));
        return c.size();
    }
};

bool InSafeArea(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right. The limits leave 20 units free on
    // each side of a screen of 720 by 1280.
    return c[0].x >= -340 && c[2].x <= 340 && c[0].y >= -620 && c[2].y <= 620;
}

}  // namespace

TEST_F(FoodCardScTest, PreviewShowsNineCardsWithArrowsMidEffect) {
    tv::AppOptions o;
    o.headless = true;
    tv::App app(o);
    ASSERT_TRUE(app.Init());
    RegisterCardViewPreviews();
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("FoodCardSc", error)) << error;
    // The preview opens on the dealt board: nine cards at their full size.
    std::vector<FoodCardSc*> cards;
    CardBoard::Ins().cardLayer->GetComponentsInChildren(cards);
    ASSERT_EQ(cards.size(), 9u);
    for (FoodCardSc* c : cards) EXPECT_NEAR(c->transform().localScale().x, 1.0f, 1e-3f);
    // Half of the arrows' pokes.
    for (int i = 0; i < 30; ++i) app.Frame(tv::App::kHeadlessFrame);
    for (FoodCardSc* c : cards) EXPECT_TRUE(InSafeArea(c->gameObject())) << c->name();
    std::vector<ArrowAniSc*> arrows;
    CardBoard::Ins().aniLayer->GetComponentsInChildren(arrows);
    EXPECT_FALSE(arrows.empty());
    tvtest::TempDir dir;
    const std::string path = (dir.path() / "board.png").string();
    ASSERT_TRUE(app.Screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.s);
    // The board: frames, icons, names and arrows, not one flat colour.
    EXPECT_GT(png.Colours(-250, -270, 250, 270), 30u);
    // Keeps the picture when TV_KEEP_SHOTS names a folder. The error code stops a failed copy from
    // throwing, so it can't fail the test.
    if (const char* keep = std::getenv("TV_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::copy_file(path, std::string(keep) + "/FoodCardSc.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    // The app is a local and is gone before TearDown runs, so the preview is disposed of here,
    // while the app still exists.
    DisposeCardViewPreview();
}

TEST_F(FoodCardScTest, ATapOnABoardCardGoesToTheTapHookOnly) {
    Game g(4);
    tc::Install();
    UseCardViews(g);
    g.Start(1);
    g.DeckInOrder({PLAIN, PLAIN, PLAIN, PLAIN, ADD_NEAR, PLAIN, PLAIN, PLAIN, PLAIN});
    g.screen->drawClk();
    g.RunUntil([&] { return g.screen->settleBtnShown() && g.screen->settleBtnInteractable(); }, 60);
    std::vector<FoodCardSc*> cards;
    CardBoard::Ins().cardLayer->GetComponentsInChildren(cards);
    ASSERT_EQ(cards.size(), 9u);
    FoodCardSc* centre = nullptr;
    // Finds the card by its id, because the order of the children need not be the order of the
    // deal; ADD_NEAR was dealt once.
    for (FoodCardSc* c : cards)
        if (c->modelObj() && c->modelObj()->cfg()->idCfg() == ADD_NEAR) centre = c;
    ASSERT_TRUE(centre);
    tv::SceneObject* frame = centre->gameObject().Find("cardFrame");
    ASSERT_TRUE(frame);

    // No hook: the tap changes nothing.
    const tv::Vec3 scale = centre->transform().localScale();
    // The click goes to the frame, a child of the card, and not to the card's own object.
    tv::EventSystem::Ins().ClickObject(frame);
    EXPECT_EQ(centre->transform().localScale().x, scale.x);

    std::vector<CardTap> taps;
    CardViewSc::SetTapHook([&](const CardTap& t) { taps.push_back(t); });
    tv::EventSystem::Ins().ClickObject(frame);
    // The hook refers to the local taps, so it is cleared before the first ASSERT that could leave
    // the test early.
    CardViewSc::SetTapHook(nullptr);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].cfgId, ADD_NEAR);
    EXPECT_FALSE(taps[0].isItem);
    EXPECT_EQ(taps[0].model, centre->modelObj());
    EXPECT_EQ(taps[0].view, centre);
    // With the hook gone another tap must add nothing.
    tv::EventSystem::Ins().ClickObject(frame);
    EXPECT_EQ(taps.size(), 1u);
}
