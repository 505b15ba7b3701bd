#pragma once
// Game-clock timers that an owner keeps the handles of, so that it can cancel them all at once.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Clock.h"

// Schedules `cb` after `delay` and keeps its handle. Once `handles` holds `pruneAt` of them, the
// ones that have run or were cancelled are dropped first, so the list stays short.
inline tv::TimerHandle AfterOwned(std::vector<tv::TimerHandle>& handles, std::size_t pruneAt,
                                  double delay, tv::GameClock::Callback cb) {
    if (handles.size() >= pruneAt) {
        handles.erase(
            std::remove_if(handles.begin(), handles.end(),
                           [](tv::TimerHandle h) { return !tv::GameClock::Ins().IsPending(h); }),
            handles.end());
    }
    tv::TimerHandle h = tv::GameClock::Ins().After(delay, std::move(cb));
    handles.push_back(h);
    return h;
}

// Cancels every kept timer and forgets the handles.
inline void CancelOwned(std::vector<tv::TimerHandle>& handles) {
    for (tv::TimerHandle h : handles) tv::GameClock::Ins().Cancel(h);
    handles.clear();
}
