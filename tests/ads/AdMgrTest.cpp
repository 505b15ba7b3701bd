// The ad manager over the mediation adapter and the desktop rewarded-video service, whose reports
// come from the service's own thread.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

using namespace tv;

namespace {

// Save data held in plain fields, so that a test can set the day's count or the closed flag before
// a press and read afterwards what the manager wrote. played counts the OnPlayAd calls apart from
// adTimes.
struct FakeAdData : IAdSaveData {
    int adTimes = 0;
    bool closeAd = false;
    int played = 0;
    int AdTimes() const override { return adTimes; }
    void AdTimes(int v) override { adTimes = v; }
    std::string SaveTime() const override { return "2026-12-30 20:00:00"; }
    bool CloseAd() const override { return closeAd; }
    void OnJumpDay() override {}
    void OnPlayAd() override { ++played; }
};

// Log lines written on the service's thread, with the thread that wrote them.
struct ServiceLines {
    // Guards lines, which the service's thread appends to while the test's thread searches them.
    std::mutex m;
    std::vector<std::pair<std::thread::id, std::string>> lines;
    // The whole line must match, not a part of it. When it does, by receives the thread of the
    // first such line; without a match it is left as it was.
    bool Has(const std::string& text, std::thread::id* by = nullptr) {
        std::lock_guard<std::mutex> lock(m);
        for (auto& [id, t] : lines)
            if (t == text) {
                if (by) *by = id;
                return true;
            }
        return false;
    }
};

// Runs the manager against the real service with time moved by hand. The tests see a report only
// after the service has gone idle and the main thread has ticked once more, which is what Settle
// does.
class AdMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        GlobalRandom().Seed(11);
        RunNotice::sink(&notices);
        MediationAdMgr& med = MediationAdMgr::Ins();
        service = deskad::Service::Get();
        ASSERT_NE(service, nullptr);
        deskad::Settings st;  // not the environment's: fill, 1.5 s loads, 5 s ads
        service->settings(st);
        // Posted so that the sink is set on the service's own thread; the main thread's lines go
        // to mainLog instead.
        service->Post([this] {
            Log::SetSink([this](LogLevel, std::string_view text) {
                std::lock_guard<std::mutex> lock(serviceLog.m);
                serviceLog.lines.push_back({std::this_thread::get_id(), std::string(text)});
            });
        });
        ads().Init(&data, &med);
        // Shares the events list with the reward callback of Play, so the tests can check the
        // order of the two as well as their number.
        ads().OnRewardCall.Add([this] { events.push_back("OnRewardCall"); });
    }
    void TearDown() override {
        // The service goes first: its log sink writes into serviceLog, and its reports are meant
        // for the managers disposed below.
        deskad::Service::Shutdown();
        ResetEngine();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        // The notice sink is a member of this fixture, so the pointer to it must not outlive the
        // test.
        RunNotice::sink(nullptr);
    }
    AdMgr& ads() { return AdMgr::Ins(); }
    // Starts from the current settings, so the load delay and ad length stay as they are and just
    // the mode changes.
    void Mode(deskad::Mode m) {
        deskad::Settings st = service->settings();
        st.mode = m;
        service->settings(st);
    }
    // Real time moves on in frames; after each, the service's reports reach the main thread.
    void Run(double seconds, double frame = 0.25) {
        // The small margin keeps a rounding error in the sum from adding one more tiny frame. The
        // last frame is cut to what is left: 5.1 s would run as 20 frames of 0.25 s and one of 0.1
        // s.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            Scene::Ins().Tick(std::min(frame, seconds - t));
            Settle();
        }
    }
    void Settle() {
        // Waiting comes before the tick: the service finishes its work first, then a frame of zero
        // length hands its reports over without moving the clock.
        service->WaitIdle();
        Scene::Ins().Tick(0);
    }
    void Play() {
        ads().PlayVdAd([this] { events.push_back("reward"); });
    }
    SceneObject* Overlay() { return Scene::Ins().Find(deskad::RewardVideoAd::kOverlayName); }
    // Presses the button directly, without a pointer. A failed assertion leaves just this helper,
    // and the calling test goes on with the failure recorded.
    void CloseAd() {
        SceneObject* btn = Overlay() ? Overlay()->Find("adFrame/closeBtn") : nullptr;
        ASSERT_NE(btn, nullptr);
        btn->GetComponent<Button>()->Press();
        Settle();
    }
    int Rewards() { return static_cast<int>(std::count(events.begin(), events.end(), "reward")); }
    int Calls() {
        return static_cast<int>(std::count(events.begin(), events.end(), "OnRewardCall"));
    }
    // Until the first ad is cached: 2 s before the first load, then the load delay.
    void UntilCached() {
        // 2 s and 1.5 s make 3.5 s, and one frame of 0.25 s is added as slack.
        Run(3.75);
        ASSERT_TRUE(ads().adCached);
    }

    LogCapture mainLog;  // the main thread's lines, kept off the test output
    FakeAdData data;
    deskad::Service* service = nullptr;
    ServiceLines serviceLog;
    // tips has to be declared before notices, which binds a reference to it when it is
    // constructed.
    std::vector<std::string> tips, events;
    struct Notices : INoticeSink {
        explicit Notices(std::vector<std::string>& to) : tips(to) {}
        void Show(const std::string& t, float time) override {
            tips.push_back(t);
            // Checked inside the sink, so every notice in these tests must last 2.2 s, whatever
            // its text.
            EXPECT_FLOAT_EQ(time, 2.2f);
        }
        std::vector<std::string>& tips;
    } notices{tips};  // the manager's notices
};

