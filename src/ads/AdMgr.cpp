/*
 * Decides whether a rewarded ad may be shown and holds its reward until the adapter reports back.
 * PlayVdAd tests the closed switch, the daily count, the cooldown and the cached ad, then stores
 * the callback and starts the video; OnReward later runs it. A close or a load error schedules the
 * next LoadAd. Init has to come first, or PlayVdAd only logs and shows a tip.
 */
#include "ads/AdMgr.h"

#include "foundation/SomeUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/RewardVideo.h"

void AdMgr::ShowTip(const std::string& text) {
    RunNotice::Show(text, TIP_TIME);
}

void AdMgr::Init(IAdSaveData* _iData, IAdSdk* _iAdSdk) {
    iData = _iData;
    iAdSdk = _iAdSdk;
    // The menus play their ads through this manager from now on.
    RewardVideo::Install([](std::function<void()> reward) { Ins().PlayVdAd(std::move(reward)); });
}

void AdMgr::PlayVdAd(std::function<void()> _rewardCall) {
    if (!iData || !iAdSdk) {
        tv::Log::Error("AdMgr.PlayVdAd before Init");
        ShowTip("广告还没准备好!");
        return;
    }
    if (iData->CloseAd()) {
        ShowTip("待开放");
        return;
    }
    if (iData->AdTimes() >= MAX_AD_TIMES) {
        ShowTip("今日广告次数达上限");
        return;
    }
    if (!allowPlay || !adCached) {
        ShowTip("广告还没准备好!");
        return;
    }
    // The upper bound is excluded, so the wait is 40 to 59 seconds, counted from this request and
    // not from the ad's close.
    const int gap = tv::GlobalRandom().Range(AD_GAP_TIME_MIN, AD_GAP_TIME_MAX);
    SomeUtils::WaitTimeCall(
        static_cast<float>(gap), [this] { allowPlay = true; }, true);
    rewardSucc = std::move(_rewardCall);
    adCached = false;
    allowPlay = false;
    // Counted before the video starts, whether or not a reward follows: at 14 the play passes and
    // stores 15, and the next one is refused.
    iData->AdTimes(iData->AdTimes() + 1);
    iData->OnPlayAd();
    iAdSdk->PlayVideo();
}

void AdMgr::OnAdCache() {
    adCached = true;
    tv::Log::Info("OnAdCache");
}

void AdMgr::OnAdClose() {
    adCached = false;
    SomeUtils::WaitTimeCall(
        1.0f,
        [this] {
            if (iAdSdk) iAdSdk->LoadAd();
        },
        true);
}

void AdMgr::OnReward() {
    tv::Log::Info("OnReward");
    if (!OnRewardCall.empty()) OnRewardCall.Invoke();
    if (rewardSucc) {
        // Forgotten before it runs, so a reward that opens another ad keeps that ad's reward.
        std::function<void()> reward = std::move(rewardSucc);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // for the test above to hold next time.
        rewardSucc = nullptr;
        reward();
    }
}

void AdMgr::OnLoadError() {
    tv::Log::Info("OnLoadError");
    SomeUtils::WaitTimeCall(
        10.0f,
        [this] {
            if (iAdSdk) iAdSdk->LoadAd();
        },
        true);
}

void AdMgr::testPlay() {
    tv::Log::Info("testPlay");
    rewardSucc = [] { ShowTip("testPlay"); };
    if (iAdSdk) iAdSdk->PlayVideo();
}
