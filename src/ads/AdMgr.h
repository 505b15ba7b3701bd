#pragma once
// The rewarded-video manager: the daily limit, the cooling-off time between two ads, whether an ad
// is ready, and the reward of the ad being shown. Main thread only; the adapter's reports reach it
// through the main-thread queue.
#include <functional>
#include <string>

#include "ads/IAdSdk.h"
#include "foundation/RunNotice.h"
#include "foundation/YSingleton.h"
#include "platform/ActionList.h"
#include "player/IGameData.h"

class AdMgr : public YSingleton<AdMgr> {
  public:
    static constexpr int MAX_AD_TIMES = 15;
    static constexpr int AD_GAP_TIME_MIN = 40;
    static constexpr int AD_GAP_TIME_MAX = 60;  // excluded
    static constexpr float TIP_TIME = RunNotice::SHORT_TIME;

    bool allowPlay = true;
    bool adCached = false;
    IAdSaveData* iData = nullptr;
    IAdSdk* iAdSdk = nullptr;
    std::function<void()> rewardSucc;
    // Raised at every granted reward, before the reward itself.
    tv::ActionList<> OnRewardCall;

    void Init(IAdSaveData* _iData, IAdSdk* _iAdSdk);
    // Shows an ad whose reward is `_rewardCall`, or tells the player why not.
    void PlayVdAd(std::function<void()> _rewardCall);

    // Adapter reports.
    void OnAdCache();
    void OnAdClose();
    void OnReward();
    void OnLoadError();

    // Shows an ad at once, past every check and counter; its reward is a floating tip.
    void testPlay();

    // The manager's notices go to the one floating notice channel (RunNotice).
    static void ShowTip(const std::string& text);
};
