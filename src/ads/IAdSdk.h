#pragma once
// What the ad manager asks of an ad network adapter.
class IAdSdk {
  public:
    virtual ~IAdSdk() = default;
    // Show the loaded ad.
    virtual void PlayVideo() = 0;
    // Load the next ad.
    virtual void LoadAd() = 0;
};
