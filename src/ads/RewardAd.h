/*
 * Keeps a network video object beside the manager that uses it, and gives the network two
 * listeners to report back through. The load listener goes in with a load request and the show
 * listener with a show request. Each holds a plain pointer to the wrapper, and the service calls
 * them on its own report thread.
 */
#pragma once
// The rewarded-video wrapper of the mediation adapter and its two listeners.
#include <memory>
#include <string>

#include "ads/sdk/DeskAd.h"

class MediationAdMgr;

class RewardAd {
  public:
    explicit RewardAd(MediationAdMgr& owner) : owner_(&owner) {}
    // The network's rewarded-video object of the last load.
    std::shared_ptr<deskad::RewardVideoAd> rewardAd;

    void LoadNormalRewardAdV();
    void LoadRewardAd(const std::string& unitID, bool getExpress);
    void ShowRewardAd();
    MediationAdMgr& owner() const { return *owner_; }

  private:
    MediationAdMgr* owner_;
};

// Load reports.
class RewardAdListener : public deskad::IRewardVideoLoadListener {
  public:
    explicit RewardAdListener(RewardAd* e) : example(e) {}
    // Not owned. A posted report keeps its listener alive, but not this object, so the RewardAd
    // has to outlive reports still queued.
    RewardAd* const example;
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad() override;
    void OnRewardVideoCached() override;
};

// Show reports.
class MyRewardAdInteractListener : public deskad::IRewardAdInteractionListener {
  public:
    explicit MyRewardAdInteractListener(RewardAd* e) : example(e) {}
    RewardAd* const example;
    void OnAdShow(const deskad::ShowInfo& info) override;
    void OnRenderFail(int code, const std::string& message) override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError(int code, const std::string& message) override;
    void OnRewardVerify(bool verify) override;
    // With bothRewardForms set, one finished countdown calls the one-argument form first and then
    // this one.
    void OnRewardVerify(bool verify, const deskad::RewardDetails& details) override;
    void OnSkippedVideo() override;
    void OnWaterfallRewardFillFail(const deskad::FillFailInfo& info) override;
    void OnAdShowFailed(int code, const std::string& message) override;
};
