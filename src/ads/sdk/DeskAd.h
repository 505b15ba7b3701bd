#pragma once
// The desktop rewarded-video service: our own stand-in for an ad mediation network, with the calls
// and reports a phone build gets from its mediation SDK. Loads and shows are asked for on the main
// thread; every report arrives on the service's own thread, as a phone SDK's do, so callers hand
// their work to the main thread through a tv::MainQueue. The load delay and the playing
// time run on the game clock's unscaled time (tests advance them). Showing an ad opens a
// full-screen overlay with a countdown and a close button: when the countdown ends the reward is
// verified, when the player closes it the ad reports closed.
#include <functional>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Worker.h"
#include "platform/engine/core/Object.h"

namespace tv {
class SceneObject;
}

namespace deskad {

enum class Mode {
    Fill,      // every load fills, every show plays
    FailLoad,  // every load reports an error
    FailShow,  // loads fill, every show reports a failure
    NoFill,    // loads never answer
};

struct Settings {
    Mode mode = Mode::Fill;
    double loadDelay = 1.5;  // seconds of unscaled time from a load to its report
    double countdown = 5.0;  // seconds an ad plays before its reward is verified
    // Report a verified reward through both reward-verified forms (older SDK versions do).
    bool bothRewardForms = false;
    // THORNVALE_AD_MODE (fill, fail-load, fail-show, no-fill), THORNVALE_AD_COUNTDOWN and
    // THORNVALE_AD_LOAD_DELAY (seconds); a value that does not parse keeps the default, with a
    // warning.
    static Settings FromEnvironment();
};

struct UserConfig {
    bool logEnabled = false;
};

struct SdkConfig {
    std::string appId;
    std::string appName;
    UserConfig user;
};

// A rewarded-video placement.
struct AdSlot {
    std::string codeId;
};
class AdSlotBuilder {
  public:
    AdSlotBuilder& SetCodeId(std::string code) {
        slot_.codeId = std::move(code);
        return *this;
    }
    AdSlot Build() const { return slot_; }

  private:
    AdSlot slot_;
};

struct ShowInfo {
    std::string ecpm;  // price estimate
    std::string networkPlacementId;
    std::string networkName;
};

struct RewardDetails {
    std::string rewardName;
    float rewardAmount = 0;
    std::string tradeId;
    bool verified = false;
    bool serverVerified = false;
    std::string networkName;
    std::string reason;
    int errorCode = 0;
    std::string errorMsg;
    int rewardType = 0;
    float rewardPropose = 0;
};

struct FillFailInfo {
    std::string networkName;
    std::string placementId;
    int errorCode = 0;
    std::string errorMsg;
};

// Load reports, on the service's thread.
class IRewardVideoLoadListener {
  public:
    virtual ~IRewardVideoLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad() = 0;
    virtual void OnRewardVideoCached() = 0;
};

// Show reports, on the service's thread.
class IRewardAdInteractionListener {
  public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow(const ShowInfo& info) = 0;
    virtual void OnRenderFail(int code, const std::string& message) = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError(int code, const std::string& message) = 0;
    virtual void OnRewardVerify(bool verify) = 0;
    virtual void OnRewardVerify(bool verify, const RewardDetails& details) = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnWaterfallRewardFillFail(const FillFailInfo& info) = 0;
    virtual void OnAdShowFailed(int code, const std::string& message) = 0;
};

// The service: set up once by the app, then asked through RewardVideoAd.
class Service {
  public:
    // Sets the service up for this (main) thread and starts its report thread. A second call
    // replaces the configuration and keeps the thread.
    static void Setup(const SdkConfig& config,
                      const Settings& settings = Settings::FromEnvironment());
    // Null before Setup or after Shutdown.
    static Service* Get();
    // Stops the report thread; reports not yet delivered are dropped.
    static void Shutdown();

    const SdkConfig& config() const { return config_; }
    const Settings& settings() const { return settings_; }
    void settings(const Settings& s) { settings_ = s; }

    // Runs `report` on the service's thread.
    void Post(std::function<void()> report);
    // Blocks until the service's thread has delivered every report posted so far.
    void WaitIdle();
    std::thread::id threadId() const { return worker_.threadId(); }

    Service(const SdkConfig& config, const Settings& settings);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

  private:
    SdkConfig config_;
    Settings settings_;
    tv::Worker worker_;
};

// One rewarded video: load it, then show it once. Main thread only; its reports come from the
// service's thread.
class RewardVideoAd {
  public:
    explicit RewardVideoAd(AdSlot slot);
    ~RewardVideoAd();
    RewardVideoAd(const RewardVideoAd&) = delete;
    RewardVideoAd& operator=(const RewardVideoAd&) = delete;

    void LoadAd(std::shared_ptr<IRewardVideoLoadListener> listener);
    void ShowRewardAd(std::shared_ptr<IRewardAdInteractionListener> listener);
    bool IsReady() const { return ready_; }
    bool IsShowing() const { return showing_; }
    const AdSlot& slot() const { return slot_; }

    // Seconds of the countdown left while showing (0 once the reward is verified).
    double SecondsLeft() const;
    // The player closes the ad (the overlay's close button).
    void Close();

    static constexpr const char* kOverlayName = "AdOverlay";

  private:
    void Post(std::function<void()> report);
    void CountdownEnded();
    void OpenOverlay();
    void CloseOverlay();

    AdSlot slot_;
    bool ready_ = false;
    bool showing_ = false;
    bool rewarded_ = false;
    tv::TimerHandle loadTimer_, countdownTimer_;
    std::shared_ptr<IRewardAdInteractionListener> show_;
    tv::Weak<tv::SceneObject> overlay_;
};

}  // namespace deskad
