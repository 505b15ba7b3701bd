// Continuing stored runs: a record holding values no run writes is dropped with nothing of it
// loaded; runs stored at any moment continue to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Log.h"
#include "rules/sim/SimPolicy.h"

using namespace rulestest;
using namespace tc;

// The run is dropped before anything of it is loaded, the rest of the record stays, and the
// player sees the notice over the level list.
TEST(StoredRunTest, OddRecordsAreDroppedOnContinue) {
    struct Case {
        const char* what;
        std::function<void(SaveData&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"unknown food id",
         [](SaveData& s) {
             s.curFdCrd.push_back({999999, 1});
         },
         "unknown food card id 999999"},
        {"food id 0",
         [](SaveData& s) {
             s.curFdCrd.push_back({0, 2});
         },
         "unknown food card id 0"},
        {"food count 0",
         [](SaveData& s) {
             s.curFdCrd.push_back({PLAIN, 0});
         },
         "count 0"},
        {"huge food count",
         [](SaveData& s) {
             s.curFdCrd.push_back({PLAIN, 2000000000});
         },
         "count 2000000000"},
        {"short food entry", [](SaveData& s) { s.curFdCrd.push_back({PLAIN}); }, "food entry of 1"},
        {"unknown item id",
         [](SaveData& s) {
             s.curItmCrd.push_back({-5, 1});
         },
         "unknown item card id -5"},
        {"item pile -1",
         [](SaveData& s) {
             s.curItmCrd.push_back({STATUE, -1});
         },
         "count -1"},
        {"empty item entry", [](SaveData& s) { s.curItmCrd.push_back({}); }, "item entry of 0"},
        {"long item entry",
         [](SaveData& s) {
             s.curItmCrd.push_back({STATUE, 1, 0, 0, 0});
         },
         "item entry of 5"},
        {"unknown cleared id", [](SaveData& s) { s.clearedCrds.push_back(424242); },
         "unknown cleared card id 424242"},
        {"week 0", [](SaveData& s) { s.curWeekNum = 0; }, "week 0"},
        {"week past any endless play", [](SaveData& s) { s.curWeekNum = 2147483647; },
         "week 2147483647"},
        {"draw past the week's last", [](SaveData& s) { s.curDrawNum = 3; }, "draw 3 in week 1"},
        {"negative draw", [](SaveData& s) { s.curDrawNum = -1; }, "draw -1"},
        {"stock at the int limit", [](SaveData& s) { s.curStockNum = 2147483647; },
         "stock 2147483647"},
        {"unknown level", [](SaveData& s) { s.curLvlNum = 424242; }, "level 424242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_shared<tv::MemorySaveStore>();
        {
            Game r(1, store);
            tc::Install();
            r.Start(TEST_LEVEL);
            r.m().BuildDeck({PLAIN, PLAIN});
            r.m().CachQuit();  // stores the run and drops the save hook
            r.sd().diamond = 5;
            r.sd().passedLvlNum = 3;
            c.spoil(r.sd());
            r.sd().Save();
        }
        Game g(2, store);
        tc::Install();
        tv::LogCapture log;
        EXPECT_NO_THROW(g.Continue());
        const auto said = std::find_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
            return l.level == tv::LogLevel::Error &&
                   l.text.starts_with("the stored run cannot be continued: ");
        });
        ASSERT_NE(said, log.lines().end());
        EXPECT_NE(said->text.find(c.message), std::string::npos) << said->text;
        EXPECT_TRUE(g.m().currOwnedCards().empty());
        EXPECT_TRUE(g.m().itemCards().empty());
        EXPECT_FALSE(g.m().runOpen());
        EXPECT_EQ(g.m().lvlCfgObj(), nullptr);
        EXPECT_EQ(g.dialogs.levelChooseOpened, 1);
        EXPECT_EQ(std::count(g.dialogs.notices.begin(), g.dialogs.notices.end(),
                             LevelModel::BROKEN_RUN_TIP),
                  1);
        // Written at once: no run, the rest as it was.
        SaveData stored;
        SaveData::Decode(store->Get("save"), stored);
        EXPECT_EQ(stored.curLvlNum, 0);
        EXPECT_TRUE(stored.curFdCrd.empty());
        EXPECT_EQ(stored.curWeekNum, 1);
        EXPECT_EQ(stored.diamond, 5);
        EXPECT_EQ(stored.passedLvlNum, 3);
    }
}