TEST_F(AdMgrTest, AFullCycleGrantsTheRewardAndReloads) {
    EXPECT_EQ(service->config().appName, "Thornvale_android");
    EXPECT_EQ(service->config().appId, MediationAdMgr::APP_ID());
    EXPECT_TRUE(service->config().user.logEnabled);
    EXPECT_TRUE(MediationAdMgr::Ins().isInitMSDK);
    Run(3.25);
    EXPECT_FALSE(ads().adCached);  // 2 s to the first load, 1.5 s of loading
    Run(0.5);
    ASSERT_TRUE(ads().adCached);
    std::thread::id by;
    ASSERT_TRUE(serviceLog.Has("RewardAd: cached", &by));
    EXPECT_EQ(by, service->threadId());
    EXPECT_NE(by, std::this_thread::get_id());

    Play();
    EXPECT_EQ(data.adTimes, 1);  // counted at the start
    EXPECT_EQ(data.played, 1);
    EXPECT_FALSE(ads().adCached);
    EXPECT_FALSE(ads().allowPlay);
    ASSERT_NE(Overlay(), nullptr);
    // The ad lasts 5 s, so this stops one frame short of the reward. The countdown still shows 1
    // with 0.25 s left, which means it rounds up.
    Run(4.75);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(Overlay()->Find("adFrame/countdownTxt")->GetComponent<Text>()->text(),
              "1 秒后获得奖励");
    Run(0.5);
    // OnRewardCall is raised before the callback given to PlayVdAd runs.
    EXPECT_EQ(events, (std::vector<std::string>{"OnRewardCall", "reward"}));
    EXPECT_EQ(Overlay()->Find("adFrame/countdownTxt")->GetComponent<Text>()->text(),
              "奖励已到账，可以关闭了");
    CloseAd();
    Scene::Ins().Tick(0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(ads().adCached);
    // 1 s after the close the next load starts.
    Run(2.25);
    // The wait of 1 s and the load of 1.5 s end 2.5 s after the close: not yet cached at 2.25 s,
    // cached at 2.75 s.
    EXPECT_FALSE(ads().adCached);
    Run(0.5);
    EXPECT_TRUE(ads().adCached);
    EXPECT_EQ(Rewards(), 1);
}

TEST_F(AdMgrTest, ThePressAfterAnAdWaitsForTheCacheAndTheCoolingOff) {
    UntilCached();
    Play();
    CloseAd();  // at once: closed before the reward
    // The reload needs 2.5 s after the close, so the ad is ready here and just the cooling-off is
    // left to refuse the press.
    Run(5);
    ASSERT_TRUE(ads().adCached);  // reloaded, still cooling
    Play();
    EXPECT_EQ(tips, (std::vector<std::string>{"广告还没准备好!"}));
    EXPECT_EQ(data.adTimes, 1);
    // The cooling-off lasts 40 to 59 s of real time, whatever the game speed.
    Scene::Ins().Tick(0);
    // With game time stopped, a cooling-off counted in game time would never end.
    GameClock::Ins().timeScale(0);
    // 5 s have already passed, so this ends at 39.5 s, just under the shortest cooling-off of 40
    // s. The 20 s that follow reach 59.5 s, past the longest of 59 s.
    Run(39.5 - 5, 0.5);
    EXPECT_FALSE(ads().allowPlay);
    Run(20, 0.5);
    EXPECT_TRUE(ads().allowPlay);
    Play();
    EXPECT_EQ(data.adTimes, 2);
    EXPECT_NE(Overlay(), nullptr);
}

TEST_F(AdMgrTest, TheChecksRunInOrderAndCountNothing) {
    struct Case {
        bool closeAd;
        int adTimes;
        bool cached;
        const char* tip;
    };
    // The first row fails all three checks and must give the closed tip, which shows that this
    // check comes first. The other two rows fail one check each.
    const Case cases[] = {
        {true, 15, false, "待开放"},
        {false, 15, true, "今日广告次数达上限"},
        {false, 3, false, "广告还没准备好!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        tips.clear();
        data.closeAd = c.closeAd;
        data.adTimes = c.adTimes;
        // The flag is set by hand and no time runs in the loop, so no load can change it before
        // the press.
        ads().adCached = c.cached;
        Play();
        EXPECT_EQ(tips, std::vector<std::string>{c.tip});
        EXPECT_EQ(data.adTimes, c.adTimes);
        EXPECT_EQ(data.played, 0);
        EXPECT_EQ(Overlay(), nullptr);
        // A refused press must not start the cooling-off either.
        EXPECT_TRUE(ads().allowPlay);
    }
}

TEST_F(AdMgrTest, TheFifteenthAdIsTheLastOfTheDay) {
    data.adTimes = 14;
    UntilCached();
    Play();
    EXPECT_EQ(data.adTimes, 15);
    Run(5.25);
    EXPECT_EQ(Rewards(), 1);
    CloseAd();
    // 60 s outlast both the reload and the longest cooling-off, so the count of 15 is the one
    // thing left to refuse the next press.
    Run(60);
    ASSERT_TRUE(ads().adCached);
    ASSERT_TRUE(ads().allowPlay);
    Play();
    EXPECT_EQ(tips, (std::vector<std::string>{"今日广告次数达上限"}));
    EXPECT_EQ(data.adTimes, 15);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdMgrTest, AnAdClosedBeforeItsRewardGrantsNothingButCounts) {
    UntilCached();
    Play();
    // Closes the ad 2 s before its reward is due. The 10 s after it would bring out a reward that
    // still came late.
    Run(3);
    CloseAd();
    Run(10);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(Calls(), 0);
    EXPECT_EQ(data.adTimes, 1);
    ASSERT_TRUE(serviceLog.Has("RewardAd: skipped"));
}

// The player closes the ad with the pointer: the overlay's button is what lies under it.
TEST_F(AdMgrTest, TheOverlaysCloseButtonTakesThePlayersPress) {
    UntilCached();
    Play();
    Run(1);
    SceneObject* btn = Overlay() ? Overlay()->Find("adFrame/closeBtn") : nullptr;
    ASSERT_NE(btn, nullptr);
    // The button's position serves as the pointer position, for the raycast as well as for the
    // click.
    const Vec3 p = btn->transform().position();
    SceneObject* hit = EventSystem::Ins().Raycast({p.x, p.y});
    ASSERT_TRUE(hit && hit->IsChildOf(btn)) << (hit ? hit->name() : "nothing");
    EventSystem::Ins().ClickAt({p.x, p.y});
    Settle();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(serviceLog.Has("RewardAd: skipped"));
}

TEST_F(AdMgrTest, TwoRewardReportsGrantOnceAndNotifyTwice) {
    deskad::Settings st = service->settings();
    // The service now reports the reward twice for one ad. The callback from PlayVdAd must run for
    // the first report alone, while OnRewardCall is raised for both.
    st.bothRewardForms = true;
    service->settings(st);
    UntilCached();
    Play();
    Run(5.25);
    EXPECT_EQ(events, (std::vector<std::string>{"OnRewardCall", "reward", "OnRewardCall"}));
}

TEST_F(AdMgrTest, AShowFailureTellsThePlayerAndReloadsAtOnce) {
    UntilCached();
    // Switched after the load, so that an ad is cached and the failure comes from showing it.
    Mode(deskad::Mode::FailShow);
    Play();
    Settle();
    EXPECT_EQ(tips, (std::vector<std::string>{"无广告可放"}));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(data.adTimes, 1);  // still counted
    // Enough for a load of 1.5 s alone; with the 1 s wait that follows a normal close it would
    // take 2.5 s.
    Run(1.75);
    EXPECT_TRUE(ads().adCached);  // reloaded at once
    // A failed show starts the cooling-off too, so the next press is refused even though an ad is
    // cached.
    EXPECT_FALSE(ads().allowPlay);
    Play();
    EXPECT_EQ(tips.back(), "广告还没准备好!");
}

TEST_F(AdMgrTest, LoadErrorsAreRetriedEveryThirtySeconds) {
    // Loads at 2 s, 33.5 s and 65 s; each answers 1.5 s later.
    Mode(deskad::Mode::FailLoad);
    Run(4);
    EXPECT_TRUE(
        serviceLog.Has("RewardAd load error: code 40001 message no ad filled for placement " +
                       MediationAdMgr::REWARD_VIDEO_NORMAL_CODE()));
    // Ends at 36 s; the second load started at 33.5 s and failed at 35 s.
    Run(32);  // the second load fails as well
    EXPECT_FALSE(ads().adCached);
    Mode(deskad::Mode::Fill);
    // Ends at 64 s, one second before the third load. That load answers at 66.5 s, and the next
    // run goes on to 67 s.
    Run(28);
    EXPECT_FALSE(ads().adCached);
    Run(3);
    EXPECT_TRUE(ads().adCached);
    // Load errors stay in the log and show the player no notice.
    EXPECT_TRUE(tips.empty());
}

TEST_F(AdMgrTest, AnAdThatNeverFillsStaysNotReady) {
    Mode(deskad::Mode::NoFill);
    Run(120, 1);
    EXPECT_FALSE(ads().adCached);
    Play();
    EXPECT_EQ(tips, (std::vector<std::string>{"广告还没准备好!"}));
}

TEST_F(AdMgrTest, TestPlayBypassesEveryCheckAndCounter) {
    // At this count an ordinary press would be refused with the daily limit tip.
    data.adTimes = 15;
    UntilCached();
    LogCapture log;
    ads().testPlay();
    EXPECT_TRUE(log.contains("testPlay"));
    EXPECT_EQ(data.adTimes, 15);
    Run(5.25);
    EXPECT_EQ(tips, (std::vector<std::string>{"testPlay"}));
    EXPECT_EQ(Calls(), 1);
}

// The store adapter's load error: the manager itself retries after 10 s.
struct CountingSdk : IAdSdk {
    // Counts the calls and reports nothing back, so any load seen in the test was asked for by the
    // manager.
    int loads = 0, plays = 0;
    void PlayVideo() override { ++plays; }
    void LoadAd() override { ++loads; }
};

TEST(AdMgrLoadErrorTest, ALoadErrorLoadsAgainTenSecondsLater) {
    ResetEngine();
    LogCapture log;
    FakeAdData data;
    CountingSdk sdk;
    AdMgr::Ins().Init(&data, &sdk);
    AdMgr::Ins().OnLoadError();
    // At four times the speed, 10 s of game time would pass in 2.5 s, so a delay counted in game
    // time would have loaded long before 9.9 s.
    GameClock::Ins().timeScale(4);  // real time, not game time
    GameClock::Ins().Advance(9.9);
    EXPECT_EQ(sdk.loads, 0);
    GameClock::Ins().Advance(0.2);
    EXPECT_EQ(sdk.loads, 1);
    ResetEngine();
    // The manager was given pointers to the local data and sdk, so it is disposed of before they
    // go out of scope.
    AdMgr::Dispose();
}

}  // namespace
