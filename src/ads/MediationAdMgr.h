#pragma once
// The ad adapter over the mediation network (the desktop rewarded-video service here). Its reports
// may come from any thread; each hands its work to the main thread.
#include <memory>
#include <string>

#include "ads/IAdSdk.h"
#include "ads/RewardAd.h"
#include "foundation/YSingleton.h"

namespace tv {
class MainQueue;
}

class MediationAdMgr : public YSingleton<MediationAdMgr>, public IAdSdk {
  public:
    // The app's ID with the network (7 digits) and the rewarded-video placement (9 digits):
    // THORNVALE_AD_APP_ID and THORNVALE_AD_PLACEMENT override the defaults.
    static const std::string& APP_ID();
    static constexpr const char* APP_NAME = "Thornvale";
    static const std::string& REWARD_VIDEO_NORMAL_CODE();
    static constexpr const char* DEFAULT_APP_ID = "5304718";
    static constexpr const char* DEFAULT_REWARD_VIDEO_NORMAL_CODE = "953047182";
    static constexpr float FIRST_LOAD_DELAY = 2.0f;
    static constexpr float RELOAD_DELAY = 30.0f;

    bool isInitMSDK = false;
    std::unique_ptr<RewardAd> rewardVideo;

    MediationAdMgr();
    ~MediationAdMgr() override;

    void Init() {}
    void setupMSDK();
    void LoadAd() override;
    void PlayVideo() override;

    // Reports, from any thread.
    void OnClose();
    void OnReward();
    void OnAdCached();
    void Reload();
    void OnAdShowFailed();

  private:
    std::shared_ptr<tv::MainQueue> dispatcher_;
};
