// The same seed gives the same run on the real screens as in the simulator: the bot plays a
// level run by clicks from the start screen (offers chosen by a simulator player, statues prayed
// at and barrels poured through the screens as that player does), its random seeded as the
// simulator seeds that run, and the whole run is compared with the simulator's to its end: the
// stock before every draw, the deck and items at every meal, every offer and the choice made,
// and the outcome. One case goes on from a pass into endless play, to its failed meal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InProcessGame.h"
#include "foundation/startup/BotSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/sim/Simulator.h"

namespace {

constexpr uint64_t kSeed = e2e::InProcessGameTest::kSeed;
constexpr int kLevel = 1;

struct Case {
    const char* policy;
    int first;      // the simulator's index of the first run
    int count = 1;  // runs played one after the other in one game
    // Endless play on the first level that has it, in the run from `first` on that is fed
    // longest in endless play before the cap.
    bool endless = false;
};

constexpr int kEndlessCap = 40;

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.policy << " runs " << c.first << " to " << c.first + c.count - 1
        << (c.endless ? " (endless)" : "");
}

std::string Name(const testing::TestParamInfo<Case>& i) {
    if (i.param.endless)
        return std::string(i.param.policy) + "EndlessFrom" + std::to_string(i.param.first);
    return std::string(i.param.policy) + "Run" + std::to_string(i.param.first) +
           (i.param.count > 1 ? "To" + std::to_string(i.param.first + i.param.count - 1) : "");
}

// The simulator's run, played on a thread of its own (its state is per thread).
RunResult SimRun(const char* policy, int index, int level = kLevel, bool endless = false) {
    RunResult r;
    std::thread t([&] {
        SimOptions opt;
        opt.seed = kSeed;
        opt.policy = policy;
        opt.trace = true;
        opt.endless = endless;
        opt.endlessCap = kEndlessCap;
        r = Simulator::RunOne(opt, level, index);
    });
    t.join();
    return r;
}

// The first level whose pass dialog offers endless play; 0 when none does.
int FirstEndlessLevel() {
    int found = 0;
    std::thread t([&] {
        for (int l = 1; l <= Simulator::LevelCount() && !found; ++l)
            if (Simulator::EndlessAllowed(l, nullptr)) found = l;
    });
    t.join();
    return found;
}

std::string Show(const std::vector<int>& v) {
    std::ostringstream os;
    for (int x : v) os << x << ' ';
    return os.str();
}

class SameRunTest : public e2e::InProcessGameTest, public testing::WithParamInterface<Case> {};

TEST_P(SameRunTest, TheBotOnTheScreensPlaysTheSimulatorsRuns) {
    Case c = GetParam();
    int level = kLevel;
    std::vector<RunResult> want;
    if (c.endless) {
        int found = 0;
        level = FirstEndlessLevel();
        ASSERT_GT(level, 0) << "no level has endless play";
        // Of ten runs, the one fed longest in endless play.
        for (int i = c.first; i < c.first + 10; ++i)
            if (RunResult r = SimRun(c.policy, i, level, true);
                r.passed && r.endlessWeek > 0 && !r.endlessCapped && !r.stuck &&
                (want.empty() || r.endlessWeek > want[0].endlessWeek)) {
                want.assign(1, std::move(r));
                found = i;
            }
        ASSERT_FALSE(want.empty()) << "no run of level " << level << " ends its endless play";
        c.first = found;
    }
    for (int i = static_cast<int>(want.size()); i < c.count; ++i) {
        want.push_back(SimRun(c.policy, c.first + i));
        ASSERT_FALSE(want.back().stuck);
        ASSERT_FALSE(want.back().trace.stockAtDraw.empty());
    }

    MainSc* main = StartupScene::Load();
    ASSERT_TRUE(main);
    std::vector<RunTrace> traces;
    int code = -1;
    BotSc* bot = main->gameObject().AddComponent<BotSc>();
    bot->runs = c.count;
    bot->level = level;
    bot->endless = c.endless;
    bot->policy = c.policy;
    bot->traces = &traces;
    bot->done = [&code](int rc) { code = rc; };
    bot->simSeed = kSeed;
    bot->simFirstIndex = c.first;
    const int seconds = 3000 * c.count * (c.endless ? 3 : 1);
    RunUntil([&code] { return code >= 0; }, seconds);
    const std::vector<bool>& passed = bot->runPassed;
    ASSERT_EQ(code, 0) << (bot->log.empty() ? "" : bot->log.back());
    ASSERT_EQ(traces.size(), want.size());
    ASSERT_EQ(passed.size(), want.size());

    for (size_t r = 0; r < want.size(); ++r) {
        SCOPED_TRACE(testing::Message()
                     << c.policy << " run " << c.first + r << " of level " << level);
        const RunTrace& got = traces[r];
        const RunTrace& sim = want[r].trace;
        // Round by round, so a difference shows where it starts.
        for (size_t i = 0; i < std::min(got.stockAtDraw.size(), sim.stockAtDraw.size()); ++i)
            ASSERT_EQ(got.stockAtDraw[i], sim.stockAtDraw[i]) << "stock before draw " << i + 1;
        for (size_t i = 0; i < std::min(got.offers.size(), sim.offers.size()); ++i)
            ASSERT_EQ(got.offers[i], sim.offers[i])
                << "offer " << i + 1 << ": " << Show(got.offers[i]) << "| sim "
                << Show(sim.offers[i]);
        for (size_t i = 0; i < std::min(got.mealDecks.size(), sim.mealDecks.size()); ++i)
            ASSERT_EQ(got.mealDecks[i], sim.mealDecks[i]) << "meal " << i + 1;
        EXPECT_EQ(got, sim);
        EXPECT_EQ(passed[r], want[r].passed);
        ASSERT_EQ(bot->runEndlessWeek.size(), want.size());
        EXPECT_EQ(bot->runEndlessWeek[r], want[r].endlessWeek);
    }
}

// A few runs of each player, passes and a failure (greedy run 0) among them, and runs one after
// the other in one game (what a run leaves in the record must not change the next), runs into
// endless play (the one of runs 0 to 9 prays at a statue taken past the item row's right edge);
// THORNVALE_SAME_RUNS=N plays runs 0 to N-1 of both, and endless play from every tenth of them.
std::vector<Case> Cases() {
    std::vector<Case> out{
        {"expert", 0}, {"greedy", 1}, {"expert", 2}, {"expert", 9, 3}, {"greedy", 0}};
    int runs = 20;
    if (const char* n = std::getenv("THORNVALE_SAME_RUNS")) {
        out.clear();
        runs = std::atoi(n);
        for (int i = 0; i < runs; ++i)
            for (const char* p : {"expert", "greedy"}) out.push_back({p, i});
    }
    for (int i = 0; i < runs; i += 10) out.push_back({"expert", i, 1, true});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Runs, SameRunTest, testing::ValuesIn(Cases()), Name);

}  // namespace
