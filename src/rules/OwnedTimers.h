#pragma once
// Game-clock timers that an owner keeps the handles of, so that it can cancel them all at once.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Clock.h"

// Schedules `cb` after `delay` and keeps its handle. Once `handles` holds `pruneAt` of them and is
// full, the ones that have run or were cancelled are dropped first, so the list stays short; when
// most are still pending it grows instead, so the sweeps stay rare.
inline tv::TimerHandle AfterOwned(std::vector<tv::TimerHandle>& handles, std::size_t pruneAt,
                                  double delay, tv::GameClock::Callback cb) {
    tv::GameClock& clock = tv::GameClock::Ins();
    if (handles.size() >= pruneAt && handles.size() == handles.capacity()) {
        handles.erase(std::remove_if(handles.begin(), handles.end(),
                                     [&clock](tv::TimerHandle h) { return !clock.IsPending(h); }),
                      handles.end());
    }
    tv::TimerHandle h = clock.After(delay, std::move(cb));
    handles.push_back(h);
    return h;
}

// Cancels every kept timer and forgets the handles.
inline void CancelOwned(std::vector<tv::TimerHandle>& handles) {
    if (handles.empty()) return;
    tv::GameClock& clock = tv::GameClock::Ins();
    for (tv::TimerHandle h : handles) clock.Cancel(h);
    handles.clear();
}
