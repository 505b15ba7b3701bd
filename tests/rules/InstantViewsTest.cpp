// The simulator's views that end every step at once must play exactly the games that the views
// waiting out every animation play. THORNVALE_DIFF_RUNS sets the runs per case (a long check:
// THORNVALE_DIFF_RUNS=2000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "config/CfgMgr.h"
#include "rules/ThreadState.h"
#include "rules/sim/InstantViews.h"
#include "rules/sim/Simulator.h"

namespace {

int RunsPerCase() {
    if (const char* v = std::getenv("THORNVALE_DIFF_RUNS"); v && *v)
        return std::max(1, std::atoi(v));
    return 20;
}

std::string Show(const std::vector<int>& v) {
    std::ostringstream o;
    for (int x : v) o << x << ' ';
    return o.str();
}

// The first place two runs part, in words.
std::string FirstDifference(const RunResult& a, const RunResult& b) {
    std::ostringstream o;
    auto list = [&](const char* what, const std::vector<std::vector<int>>& x,
                    const std::vector<std::vector<int>>& y) {
        for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
            if (i < x.size() && i < y.size() && x[i] == y[i]) continue;
            o << what << " " << i << ": " << (i < x.size() ? Show(x[i]) : "none") << " / "
              << (i < y.size() ? Show(y[i]) : "none") << "\n";
            return;
        }
    };
    if (a.trace.stockAtDraw != b.trace.stockAtDraw)
        o << "stock at each draw: " << Show(a.trace.stockAtDraw) << "/ "
          << Show(b.trace.stockAtDraw) << "\n";
    list("offer", a.trace.offers, b.trace.offers);
    list("meal", a.trace.mealDecks, b.trace.mealDecks);
    if (a.stockAtMeal != b.stockAtMeal)
        o << "stock at meal: " << Show(a.stockAtMeal) << "/ " << Show(b.stockAtMeal) << "\n";
    o << "passed " << a.passed << "/" << b.passed << ", week " << a.weekReached << "/"
      << b.weekReached << ", endless week " << a.endlessWeek << "/" << b.endlessWeek << ", rounds "
      << a.rounds << "/" << b.rounds << ", stuck " << a.stuck << "/" << b.stuck;
    return o.str();
}

struct Case {
    const char* name;
    bool talents;
    bool endless;
};

// Every level (endless where the level has it), both policies, plain and with talents; each run
// played once on each kind of view.
TEST(InstantViewsTest, PlayTheSameGamesAsTheTimedViews) {
    const int runs = RunsPerCase();
    const int levels = Simulator::LevelCount();
    const auto& cfg = CfgMgr::Ins();
    std::vector<std::pair<int, int>> foodTal, itemTal;
    for (const auto& [id, c] : cfg.foodCardCfgObjs) foodTal.emplace_back(id, 5 + id % 6);
    for (const auto& [id, c] : cfg.itemCardCfgObjs) itemTal.emplace_back(id, 10 - id % 4);
    const Case cases[] = {{"plain", false, false},
                          {"talents", true, false},
                          {"endless", false, true},
                          {"endless with talents", true, true}};
    int passed = 0, endlessPlayed = 0;
    for (const Case& c : cases) {
        for (const char* policy : {"greedy", "random", "expert"}) {
            for (int level = 1; level <= levels; ++level) {
                if (c.endless && !Simulator::EndlessAllowed(level, nullptr)) continue;
                SimOptions opt;
                opt.policy = policy;
                opt.seed = 20261230u + static_cast<uint64_t>(level);
                opt.trace = true;
                opt.endless = c.endless;
                opt.endlessCap = 60;
                if (c.talents) {
                    opt.foodTal = foodTal;
                    opt.itemTal = itemTal;
                }
                for (int i = 0; i < runs; ++i) {
                    opt.timedViews = true;
                    const RunResult timed = Simulator::RunOne(opt, level, i);
                    opt.timedViews = false;
                    const RunResult instant = Simulator::RunOne(opt, level, i);
                    ASSERT_FALSE(timed.stuck) << c.name << " " << policy << " level " << level;
                    ASSERT_TRUE(timed == instant) << c.name << ", " << policy << ", level " << level
                                                  << ", run " << i << " (timed / instant):\n"
                                                  << FirstDifference(timed, instant);
                    passed += timed.passed;
                    endlessPlayed += timed.endlessWeek > 0;
                }
            }
        }
    }
    // The runs compared went through passes and endless play, not only early failures.
    EXPECT_GT(passed, 0);
    EXPECT_GT(endlessPlayed, 0);
}

// A strawberry lamp's item comes after a random wait of the rules (up to a second), before the
// round's yields are counted: with nine lamps dealt, all nine baskets are in the row when the
// settle opens, on either kind of view.
TEST(InstantViewsTest, ALampsItemIsInTheRowBeforeTheSettleOpens) {
    for (const bool instant : {false, true}) {
        SCOPED_TRACE(instant ? "instant views" : "timed views");
        tvtest::TableScope tables;
        ResetThreadState(5);
        auto store = std::make_shared<tv::MemorySaveStore>();
        tv::SaveStore::SetCurrent(store);
        rulestest::EnsureConfig();
        SaveData::Ins().Load();
        SaveData::Ins().InitOnce();
        HeadlessDialogs dialogs;
        HeadlessAddCardPanel offer;
        std::unique_ptr<LevelScreenLogic> screen;
        if (instant)
            screen = std::make_unique<InstantLevelScreen>(offer, dialogs);
        else
            screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
        dialogs.Attach(*screen);
        offer.Attach(*screen);
        RunNotice::sink(&dialogs);
        LevelScreenLogic::ins(screen.get());
        auto runUntil = [](const std::function<bool()>& pred) {
            while (!pred())
                if (!tv::GameClock::Ins().AdvanceToNextDue()) return pred();
            return true;
        };
        SaveData::Ins().curLvlNum = 1;
        screen->OnEnter(false);
        ASSERT_TRUE(
            runUntil([&] { return screen->drawBtnShown() && screen->drawBtnInteractable(); }));
        const int lamp = rulestest::FoodIdBy(EffectType::LampStrawberry);
        ASSERT_GT(lamp, 0);
        const int basket = CfgMgr::Ins().foodCardCfgObjs.at(lamp).effNum;
        screen->lvlMdl().BuildDeck(std::vector<int>(9, lamp));
        screen->drawClk();
        ASSERT_TRUE(
            runUntil([&] { return screen->settleBtnShown() && screen->settleBtnInteractable(); }));
        int baskets = 0;
        for (const ItemModelObj* it : screen->lvlMdl().itemCards())
            if (it->id() == basket) baskets += it->pileUpNum();
        EXPECT_EQ(baskets, 9);
        screen.reset();
        ResetThreadState();
    }
}

}  // namespace
