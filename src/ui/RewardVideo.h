#pragma once
// The rewarded video the menus play. The ad manager sits in the layer above the menus, so it
// installs itself here when it is set up (AdMgr::Init); before that a press only explains itself.
#include <functional>

class RewardVideo {
  public:
    using Reward = std::function<void()>;
    using Player = std::function<void(Reward)>;

    // Shows an ad whose reward is `reward` (AdMgr::PlayVdAd), or tells the player why not.
    static void Play(Reward reward);
    // One per thread; null removes it.
    static void Install(Player p);
    static bool Installed();
};
