#pragma once
// The game clock: global time scale, scaled and unscaled time, and one ordered queue of timers.
// Timers due at the same instant fire in the order they were started. Tests advance it virtually,
// headless runs jump straight to the next due timer, the frame loop advances it by frame time.
// While paused nothing but real time moves. One clock per thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Action.h"
#include "platform/ActionList.h"

namespace tv {

struct TimerHandle {
    uint32_t slot = 0;
    uint64_t seq = 0;  // 0: no timer
    explicit operator bool() const { return seq != 0; }
};

class GameClock {
  public:
    using Callback = Action;
    // Called whenever time has moved, before the timers due at the new instant fire.
    using StepListener = ActionList<double, double>::Listener;  // (scaledDt, unscaledDt)

    static GameClock& Ins() {
        thread_local GameClock clock;  // inline: hot callers skip a call
        return clock;
    }

    float timeScale() const { return timeScale_; }
    void timeScale(float scale) { timeScale_ = scale < 0 ? 0.0f : scale; }

    double time() const { return scaledNow_; }                // game time
    double unscaledTime() const { return unscaledNow_; }      // real time, stops while paused
    double realtimeSinceStartup() const { return realNow_; }  // keeps counting while paused
    float deltaTime() const { return static_cast<float>(lastScaledDt_); }
    float unscaledDeltaTime() const { return static_cast<float>(lastUnscaledDt_); }

    // Runs `cb` after `delay` seconds of game time (scaled) or real time (unscaled). Among timers
    // due at the same instant it fires in start order, or at `order` when given: a place taken
    // earlier with TakeOrder, so that a chain of timers keeps the place of the work that started
    // it.
    template <class F>
    TimerHandle Schedule(double delay, bool unscaled, F&& cb, uint64_t order = 0) {
        return Enqueue(TakeSlot(std::forward<F>(cb)), delay, unscaled, order, nullptr);
    }
    // A place in the firing order, as if a timer were started now.
    uint64_t TakeOrder() { return nextSeq_++; }
    // The last place: after every other timer due at the same instant and started before it.
    static constexpr uint64_t LAST = UINT64_MAX;
    template <class F>
    TimerHandle After(double delay, F&& cb) {
        return Schedule(delay, false, std::forward<F>(cb));
    }
    // A game-time timer kept for an owner, so that CancelFor can drop all of the owner's pending
    // timers at once. The owner is known by its counter, which the clock keeps equal to the
    // number of its pending timers; the owner must cancel them before the counter goes away.
    template <class F>
    TimerHandle AfterFor(uint32_t* owner, double delay, F&& cb) {
        return Enqueue(TakeSlot(std::forward<F>(cb)), delay, false, 0, owner);
    }
    // Work for the end of an instant, without a timer of its own. An armed hook runs, once, where
    // a timer started at the arming with no delay and the LAST place would fire: after the timers
    // due at that instant which the clock next fires together. It counts as pending meanwhile.
    class InstantEnd {
      public:
        virtual void AtInstantEnd() = 0;
        bool armed() const { return armed_; }

      protected:
        ~InstantEnd() = default;

      private:
        friend class GameClock;
        bool armed_ = false;  // kept by the clock
    };
    void Arm(InstantEnd* hook);
    void Disarm(InstantEnd* hook);  // an armed hook that has not run yet does not
    // Cancels every pending timer of the owner; returns how many.
    size_t CancelFor(uint32_t* owner);
    bool Cancel(TimerHandle h);
    bool IsPending(TimerHandle h) const;
    size_t PendingCount() const { return live_; }
    // Seconds of game or real time until the timer falls due; negative when not pending.
    double Remaining(TimerHandle h) const;

    // Moves real time on by `realDt` seconds, firing every timer that falls due on the way.
    void Advance(double realDt);
    // Jumps to the next timer that can fall due and fires everything due then. False when none can.
    bool AdvanceToNextDue();
    // Runs AdvanceToNextDue until nothing is pending or `maxSeconds` of real time have passed.
    void RunUntilIdle(double maxSeconds = 1e9);

    void paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }

    uint64_t AddStepListener(StepListener l);
    void RemoveStepListener(uint64_t id);

    // Drops every timer and listener and puts time back to 0, scale 1, not paused.
    void Reset();

    // Callback errors are logged; this counts them (tests use it).
    uint64_t errorCount() const { return errors_; }
    // Changes on every Reset, so that users of step listeners can tell theirs was dropped.
    uint64_t epoch() const { return epoch_; }

