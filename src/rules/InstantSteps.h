#pragma once
// The steps of views that play no animation. Each step ends at the instant it starts, after every
// timer of the game clock already due at that instant, and the ends run in the order the steps
// started. An owner drops its ends that have not run yet by moving its token on.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "rules/RunScreens.h"

class InstantSteps : private tv::GameClock::InstantEnd {
  public:
    struct Token {
        uint32_t gen = 0;
        void drop() { ++gen; }
    };

    InstantSteps() {
        q_.reserve(64);
        running_.reserve(64);
    }
    ~InstantSteps() {
        if (armed()) tv::GameClock::Ins().Disarm(this);
    }
    InstantSteps(const InstantSteps&) = delete;
    InstantSteps& operator=(const InstantSteps&) = delete;

    // `done` runs at this instant unless `owner` (which must outlive it) is dropped first.
    template <class F>
    void End(const Token* owner, F&& done) {
        q_.emplace_back(owner, std::forward<F>(done));
        if (!draining_ && !armed()) tv::GameClock::Ins().Arm(this);
    }
    // Ends that have not run yet, dropped or not.
    size_t waiting() const { return q_.size() + running_.size() - next_; }
    // No end is waiting or running.
    bool idle() const { return q_.empty() && !draining_; }

  private:
    struct Entry {
        template <class F>
        Entry(const Token* o, F&& f) : owner(o), gen(o ? o->gen : 0u), done(std::forward<F>(f)) {}
        const Token* owner;
        uint32_t gen;
        RunAction done;
    };
    void AtInstantEnd() override;
    void drain();

    std::vector<Entry> q_;        // ends to run
    std::vector<Entry> running_;  // the ends being run, left in place while they run
    size_t next_ = 0;             // in running_
    bool draining_ = false;
};