TEST(StoredRunTest, UnknownIdsNameThemselves) {
    EnsureConfig();
    EXPECT_THROW(
        {
            try {
                FoodCfg(31337);
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "unknown food card id 31337");
                throw;
            }
        },
        std::out_of_range);
    EXPECT_THROW(ItemCfg(0), std::out_of_range);
    EXPECT_THROW(LvlCfg(-1), std::out_of_range);
    // A blank card model cannot be dealt without a definition.
    FoodModelObj f;
    EXPECT_THROW(f.Init(-1, 0, nullptr), std::invalid_argument);
    ItemModelObj it;
    EXPECT_THROW(it.InitCard(0, nullptr), std::invalid_argument);
}

TEST(StoredRunTest, StoredWhileTheWeeksLastDrawIsDealtContinuesWithThatDraw) {
    tv::LogCapture quiet;
    auto store = std::make_shared<tv::MemorySaveStore>();
    {
        Game r(3, store);
        r.offer.policy([](const OfferInfo&) { return OfferAction::SkipIt(); });
        r.Start(1);
        ASSERT_EQ(r.m().maxDrawNum(), 2);
        ASSERT_TRUE(r.DrawToSettle());
        ASSERT_TRUE(r.SettleToSumEnd());
        ASSERT_TRUE(r.RunUntil([&] { return r.screen->drawBtnInteractable(); }));
        r.screen->drawClk();
        r.Advance(0.7 + 0.5);  // the cards of the week's last draw are being dealt
        ASSERT_EQ(r.m().currDrawNum(), 2);
        r.sd().Save();
    }
    Game c(4, store);
    c.dialogs.autoEat = false;
    c.offer.policy([](const OfferInfo&) { return OfferAction::SkipIt(); });
    c.Continue();
    EXPECT_FALSE(c.dialogs.eatPanelOpen);
    EXPECT_TRUE(c.screen->drawBtnInteractable());
    EXPECT_EQ(c.m().currDrawNum(), 1);
    // The week's last draw again, then the meal and the next week's first draw; the record stays
    // one a continue takes.
    ASSERT_TRUE(c.DrawToSettle());
    c.screen->settleClk();
    ASSERT_TRUE(c.RunUntil([&] { return c.dialogs.eatPanelOpen; }));
    EXPECT_EQ(c.m().currDrawNum(), 2);
    c.dialogs.EatNow();
    ASSERT_TRUE(c.RunUntil([&] { return !c.m().runOpen() || c.screen->drawBtnInteractable(); }));
    if (c.m().runOpen()) {
        EXPECT_EQ(c.m().currWeekNum(), 2);
        EXPECT_EQ(c.m().currDrawNum(), 0);
        c.sd().Save();
        Game again(5, c.store);
        EXPECT_NO_THROW(again.Continue());
    }
}

