#include "rules/InstantSteps.h"

#include <exception>
#include <string>

#include "platform/Log.h"

void InstantSteps::schedule() {
    drain_ = tv::GameClock::Ins().Schedule(
        0, false, [this] { drain(); }, tv::GameClock::LAST);
}

void InstantSteps::drain() {
    drain_ = {};
    draining_ = true;
    // Ends started meanwhile run in this pass, after the ones before them.
    while (head_ < q_.size()) {
        Entry& e = q_[head_++];
        if (e.owner && e.owner->gen != e.gen) continue;
        RunAction done = std::move(e.done);
        try {
            if (done) done();
        } catch (const std::exception& ex) {
            tv::Log::Error(std::string("view step failed: ") + ex.what());
        } catch (...) {
            tv::Log::Error("view step failed");
        }
    }
    q_.clear();
    head_ = 0;
    draining_ = false;
}
