// Game clock throughput: timers started and fired the way a headless run does, a few pending at
// a time, chains of short waits, several due at the same instant.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "platform/Clock.h"

namespace {

constexpr std::array<double, 6> kDelays = {1.4, 0.06, 0.3, 0.4, 0.2, 0.06};

struct Chain {
    tv::GameClock* clock = nullptr;
    int step = 0;
    int64_t* fired = nullptr;
    void Next() {
        ++*fired;
        step = (step + 1) % static_cast<int>(kDelays.size());
        clock->After(kDelays[static_cast<size_t>(step)], [this] { Next(); });
    }
};

// Items are fired timers.
void BM_ClockChains(benchmark::State& state) {
    tv::GameClock& clock = tv::GameClock::Ins();
    clock.Reset();
    int64_t fired = 0;
    std::array<Chain, 5> chains;
    for (size_t i = 0; i < chains.size(); ++i) {
        chains[i] = Chain{&clock, static_cast<int>(i), &fired};
        clock.After(kDelays[i], [c = &chains[i]] { c->Next(); });
    }
    for (auto _ : state) clock.AdvanceToNextDue();
    state.SetItemsProcessed(fired);
    clock.Reset();
}
BENCHMARK(BM_ClockChains);

// A callback that carries a further callback, as a view's wait carries the rules' next step.
void BM_ClockNestedCallbacks(benchmark::State& state) {
    tv::GameClock& clock = tv::GameClock::Ins();
    clock.Reset();
    int64_t fired = 0;
    std::function<void()> again;
    again = [&] {
        ++fired;
        std::function<void()> done = [&] { clock.After(0.3, again); };
        clock.After(0.2, std::move(done));
    };
    for (int i = 0; i < 5; ++i) clock.After(0.1 * i, again);
    for (auto _ : state) clock.AdvanceToNextDue();
    state.SetItemsProcessed(fired);
    clock.Reset();
}
BENCHMARK(BM_ClockNestedCallbacks);

}  // namespace

BENCHMARK_MAIN();