namespace {

// What a continue must give back as stored: the run's cards, items, food and counters.
struct Kept {
    int lvl = 0, week = 0, draw = 0, stock = 0;
    std::vector<std::vector<int>> food, items;
    std::vector<int> cleared, offer;
    bool operator==(const Kept&) const = default;
};

Kept KeptOf(const std::string& text) {
    SaveData d;
    SaveData::Decode(text, d);
    return {d.curLvlNum, d.curWeekNum, d.curDrawNum,  d.curStockNum,
            d.curFdCrd,  d.curItmCrd,  d.clearedCrds, d.curAddCrd};
}

std::string Show(const Kept& k) {
    std::ostringstream o;
    o << "level " << k.lvl << " week " << k.week << " draw " << k.draw << " stock " << k.stock
      << " food";
    for (const auto& e : k.food) {
        o << " (";
        for (int v : e) o << v << ",";
        o << ")";
    }
    o << " items";
    for (const auto& e : k.items) {
        o << " (";
        for (int v : e) o << v << ",";
        o << ")";
    }
    o << " cleared " << k.cleared.size() << " offer " << k.offer.size();
    return o.str();
}

// Where the run stands, as a player would see it.
std::string PhaseOf(Game& g) {
    if (g.offer.shown())
        return g.offer.info().fromCard                    ? "statue offer"
               : g.offer.info().type == AddCardType::Food ? "food offer"
                                                          : "item offer";
    if (g.dialogs.eatPanelOpen) return "meal";
    if (g.screen->drawBtnInteractable()) return "draw open";
    if (g.screen->settleBtnShown() && g.screen->settleBtnInteractable()) return "settle open";
    if (g.sd().drawBtnOpen()) return "dealing";  // saving is off: the record is the draw's
    if (!g.sd().allowSave()) return "banner or result";
    return "settling";
}

// The deck's card ids, sorted.
std::vector<int> DeckIds(Game& g) {
    std::vector<int> ids;
    for (const FoodModelObj* f : g.m().currOwnedCards()) ids.push_back(f->id());
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct StoreFigures {
    int runs = 0, stores = 0, passes = 0, fails = 0, endlessEnds = 0;
    int bigDecksWithEmpties = 0;  // stored decks past nine cards that hold empty cards
    std::map<std::string, int> phases;
};

// Plays level `level` as a random player who stores the run now and then, at any moment of the
// clock (inside waits too), and continues every stored record in a fresh game.
void PlayStoring(int level, uint64_t seed, StoreFigures& fig) {
    tv::Rng rng(seed * 7919 + static_cast<uint64_t>(level));
    // Mostly a player who chooses well, so that runs reach the later weeks, the pass and endless
    // play; now and then one who takes any card.
    std::unique_ptr<SimPolicy> chooser;
    if (rng.Range(0, 3) == 0)
        chooser = std::make_unique<RandomPolicy>(seed ^ 0x5157);
    else
        chooser = std::make_unique<GreedyPolicy>();
    SimPolicy& policy = *chooser;
    const bool endless = rng.Range(0, 2) == 0;
    auto store = std::make_shared<tv::MemorySaveStore>();
    std::unique_ptr<Game> game;
    auto setUp = [&] {
        Game* g = game.get();
        g->offer.policy(
            [&policy, g](const OfferInfo& info) { return policy.ChooseOffer(info, g->m()); });
        g->dialogs.passChoice =
            endless ? HeadlessDialogs::PassChoice::Endless : HeadlessDialogs::PassChoice::Receive;
    };
    game = std::make_unique<Game>(seed, store);
    setUp();
    game->sd().passedLvlNum = level - 1;  // the pools of a player who got here
    AddCardRules::NeedToUpdate();
    game->Start(level);
    ++fig.runs;
    int continued = 0;
    double storeAt =
        static_cast<double>(rng.Range(2.0f, 240.0f));  // game time after the last start or continue
    for (int step = 0; game->m().runOpen(); ++step) {
        ASSERT_LT(step, 400000) << "level " << level << " seed " << seed << ": no end";
        Game& g = *game;
        const bool mayDraw = g.screen->drawBtnInteractable() && !g.offer.shown() &&
                             !g.screen->offerBtnShown() && !g.offer.rules().pending();
        const bool maySettle = g.screen->settleBtnShown() && g.screen->settleBtnInteractable();
        if ((mayDraw || maySettle) && rng.Range(0, 4) == 0) {
            g.Advance(rng.Range(1, 3000) / 1000.0);  // the player takes a moment
        } else if (mayDraw) {
            if (ItemModelObj* st = policy.BeforeDraw(g.m()); st && rng.Range(0, 2) == 0)
                g.screen->PrayAtStatue(st);
            else
                g.screen->drawClk();
        } else if (maySettle) {
            g.screen->settleClk();
        } else if (rng.Range(0, 2) == 0) {
            ASSERT_TRUE(tv::GameClock::Ins().AdvanceToNextDue())
                << "level " << level << " seed " << seed << ": stuck in " << PhaseOf(g);
        } else {
            g.Advance(rng.Range(1, 400) / 1000.0);  // lands inside the waits
        }
        // A few stores a run, at random moments of the game clock.
        if (!g.m().runOpen() || tv::GameClock::Ins().time() < storeAt) continue;
        storeAt = static_cast<double>(rng.Range(2.0f, 240.0f));

        // Store now (while saving is off the record keeps the start of the meal).
        const std::string phase = PhaseOf(g);
        // While saving is off the record is older than the live deck.
        const bool fresh = g.sd().allowSave();
        const std::vector<int> deck = DeckIds(g);
        g.sd().Save();
        const std::string text = store->Get("save");
        const Kept stored = KeptOf(text);
        if (stored.lvl == 0) continue;  // nothing of the run stored yet
        ++fig.stores;
        ++fig.phases[phase];
        game.reset();
        store = std::make_shared<tv::MemorySaveStore>();
        store->Put("save", text);
        game = std::make_unique<Game>(seed * 1000 + static_cast<uint64_t>(++continued), store);
        setUp();
        try {
            game->Continue();
        } catch (const std::exception& e) {
            FAIL() << "level " << level << " seed " << seed << ", stored in " << phase
                   << ": refused: " << e.what();
        }
        if (fresh) {
            ASSERT_EQ(DeckIds(*game), deck)
                << "level " << level << " seed " << seed << ", stored in " << phase;
            const auto empties = std::count(deck.begin(), deck.end(), TheUtils::EMPTY_CRD_ID);
            fig.bigDecksWithEmpties += deck.size() > 9 && empties > 0;
        }
        game->sd().Save();
        Kept back = KeptOf(store->Get("save"));
        // Without a pending offer a continue after the draw may open a new one.
        if (stored.offer.empty()) back.offer.clear();
        ASSERT_EQ(back, stored) << "level " << level << " seed " << seed << ", stored in " << phase
                                << "\n  stored:    " << Show(stored)
                                << "\n  continued: " << Show(back);
    }
    Game& g = *game;
    const bool failed = !g.dialogs.tipTitles.empty(), over = g.dialogs.endlessOverOpened > 0,
               passed = g.dialogs.passDlgOpened > 0 && !over;
    EXPECT_TRUE(failed || over || passed)
        << "level " << level << " seed " << seed << ": the run closed without an end";
    fig.fails += failed;
    fig.endlessEnds += over;
    fig.passes += passed && !failed;
}

}  // namespace

// Runs on every level, stored at random moments of every phase and continued each time in a
// fresh game: no record is refused, none gives back less than it holds, and every run ends.
// THORNVALE_STORE_RUNS sets the runs per level (20 by default; the closing figures of a large
// run come from THORNVALE_STORE_RUNS=2000).
TEST(StoredRunTest, RunsStoredAtRandomMomentsContinueToTheirEnd) {
    tv::LogCapture quiet;
    EnsureConfig();
    int runs = 20;
    if (const char* env = std::getenv("THORNVALE_STORE_RUNS"); env && *env) runs = std::atoi(env);
    const int levels = static_cast<int>(CfgMgr::Ins().lvlCfgObjs.size());
    StoreFigures fig;
    for (int level = 1; level <= levels; ++level)
        for (int i = 0; i < runs; ++i) {
            PlayStoring(level, static_cast<uint64_t>(i + 1), fig);
            if (HasFatalFailure()) return;
        }
    std::printf(
        "store test: %d runs on %d levels, %d records stored and continued; ends: %d "
        "passed, %d failed, %d endless ends; %d decks past nine with empty cards\n  stored in:",
        fig.runs, levels, fig.stores, fig.passes, fig.fails, fig.endlessEnds,
        fig.bigDecksWithEmpties);
    for (const auto& [phase, n] : fig.phases) std::printf(" %s %d;", phase.c_str(), n);
    std::printf("\n");
    for (const char* phase : {"draw open", "dealing", "settle open", "settling", "food offer",
                              "item offer", "meal", "banner or result"})
        EXPECT_GT(fig.phases[phase], 0) << "never stored in " << phase;
    EXPECT_GT(fig.bigDecksWithEmpties, 0) << "never stored a deck past nine with empty cards";
}
