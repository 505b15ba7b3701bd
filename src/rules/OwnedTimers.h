#pragma once
// Game-clock timers kept under one owner, so that the owner can cancel them all at once.
#include <cstdint>
#include <utility>

#include "platform/Clock.h"

class OwnedTimers {
  public:
    OwnedTimers() = default;
    // A copy starts with no timers of its own.
    OwnedTimers(const OwnedTimers&) {}
    OwnedTimers& operator=(const OwnedTimers&) { return *this; }
    ~OwnedTimers() { CancelAll(); }

    // Runs `cb` after `delay` seconds of game time.
    template <class F>
    tv::TimerHandle After(double delay, F&& cb) {
        return tv::GameClock::Ins().AfterFor(&pending_, delay, std::forward<F>(cb));
    }
    // Timers started here that have not run yet.
    uint32_t pending() const { return pending_; }
    // Cancels every one of them.
    void CancelAll() {
        if (pending_ > 0) tv::GameClock::Ins().CancelFor(&pending_);
    }

  private:
    uint32_t pending_ = 0;  // kept by the clock
};
