#pragma once
// The steps of views that play no animation. Each step ends at the instant it starts, after every
// timer of the game clock already due at that instant, and the ends run in the order the steps
// started. An owner drops its ends that have not run yet by moving its token on.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/Clock.h"
#include "rules/RunScreens.h"

class InstantSteps : private tv::GameClock::InstantEnd {
  public:
    struct Token {
        uint32_t gen = 0;
        void drop() { ++gen; }
    };

    InstantSteps() = default;
    ~InstantSteps() {
        if (armed()) tv::GameClock::Ins().Disarm(this);
    }
    InstantSteps(const InstantSteps&) = delete;
    InstantSteps& operator=(const InstantSteps&) = delete;

    // `done` runs at this instant unless `owner` (which must outlive it) is dropped first.
    template <class F>
    void End(const Token* owner, F&& done) {
        // The rare paths are calls of their own, so that this one stays small where inlined.
        if (q_.size == q_.cap) [[unlikely]]
            q_.grow();
        ::new (static_cast<void*>(q_.data + q_.size)) Entry(owner, std::forward<F>(done));
        ++q_.size;
        if (!draining_ && !armed()) arm();
    }
    // Ends that have not run yet, dropped or not.
    size_t waiting() const { return q_.size + running_.size - next_; }
    // No end is waiting or running.
    bool idle() const { return q_.size == 0 && !draining_; }
    // An end is running and none waits after it.
    bool runningLast() const { return draining_ && q_.size == 0 && next_ + 1 == running_.size; }

  private:
    struct Entry {
        template <class F>
        Entry(const Token* o, F&& f) : owner(o), gen(o ? o->gen : 0u), done(std::forward<F>(f)) {}
        const Token* owner;
        uint32_t gen;
        RunAction done;
    };
    // A growable run of entries whose growth is out of line.
    struct Entries {
        Entry* data = nullptr;
        size_t size = 0, cap = 0;
        Entries() = default;
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;
        ~Entries();
        [[gnu::noinline]] void grow();
        void clear();
        void swap(Entries& o) {
            std::swap(data, o.data);
            std::swap(size, o.size);
            std::swap(cap, o.cap);
        }
    };
    void AtInstantEnd() override;
    void drain();
    [[gnu::noinline]] void arm();

    Entries q_;        // ends to run
    Entries running_;  // the ends being run, left in place while they run
    size_t next_ = 0;  // in running_
    bool draining_ = false;
};
