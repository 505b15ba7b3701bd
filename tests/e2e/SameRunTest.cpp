// The same seed gives the same run on the real screens as in the simulator: the bot plays a
// level run by clicks from the start screen (offers chosen by a simulator player, statues prayed
// at and barrels poured through the screens as that player does), its random seeded as the
// simulator seeds that run, and the whole run is compared with the simulator's to its end: the
// stock before every draw, the deck and items at every meal, every offer and the choice made,
// and the outcome.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/BotSc.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/store/LoginSdk.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/sim/Simulator.h"
#include "ui/AddCardPanel.h"
#include "ui/CampPanel.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/UIFixture.h"

namespace {

constexpr uint64_t kSeed = 11;
constexpr int kLevel = 1;

struct Case {
    const char* policy;
    int first;      // the simulator's index of the first run
    int count = 1;  // runs played one after the other in one game
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.policy << " runs " << c.first << " to " << c.first + c.count - 1;
}

std::string Name(const testing::TestParamInfo<Case>& i) {
    return std::string(i.param.policy) + "Run" + std::to_string(i.param.first) +
           (i.param.count > 1 ? "To" + std::to_string(i.param.first + i.param.count - 1) : "");
}

// The simulator's run, played on a thread of its own (its state is per thread).
RunResult SimRun(const char* policy, int index) {
    RunResult r;
    std::thread t([&] {
        SimOptions opt;
        opt.seed = kSeed;
        opt.policy = policy;
        opt.trace = true;
        r = Simulator::RunOne(opt, kLevel, index);
    });
    t.join();
    return r;
}

std::string Show(const std::vector<int>& v) {
    std::ostringstream os;
    for (int x : v) os << x << ' ';
    return os.str();
}

class SameRunTest : public uitest::UITest, public testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        UITest::SetUp();
        ResetThreadState(kSeed, kSeed + 1000);
        CfgMgr::Dispose();
        store_ = std::make_shared<tv::MemorySaveStore>();
        tv::SaveStore::SetCurrent(store_);
        NetworkTime::Ins().Reset();
        server_ = NetworkTime::Ins().TIME_SERVER_URL;
        NetworkTime::Ins().TIME_SERVER_URL = responder_.hostPort();
        store::LoginSettings login;
        login.mode = store::LoginMode::TestUser;
        login.dir = dataDir_.path();
        login.inlineWork = true;
        MainSc::loginSettings() = login;
        LevelPanel::ClearHooks();
        InstallCampHooks();
        RegisterLevelDialogs();
        RegisterAddCardPanel();
    }
    void TearDown() override {
        store::LoginSdk::Shutdown();
        MainSc::loginSettings().reset();
        deskad::Service::Shutdown();
        UITest::TearDown();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        ResetThreadState(kSeed, kSeed + 1000);
        CfgMgr::Dispose();
        LevelPanel::ClearHooks();
        NetworkTime::Ins().TIME_SERVER_URL = server_;
        NetworkTime::Ins().Reset();
        tv::SaveStore::SetCurrent(nullptr);
    }

    tv::SntpResponder responder_;
    tvtest::TempDir dataDir_;
    std::shared_ptr<tv::MemorySaveStore> store_;
    std::string server_;
};

TEST_P(SameRunTest, TheBotOnTheScreensPlaysTheSimulatorsRuns) {
    const Case c = GetParam();
    std::vector<RunResult> want;
    for (int i = 0; i < c.count; ++i) {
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
    bot->level = kLevel;
    bot->policy = c.policy;
    bot->traces = &traces;
    bot->done = [&code](int rc) { code = rc; };
    bot->simSeed = kSeed;
    bot->simFirstIndex = c.first;
    for (int i = 0; i < 60 * 3000 * c.count && code < 0; ++i) scene().Tick(1.0 / 60);
    const std::vector<bool>& passed = bot->runPassed;
    ASSERT_EQ(code, 0) << (bot->log.empty() ? "" : bot->log.back());
    ASSERT_EQ(traces.size(), want.size());
    ASSERT_EQ(passed.size(), want.size());

    for (size_t r = 0; r < want.size(); ++r) {
        SCOPED_TRACE(testing::Message() << c.policy << " run " << c.first + r);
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
    }
}

// A few runs of each player, passes and a failure (greedy run 0) among them, and runs one after
// the other in one game (what a run leaves in the record must not change the next);
// THORNVALE_SAME_RUNS=N plays runs 0 to N-1 of both.
std::vector<Case> Cases() {
    std::vector<Case> out{
        {"expert", 0}, {"greedy", 1}, {"expert", 2}, {"expert", 9, 3}, {"greedy", 0}};
    if (const char* n = std::getenv("THORNVALE_SAME_RUNS")) {
        out.clear();
        for (int i = 0; i < std::atoi(n); ++i)
            for (const char* p : {"expert", "greedy"}) out.push_back({p, i});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Runs, SameRunTest, testing::ValuesIn(Cases()), Name);

}  // namespace
