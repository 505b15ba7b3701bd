/*
 * Passes each reward request to the player function installed on the calling thread; with none
 * installed it logs an error, shows a notice and drops the reward uncalled.
 */
#include "ui/RewardVideo.h"

#include "platform/Log.h"
#include "ui/TipWordTextSc.h"

namespace {
RewardVideo::Player& Current() {
    thread_local RewardVideo::Player p;
    return p;
}
}  // namespace

void RewardVideo::Play(Reward reward) {
    if (Player& p = Current()) {
        p(std::move(reward));
        return;
    }
    tv::Log::Error("RewardVideo.Play before the ad manager is set up");
    TipWordTextSc::Show("广告还没准备好!", 2.2f);
}

void RewardVideo::Install(Player p) {
    Current() = std::move(p);
}

bool RewardVideo::Installed() {
    return static_cast<bool>(Current());
}