  private:
    struct Entry {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint64_t order;
    };
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    // A timer's callback and state; slots go back to the free list once their entry has left the
    // queue.
    struct Slot {
        Callback cb;
        uint64_t seq = 0;
        uint32_t* owner = nullptr;  // counts the owner's pending timers
        uint32_t next = kNoSlot;    // the next free slot
        bool live = false;
        bool unscaled = false;
        double due = 0;
    };
    struct Earlier {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.due != b.due) return a.due < b.due;
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        }
    };
    // Kept sorted, next due first from `head`: new timers mostly fall due last, so inserting
    // moves little, and taking the next one only moves `head`.
    struct Queue {
        std::vector<Entry> items;
        size_t head = 0;
        bool empty() const { return head == items.size(); }
        size_t size() const { return items.size() - head; }
        const Entry& front() const { return items[head]; }
        void pop() {
            if (++head == items.size()) {
                items.clear();
                head = 0;
            }
        }
        void insert(Entry e) {
            if (head >= 32 && head * 2 >= items.size()) dropTaken();
            if (empty() || Earlier{}(items.back(), e))  // usual: due after every queued one
                items.push_back(e);
            else
                insertSorted(e);
        }
        void dropTaken();  // forgets the taken front
        void insertSorted(Entry e);
    };

    template <class F>
    uint32_t TakeSlot(F&& cb) {
        const uint32_t slot = freeHead_ != kNoSlot ? freeHead_ : NewSlot();
        Slot& s = slots_[slot];
        s.cb = std::forward<F>(cb);  // on a throw the slot stays free
        freeHead_ = s.next;
        return slot;
    }
    TimerHandle Enqueue(uint32_t slot, double delay, bool unscaled, uint64_t order,
                        uint32_t* owner);
    uint32_t NewSlot();             // a free slot at the end
    void Kill(uint32_t slot);       // a live timer stops being pending
    void FreeSlot(uint32_t slot) {  // back to the free list
        slots_[slot].next = freeHead_;
        freeHead_ = slot;
    }
    void FireEntry(uint32_t slot);  // runs the timer of an entry that has left the queue
    void Run(Callback& cb);
    // Real seconds to the next queued timer; <0 when none can fall due.
    double NextDueIn() const {
        if (!armed_.empty() && timeScale_ > 0) return 0;  // a hook is due at once
        double best = -1;
        if (!unscaledQueue_.empty()) {
            const double d = unscaledQueue_.front().due - unscaledNow_;
            best = d > 0 ? d : 0;
        }
        if (!scaledQueue_.empty() && timeScale_ > 0) {
            const double gap = scaledQueue_.front().due - scaledNow_;
            const double d = timeScale_ == 1.0f ? gap : gap / static_cast<double>(timeScale_);
            const double dd = d > 0 ? d : 0;
            if (best < 0 || dd < best) best = dd;
        }
        return best;
    }
    // Drops the front entries whose timers were all cancelled.
    void Prune(Queue& q) {
        if (!q.empty() && !slots_[q.front().slot].live) PruneDead(q);
    }
    void PruneDead(Queue& q);
    void Compact(Queue& q);  // drops every entry whose timer was cancelled
    void MoveTime(double realDt) {
        const double sdt = realDt * static_cast<double>(timeScale_);
        scaledNow_ += sdt;
        unscaledNow_ += realDt;
        lastScaledDt_ = sdt;
        lastUnscaledDt_ = realDt;
        if (realDt > 0 && !listeners_.empty()) listeners_.Invoke(sdt, realDt);
    }
    void FireDue();
    void FirePruned();  // FireDue with the queues' fronts live
    bool FireBatch();   // every timer due now, in firing order; false when a callback reset us
    // Runs the hooks armed before `limit`, in arming order; false when a hook reset the clock.
    bool RunInstantEnds(uint64_t limit);

    float timeScale_ = 1.0f;
    double scaledNow_ = 0, unscaledNow_ = 0, realNow_ = 0;
    double lastScaledDt_ = 0, lastUnscaledDt_ = 0;
    bool paused_ = false;
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
    uint64_t errors_ = 0;
    Queue scaledQueue_, unscaledQueue_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = kNoSlot;  // free slots, linked through next
    std::vector<Entry> batch_;
    std::vector<std::pair<uint64_t, InstantEnd*>> armed_;  // (arming number, hook), in order
    uint64_t nextArm_ = 1;
    int fireDepth_ = 0;  // FireDue called from a callback uses its own batch
    ActionList<double, double> listeners_;
    static uint64_t NextEpoch();
    uint64_t epoch_ = NextEpoch();
};

}  // namespace tv
