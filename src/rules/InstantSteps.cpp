#include "rules/InstantSteps.h"

#include <exception>
#include <string>

#include "platform/Log.h"

void InstantSteps::AtInstantEnd() {
    drain();
}

void InstantSteps::drain() {
    draining_ = true;
    // Ends started meanwhile join `q_` and run in this pass, after the ones before them.
    while (!q_.empty()) {
        running_.swap(q_);
        // Nothing joins running_ while it runs, so its size and place are read once.
        const Entry* const ends = running_.data();
        const size_t n = running_.size();
        for (size_t i = 0; i < n; ++i) {
            next_ = i;
            const Entry& e = ends[i];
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
