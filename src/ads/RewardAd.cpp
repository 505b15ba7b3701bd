/*
 * Loads and shows one rewarded video at a time and turns the network's callbacks into reports to
 * the owning MediationAdMgr. A load makes a new ad object with a RewardAdListener, and a show
 * attaches a MyRewardAdInteractListener. The callbacks that matter to the game (cached, load
 * error, close, verified reward, failed show) go on to the owner, which moves them to the main
 * thread; the others only write to the log.
 */
#include "ads/RewardAd.h"

#include "ads/MediationAdMgr.h"
#include "platform/Format.h"
#include "platform/Log.h"

using tv::Log;

void RewardAd::LoadNormalRewardAdV() {
    Log::Info("RewardAd: 加载普通竖屏激励视频");
    LoadRewardAd(MediationAdMgr::REWARD_VIDEO_NORMAL_CODE(), false);
}

void RewardAd::LoadRewardAd(const std::string& unitID, bool /*getExpress*/) {
    deskad::AdSlot slot = deskad::AdSlotBuilder().SetCodeId(unitID).Build();
    // Each load replaces the previous ad object, so a later show uses the newest one, whether or
    // not its video has arrived yet.
    rewardAd = std::make_shared<deskad::RewardVideoAd>(slot);
    rewardAd->LoadAd(std::make_shared<RewardAdListener>(this));
}

void RewardAd::ShowRewardAd() {
    // Null until the first load, for example in the first 2 seconds after the adapter is made.
    // Reporting it as a failed show gives the player a tip and starts a load.
    if (!rewardAd) {
        Log::Error("RewardAd: no rewarded video has been loaded");
        owner().OnAdShowFailed();
        return;
    }
    rewardAd->ShowRewardAd(std::make_shared<MyRewardAdInteractListener>(this));
}

// ---- load reports (the network's thread) ----

void RewardAdListener::OnError(int code, const std::string& message) {
    Log::Error(tv::Fmt("RewardAd load error: code {0} message {1}", code, message));
    // The owner loads again after its 30-second delay, which keeps a failing network from being
    // asked in a tight loop.
    example->owner().Reload();
}

void RewardAdListener::OnRewardVideoAdLoad() {
    // Not yet reported as ready: AdMgr's adCached is set only by the cached report below.
    Log::Info("RewardAd: loaded");
}

void RewardAdListener::OnRewardVideoCached() {
    Log::Info("RewardAd: cached");
    example->owner().OnAdCached();
}

// ---- show reports (the network's thread) ----

void MyRewardAdInteractListener::OnAdShow(const deskad::ShowInfo& info) {
    Log::Info(tv::Fmt("RewardAd shown: ecpm {0} placement {1} network {2}", info.ecpm,
                      info.networkPlacementId, info.networkName));
}

void MyRewardAdInteractListener::OnRenderFail(int code, const std::string& message) {
    Log::Info(tv::Fmt("RewardAd render failed: code {0} message {1}", code, message));
}

void MyRewardAdInteractListener::OnAdVideoBarClick() {
    Log::Info("RewardAd: video bar clicked");
}

void MyRewardAdInteractListener::OnAdClose() {
    // A close says nothing about the reward, which comes through OnRewardVerify; here it makes
    // AdMgr drop the cached flag and load the next ad a second later.
    example->owner().OnClose();
}

void MyRewardAdInteractListener::OnVideoComplete() {
    Log::Info("RewardAd: video complete");
}

void MyRewardAdInteractListener::OnVideoError(int code, const std::string& message) {
    Log::Error(tv::Fmt("RewardAd video error: code {0} message {1}", code, message));
}

void MyRewardAdInteractListener::OnRewardVerify(bool verify) {
    Log::Info(tv::Fmt("RewardAd reward verify: {0}", verify));
    // An unverified view is only logged, so the stored reward callback does not run.
    if (verify) example->owner().OnReward();
}

void MyRewardAdInteractListener::OnRewardVerify(bool verify, const deskad::RewardDetails& d) {
    // Passes the reward on just as the shorter overload does. AdMgr empties the stored callback
    // before running it, so a repeated report for the same ad finds nothing left to run.
    if (verify) example->owner().OnReward();
    Log::Info(
        tv::Fmt("RewardAd reward verify: {0} name {1} amount {2} trade {3} verified {4} server {5} "
                "network {6} reason {7} error {8} {9} type {10} propose {11}",
                verify, d.rewardName, d.rewardAmount, d.tradeId, d.verified, d.serverVerified,
                d.networkName, d.reason, d.errorCode, d.errorMsg, d.rewardType, d.rewardPropose));
}

void MyRewardAdInteractListener::OnSkippedVideo() {
    Log::Info("RewardAd: skipped");
}

void MyRewardAdInteractListener::OnWaterfallRewardFillFail(const deskad::FillFailInfo& info) {
    Log::Info(tv::Fmt("RewardAd waterfall fill failed: network {0} placement {1} error {2} {3}",
                      info.networkName, info.placementId, info.errorCode, info.errorMsg));
}

void MyRewardAdInteractListener::OnAdShowFailed(int code, const std::string& message) {
    Log::Info(tv::Fmt("RewardAd show failed: code {0} message {1}", code, message));
    // Leads to the same tip and immediate new load as showing with no ad object.
    example->owner().OnAdShowFailed();
}
