/*
 * Connects AdMgr to the ad network through one RewardAd. Construction sets up the report queue,
 * then the SDK, and schedules the first load. LoadAd and PlayVideo go straight to the RewardAd,
 * while the network's reports are posted to the queue, so that AdMgr's plain flags and the timers
 * are touched on the main thread only.
 */
#include "ads/MediationAdMgr.h"

#include <cstdlib>

#include "ads/AdMgr.h"
#include "foundation/SomeUtils.h"
#include "platform/Log.h"
#include "platform/engine/core/MainQueue.h"

namespace {
std::string Setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset and gives the fallback.
    return v && *v ? std::string(v) : std::string(fallback);
}
}  // namespace

const std::string& MediationAdMgr::APP_ID() {
    // Read once, at the first call; a later change of the environment has no effect.
    static const std::string id = Setting("THORNVALE_AD_APP_ID", DEFAULT_APP_ID);
    return id;
}

const std::string& MediationAdMgr::REWARD_VIDEO_NORMAL_CODE() {
    static const std::string code =
        Setting("THORNVALE_AD_PLACEMENT", DEFAULT_REWARD_VIDEO_NORMAL_CODE);
    return code;
}

MediationAdMgr::MediationAdMgr() {
    rewardVideo = std::make_unique<RewardAd>(*this);
    // Made here, on the main thread, before any report can arrive.
    dispatcher_ = std::make_shared<tv::MainQueue>("MediationAdMgr");
    tv::MainQueuePump::Serve(dispatcher_);
    setupMSDK();
    // The first load waits 2 seconds and comes after the SDK setup above.
    SomeUtils::WaitTimeCall(
        FIRST_LOAD_DELAY, [this] { rewardVideo->LoadNormalRewardAdV(); }, false);
}

MediationAdMgr::~MediationAdMgr() {
    dispatcher_->Close();  // a report still on its way must not reach this manager
}

void MediationAdMgr::setupMSDK() {
    deskad::SdkConfig cfg;
    cfg.user.logEnabled = true;
    cfg.appId = APP_ID();
    cfg.appName = "Thornvale_android";
    deskad::Service::Setup(cfg);
    isInitMSDK = true;
    tv::Log::Error("MediationAdMgr: 聚合广告SDK初始化完成");
}

void MediationAdMgr::LoadAd() {
    rewardVideo->LoadNormalRewardAdV();
}

void MediationAdMgr::PlayVideo() {
    rewardVideo->ShowRewardAd();
}

void MediationAdMgr::OnClose() {
    dispatcher_->Post([] { AdMgr::Ins().OnAdClose(); });
}

void MediationAdMgr::OnReward() {
    dispatcher_->Post([] { AdMgr::Ins().OnReward(); });
}

void MediationAdMgr::OnAdCached() {
    dispatcher_->Post([] { AdMgr::Ins().OnAdCache(); });
}

void MediationAdMgr::Reload() {
    // The timer is started from the queue, not on the reporting thread, so the 30 seconds run from
    // when the main thread takes the report.
    dispatcher_->Post([this] {
        SomeUtils::WaitTimeCall(
            RELOAD_DELAY, [this] { rewardVideo->LoadNormalRewardAdV(); }, true);
    });
}

void MediationAdMgr::OnAdShowFailed() {
    // Unlike Reload, this asks for a new ad at once, since the player has just been told that
    // there is none to show.
    dispatcher_->Post([this] {
        AdMgr::ShowTip("无广告可放");
        rewardVideo->LoadNormalRewardAdV();
    });
}
