/*
 * Runs timed callbacks on a scaled and an unscaled time line, in simulated time moved by the
 * caller. A slot holds a timer's callback and state, while a queue sorted by due time holds
 * entries pointing at slots; a killed timer's slot is freed only once its entry is taken out.
 * Advance and AdvanceToNextDue step to the next due time, fire what is due there, then run the
 * InstantEnd hooks armed by then. Callbacks may schedule, cancel or reset the clock, so the firing
 * loops compare epoch_ after each call and stop when it has changed.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace tv {
namespace {
constexpr double kEps = 1e-9;
}

TimerHandle GameClock::Enqueue(uint32_t slot, double delay, bool unscaled, uint64_t order,
                               uint32_t* owner) {
    // Written as a negation so that NaN becomes 0 too, as a negative delay does.
    if (!(delay > 0)) delay = 0;
    const uint64_t seq = nextSeq_++;
    Slot& s = slots_[slot];
    s.owner = owner;
    // The counter tracks the owner's live timers. Kill and Reset write through this pointer, so it
    // must outlive them.
    if (owner) ++*owner;
    s.seq = seq;
    s.live = true;
    s.unscaled = unscaled;
    s.next = kNoSlot;
    s.due = (unscaled ? unscaledNow_ : scaledNow_) + delay;
    ++live_;
    Queue& q = unscaled ? unscaledQueue_ : scaledQueue_;
    // Order 0 means "by sequence". Among timers firing together, one with seq 8 and order 5 runs
    // before one with seq 7 and no order of its own.
    q.insert(Entry{s.due, seq, slot, order ? order : seq});
    return {slot, seq};
}

// The new slot becomes the head of the free list and is still linked there on return. Growing
// slots_ can move it, so no Slot reference may be held across this call.
uint32_t GameClock::NewSlot() {
    slots_.emplace_back();
    slots_.back().next = freeHead_;
    freeHead_ = static_cast<uint32_t>(slots_.size() - 1);
    return freeHead_;
}

// Leaves the slot unfreed: a queue or a running batch may still point at it, and reusing it now
// would let that old entry fire the new timer.
void GameClock::Kill(uint32_t slot) {
    Slot& s = slots_[slot];
    s.live = false;
    s.cb = nullptr;
    if (s.owner) {
        --*s.owner;
        s.owner = nullptr;
    }
    --live_;
}

size_t GameClock::CancelFor(uint32_t* owner) {
    if (!owner || *owner == 0) return 0;
    // By slot, not by queue: timers taken out to fire at this instant are found too.
    size_t n = 0;
    // Kill lowers *owner, so the scan ends as soon as the last of its timers is gone.
    for (uint32_t i = 0; i < slots_.size() && *owner > 0; ++i) {
        if (slots_[i].live && slots_[i].owner == owner) {
            Kill(i);
            ++n;
        }
    }
    // With 10 live timers left, the sweep starts at 53 queued entries; the fixed 32 spares short
    // queues from frequent sweeps.
    if (n > 0 && scaledQueue_.size() + unscaledQueue_.size() > 2 * live_ + 32) {
        Compact(scaledQueue_);
        Compact(unscaledQueue_);
    }
    return n;
}

// Entries before `head` have already been taken; this removes them and moves the rest to the
// start.
void GameClock::Queue::dropTaken() {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
}

void GameClock::Queue::insertSorted(Entry e) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(head);
    if (head > 0 && Earlier{}(e, *first)) {
        items[--head] = e;  // due before every queued timer: takes the free place in front
        return;
    }
    items.insert(std::upper_bound(first, items.end(), e, Earlier{}), e);
}

// A reused slot carries a new seq, so a handle to its former timer no longer matches.
bool GameClock::IsPending(TimerHandle h) const {
    return h.seq != 0 && h.slot < slots_.size() && slots_[h.slot].seq == h.seq &&
           slots_[h.slot].live;
}

// Measured on the timer's own time line; -1 means not pending.
double GameClock::Remaining(TimerHandle h) const {
    if (!IsPending(h)) return -1;
    const Slot& s = slots_[h.slot];
    return s.due - (s.unscaled ? unscaledNow_ : scaledNow_);
}

bool GameClock::Cancel(TimerHandle h) {
    if (!IsPending(h)) return false;
    Kill(h.slot);
    // Cancelled entries stay queued until they reach the front; once they outnumber the live ones
    // they are swept, so the queues stay about as long as the pending timers.
    if (scaledQueue_.size() + unscaledQueue_.size() > 2 * live_ + 32) {
        Compact(scaledQueue_);
        Compact(unscaledQueue_);
    }
    return true;
}

// Moves live entries forward in place, which keeps their sorted order, and frees the slots of dead
// ones. With head 2 and five items, one of the last three dead, two entries remain at 0 and 1.
void GameClock::Compact(Queue& q) {
    size_t kept = 0;
    for (size_t i = q.head; i < q.items.size(); ++i) {
        if (slots_[q.items[i].slot].live)
            q.items[kept++] = q.items[i];
        else
            FreeSlot(q.items[i].slot);
    }
    q.items.resize(kept);
    q.head = 0;
}

// Clears dead entries only up to the first live one, so that the front's due time is that of a
// real timer.
void GameClock::PruneDead(Queue& q) {
    while (!q.empty()) {
        const uint32_t slot = q.front().slot;
        if (slots_[slot].live) return;
        FreeSlot(slot);
        q.pop();
    }
}

namespace {
// Calls `f`, logging and counting what it throws: one callback's failure stops no other.
template <class F>
[[gnu::always_inline]] inline void CallGuarded(F&& f, uint64_t& errors) {
    try {
        f();
    } catch (const std::exception& ex) {
        ++errors;
        Log::Error(std::string("timed callback failed: ") + ex.what());
    } catch (...) {
        ++errors;
        Log::Error("timed callback failed");
    }
}
}  // namespace

[[gnu::always_inline]] inline void GameClock::Run(Callback& cb) {
    CallGuarded(cb, errors_);
}

// The callback is moved out and the timer killed before the call: the callback may grow slots_,
// and it sees its own timer as no longer pending. The slot is freed afterwards, so it is not
// reused meanwhile. A timer cancelled while waiting in a batch is just freed.
void GameClock::FireEntry(uint32_t slot) {
    if (slots_[slot].live) {
        Callback cb = std::move(slots_[slot].cb);
        Kill(slot);
        const uint64_t epoch = epoch_;
        Run(cb);
        if (epoch_ != epoch) return;  // a callback reset the clock: the slots are gone
    }
    FreeSlot(slot);
}

// Keeps a plain pointer, so the hook must live until it has run or is disarmed. Arming it again
// before then changes nothing.
void GameClock::Arm(InstantEnd* hook) {
    if (hook->armed_) return;
    armed_.emplace_back(nextArm_++, hook);
    hook->armed_ = true;
    ++live_;
}

void GameClock::Disarm(InstantEnd* hook) {
    for (size_t i = 0; i < armed_.size(); ++i) {
        if (armed_[i].second == hook) {
            hook->armed_ = false;
            armed_.erase(armed_.begin() + static_cast<std::ptrdiff_t>(i));
            --live_;
            return;
        }
    }
}

// Each hook is taken off before its call, so it may arm itself again. With hooks 4 and 5 armed and
// limit 6, hook 4 re-arms as 6, hook 5 runs, and 6 waits. False means the clock was reset.
bool GameClock::RunInstantEnds(uint64_t limit) {
    const uint64_t epoch = epoch_;
    while (!armed_.empty() && armed_.front().first < limit) {
        InstantEnd* hook = armed_.front().second;
        hook->armed_ = false;
        if (armed_.size() == 1)
            armed_.clear();
        else
            armed_.erase(armed_.begin());  // seldom more than one armed
        --live_;
        CallGuarded([hook] { hook->AtInstantEnd(); }, errors_);
        if (epoch_ != epoch) return false;
    }
    return true;
}

void GameClock::FireDue() {
    Prune(unscaledQueue_);
    Prune(scaledQueue_);
    FirePruned();
}

// Needs both queues pruned, or a cancelled timer at the front would be taken for a due one.
void GameClock::FirePruned() {
    const bool dueU = !unscaledQueue_.empty() && unscaledQueue_.front().due <= unscaledNow_ + kEps;
    const bool dueS = !scaledQueue_.empty() && scaledQueue_.front().due <= scaledNow_ + kEps;
    // Hooks armed from here on wait for the next call, as timers started now would.
    const uint64_t armedBefore = nextArm_;
    if (dueU != dueS) {  // the usual case: one timer due, nothing else now
        Queue& q = dueU ? unscaledQueue_ : scaledQueue_;
        const double now = dueU ? unscaledNow_ : scaledNow_;
        // A second entry due now needs FireBatch, since `order` may put it first.
        if (q.size() == 1 || q.items[q.head + 1].due > now + kEps) {
            const uint32_t slot = q.front().slot;
            q.pop();
            const uint64_t epoch = epoch_;
            FireEntry(slot);
            if (epoch_ == epoch && !armed_.empty()) RunInstantEnds(armedBefore);
            return;
        }
    }
    if ((dueU || dueS) && !FireBatch()) return;
    if (!armed_.empty()) RunInstantEnds(armedBefore);
}

// Takes out the due timers of both queues before running any, so they fire in one common order. A
// callback that moves the clock re-enters here while the outer loop still reads batch_, hence the
// separate vector for nested calls.
bool GameClock::FireBatch() {
    std::vector<Entry> nested;
    std::vector<Entry>& batch = fireDepth_ == 0 ? batch_ : nested;
    batch.clear();
    auto collect = [this, &batch](Queue& q, double now) {
        for (;;) {
            Prune(q);
            if (q.empty() || q.front().due > now + kEps) break;
            batch.push_back(q.front());
            q.pop();
        }
    };
    collect(unscaledQueue_, unscaledNow_);
    collect(scaledQueue_, scaledNow_);
    auto before = [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    if (!std::is_sorted(batch.begin(), batch.end(), before))
        std::sort(batch.begin(), batch.end(), before);
    // Callbacks may schedule or cancel timers; those started now wait for the next call.
    const uint64_t epoch = epoch_;
    ++fireDepth_;
    for (size_t i = 0; i < batch.size(); ++i) {
        FireEntry(batch[i].slot);
        if (epoch_ != epoch) return false;  // a callback reset the clock
    }
    --fireDepth_;
    batch.clear();
    return true;
}

// Real time passes even while paused; timers do not. At normal speed, a step of 1.0 with timers at
// 0.3 and 0.7 moves 0.3, 0.4 and 0.3. Timers started by callbacks fire in the same call if they
// fall due within it.
void GameClock::Advance(double realDt) {
    if (!(realDt > 0)) realDt = 0;
    realNow_ += realDt;
    if (paused_) return;
    double remaining = realDt;
    bool moved = false;
    for (;;) {
        Prune(unscaledQueue_);
        Prune(scaledQueue_);
        const double next = NextDueIn();
        if (next < 0 || next > remaining + kEps) break;
        // A timer may lie up to kEps past the end of the step; the cap keeps time from
        // overshooting.
        const double step = std::min(next, remaining);
        MoveTime(step);
        moved = moved || step > 0;
        remaining -= step;
        FireDue();
    }
    // When no time passed at all, the last deltas are zeroed so that an earlier step's do not
    // linger.
    if (remaining > 0)
        MoveTime(remaining);
    else if (!moved)
        lastScaledDt_ = lastUnscaledDt_ = 0;
}

bool GameClock::AdvanceToNextDue() {
    if (paused_) return false;
    Prune(unscaledQueue_);
    Prune(scaledQueue_);
    const double next = NextDueIn();
    if (next < 0) return false;
    realNow_ += next;
    // Noted before time moves, because a listener may remove itself during the step.
    const bool listened = !listeners_.empty();
    MoveTime(next);
    if (listened)
        FireDue();  // a listener may have cancelled timers
    else
        FirePruned();
    return true;
}

// Stops at the last timer within the limit, not at the limit: with 5 seconds and timers at 2 and
// 6, it ends at 2. A paused clock ends the loop as well.
void GameClock::RunUntilIdle(double maxSeconds) {
    const double end = realNow_ + maxSeconds;
    while (live_ > 0 && realNow_ <= end) {
        Prune(unscaledQueue_);
        Prune(scaledQueue_);
        const double next = NextDueIn();
        if (next < 0 || realNow_ + next > end) break;
        if (!AdvanceToNextDue()) break;
    }
}

uint64_t GameClock::AddStepListener(StepListener l) {
    return listeners_.Add(std::move(l));
}

void GameClock::RemoveStepListener(uint64_t id) {
    listeners_.Remove(id);
}

// Numbers do not repeat within a thread, though two threads can hand out the same one.
uint64_t GameClock::NextEpoch() {
    thread_local uint64_t next = 1;
    return next++;
}

// Owner counts are lowered first, while the slots still say whom they belong to.
void GameClock::Reset() {
    for (Slot& s : slots_)
        if (s.live && s.owner) --*s.owner;
    // The buffers stay: a headless run resets the clock for every game.
    std::vector<std::pair<uint64_t, InstantEnd*>> armed = std::move(armed_);
    for (auto& [n, hook] : armed) hook->armed_ = false;  // dropped unrun
    armed.clear();
    // Clearing the moved-out vectors destroys pending callbacks unrun but keeps the capacity,
    // which is handed back after the assignment.
    std::vector<Slot> slots = std::move(slots_);
    std::vector<Entry> scaled = std::move(scaledQueue_.items),
                       unscaled = std::move(unscaledQueue_.items), batch = std::move(batch_);
    slots.clear();
    scaled.clear();
    unscaled.clear();
    batch.clear();
    listeners_.Clear();  // a listener list keeps its own listeners across assignment
    *this = GameClock();
    slots_ = std::move(slots);
    scaledQueue_.items = std::move(scaled);
    unscaledQueue_.items = std::move(unscaled);
    batch_ = std::move(batch);
    armed_ = std::move(armed);
}

}  // namespace tv
