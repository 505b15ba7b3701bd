#include "rules/InstantSteps.h"

#include <exception>
#include <string>

#include "platform/Log.h"

void InstantSteps::arm() {
    tv::GameClock& clock = tv::GameClock::Ins();
    clock.Arm(this);
    armedEpoch_ = clock.epoch();
}

void InstantSteps::AtInstantEnd() {
    armedEpoch_ = 0;
    drain();
}

void InstantSteps::drain() {
    draining_ = true;
    // Ends started meanwhile join `q_` and run in this pass, after the ones before them.
    while (!q_.empty()) {
        running_.swap(q_);
        for (next_ = 0; next_ < running_.size(); ++next_) {
            const Entry& e = running_[next_];
            if (e.owner && e.owner->gen != e.gen) continue;
            try {
                if (e.done) e.done();
            } catch (const std::exception& ex) {
                tv::Log::Error(std::string("view step failed: ") + ex.what());
            } catch (...) {
                tv::Log::Error("view step failed");
            }
        }
        running_.clear();
        next_ = 0;
    }
    draining_ = false;
}
