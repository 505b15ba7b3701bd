/*
 * Runs the queued ends of view steps when the clock reports the end of the instant. After arm, the
 * clock calls AtInstantEnd, and drain runs the queue batch by batch until no new ends arrive.
 */
#include "rules/InstantSteps.h"

#include <exception>
#include <string>

#include "platform/Log.h"

InstantSteps::Entries::~Entries() {
    clear();
    ::operator delete (data, std::align_val_t{alignof(Entry)});
}

void InstantSteps::Entries::grow() {
    // Capacity goes 64, 128, 256, so moving the entries stays cheap per added end.
    const size_t n = cap ? cap * 2 : 64;
    auto* d =
        static_cast<Entry*>(::operator new (n * sizeof(Entry), std::align_val_t{alignof(Entry)}));
    for (size_t i = 0; i < size; ++i) {
        ::new (static_cast<void*>(d + i)) Entry(std::move(data[i]));
        data[i].~Entry();
    }
    ::operator delete (data, std::align_val_t{alignof(Entry)});
    data = d;
    cap = n;
}

void InstantSteps::Entries::clear() {
    for (size_t i = 0; i < size; ++i) data[i].~Entry();
    size = 0;
}

void InstantSteps::arm() {
    tv::GameClock::Ins().Arm(this);
}

void InstantSteps::AtInstantEnd() {
    drain();
}

void InstantSteps::drain() {
    draining_ = true;
    // Ends started meanwhile join `q_` and run in this pass, after the ones before them.
    while (q_.size != 0) {
        // A callback may grow q_, which moves its entries; swapping first keeps the running ones
        // out of that buffer.
        running_.swap(q_);
        // Nothing joins running_ while it runs, so its size and place are read once.
        const Entry* const ends = running_.data;
        const size_t n = running_.size;
        for (size_t i = 0; i < n; ++i) {
            next_ = i;
            const Entry& e = ends[i];
            // The owner dropped this end: queued at gen 3, it no longer matches once drop() makes
            // it 4.
            if (e.owner && e.owner->gen != e.gen) continue;
            // An escaping exception would skip the remaining ends and leave draining_ set, after
            // which End would not arm the clock again.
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
