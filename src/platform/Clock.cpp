#include "platform/Clock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace tv {
namespace {
constexpr double kEps = 1e-9;
}

TimerHandle GameClock::Schedule(double delay, bool unscaled, Callback cb, uint64_t order) {
    if (!(delay > 0)) delay = 0;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const uint64_t seq = nextSeq_++;
    Slot& s = slots_[slot];
    s.cb = std::move(cb);
    s.seq = seq;
    s.live = true;
    s.unscaled = unscaled;
    s.due = (unscaled ? unscaledNow_ : scaledNow_) + delay;
    Queue& q = unscaled ? unscaledHeap_ : scaledHeap_;
    q.insert(Entry{s.due, seq, slot, order ? order : seq});
    ++live_;
    return {slot, seq};
}

void GameClock::Queue::insert(const Entry& e) {
    if (head >= 32 && head * 2 >= items.size()) {  // the taken front outgrows the queue: drop it
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    if (empty() || Earlier{}(items.back(), e)) {  // the usual case: due after every queued one
        items.push_back(e);
        return;
    }
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(head);
    if (head > 0 && Earlier{}(e, *first)) {
        items[--head] = e;  // due before every queued timer: takes the free place in front
        return;
    }
    items.insert(std::upper_bound(first, items.end(), e, Earlier{}), e);
}

bool GameClock::IsPending(TimerHandle h) const {
    return h.seq != 0 && h.slot < slots_.size() && slots_[h.slot].seq == h.seq &&
           slots_[h.slot].live;
}

double GameClock::Remaining(TimerHandle h) const {
    if (!IsPending(h)) return -1;
    const Slot& s = slots_[h.slot];
    return s.due - (s.unscaled ? unscaledNow_ : scaledNow_);
}

bool GameClock::Cancel(TimerHandle h) {
    if (!IsPending(h)) return false;
    Slot& s = slots_[h.slot];
    s.live = false;
    s.cb = nullptr;
    freeSlots_.push_back(h.slot);
    --live_;
    // Cancelled entries stay queued until they reach the front; once they outnumber the live ones
    // they are swept, so the queues stay about as long as the pending timers.
    if (scaledHeap_.size() + unscaledHeap_.size() > 2 * live_ + 32) {
        Compact(scaledHeap_);
        Compact(unscaledHeap_);
    }
    return true;
}

void GameClock::Compact(Queue& q) {
    q.items.erase(q.items.begin(), q.items.begin() + static_cast<std::ptrdiff_t>(q.head));
    q.head = 0;
    std::erase_if(q.items, [this](const Entry& e) {
        const Slot& s = slots_[e.slot];
        return !s.live || s.seq != e.seq;
    });
}

void GameClock::Prune(Queue& q) {
    while (!q.empty()) {
        const Entry& top = q.front();
        const Slot& s = slots_[top.slot];
        if (s.live && s.seq == top.seq) return;
        q.pop();
    }
}

double GameClock::NextDueIn() const {
    double best = -1;
    if (!unscaledHeap_.empty()) best = std::max(0.0, unscaledHeap_.front().due - unscaledNow_);
    if (!scaledHeap_.empty() && timeScale_ > 0) {
        const double d = std::max(0.0, (scaledHeap_.front().due - scaledNow_) / timeScale_);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

void GameClock::MoveTime(double realDt) {
    const double sdt = realDt * timeScale_;
    scaledNow_ += sdt;
    unscaledNow_ += realDt;
    lastScaledDt_ = sdt;
    lastUnscaledDt_ = realDt;
    if (realDt > 0 && !listeners_.empty()) {
        // Copy: a listener may add or remove listeners. The outermost step reuses one buffer.
        if (listenerDepth_ == 0) {
            ++listenerDepth_;
            listenerScratch_ = listeners_;
            for (auto& [id, l] : listenerScratch_) l(sdt, realDt);
            --listenerDepth_;
        } else {
            auto ls = listeners_;
            for (auto& [id, l] : ls) l(sdt, realDt);
        }
    }
}

void GameClock::FireDue() {
    batch_.clear();
    auto collect = [this](Queue& q, double now) {
        for (;;) {
            Prune(q);
            if (q.empty() || q.front().due > now + kEps) break;
            batch_.push_back(q.front());
            q.pop();
        }
    };
    collect(unscaledHeap_, unscaledNow_);
    collect(scaledHeap_, scaledNow_);
    if (batch_.size() > 1)
        std::sort(batch_.begin(), batch_.end(), [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
    // Callbacks may schedule or cancel timers, so the batch is copied out first.
    std::vector<Entry> fire;
    fire.swap(batch_);
    for (const Entry& e : fire) {
        Slot& s = slots_[e.slot];
        if (!s.live || s.seq != e.seq) continue;  // cancelled by an earlier callback
        Callback cb = std::move(s.cb);
        s.cb = nullptr;
        s.live = false;
        freeSlots_.push_back(e.slot);
        --live_;
        try {
            cb();
        } catch (const std::exception& ex) {
            ++errors_;
            Log::Error(std::string("timed callback failed: ") + ex.what());
        } catch (...) {
            ++errors_;
            Log::Error("timed callback failed");
        }
    }
    fire.clear();
    if (batch_.capacity() < fire.capacity()) batch_.swap(fire);
}

void GameClock::Advance(double realDt) {
    if (!(realDt > 0)) realDt = 0;
    realNow_ += realDt;
    if (paused_) return;
    double remaining = realDt;
    bool moved = false;
    for (;;) {
        Prune(unscaledHeap_);
        Prune(scaledHeap_);
        const double next = NextDueIn();
        if (next < 0 || next > remaining + kEps) break;
        const double step = std::min(next, remaining);
        MoveTime(step);
        moved = moved || step > 0;
        remaining -= step;
        FireDue();
    }
    if (remaining > 0)
        MoveTime(remaining);
    else if (!moved)
        lastScaledDt_ = lastUnscaledDt_ = 0;
}

bool GameClock::AdvanceToNextDue() {
    if (paused_) return false;
    Prune(unscaledHeap_);
    Prune(scaledHeap_);
    const double next = NextDueIn();
    if (next < 0) return false;
    realNow_ += next;
    MoveTime(next);
    FireDue();
    return true;
}

void GameClock::RunUntilIdle(double maxSeconds) {
    const double end = realNow_ + maxSeconds;
    while (live_ > 0 && realNow_ <= end) {
        Prune(unscaledHeap_);
        Prune(scaledHeap_);
        const double next = NextDueIn();
        if (next < 0 || realNow_ + next > end) break;
        if (!AdvanceToNextDue()) break;
    }
}

uint64_t GameClock::AddStepListener(StepListener l) {
    const uint64_t id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void GameClock::RemoveStepListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

uint64_t GameClock::NextEpoch() {
    thread_local uint64_t next = 1;
    return next++;
}

void GameClock::Reset() {
    *this = GameClock();
}

}  // namespace tv
