// Simulator throughput: whole seeded runs of level 1 with the greedy policy, per thread, on the
// views that end every step at once (what the simulator plays on) and, for comparison, on the
// headless views that wait out every animation.
#include <benchmark/benchmark.h>

#include <memory>

#include "rules/sim/Simulator.h"

namespace {

SimOptions Opt(const char* policy, bool timedViews = false) {
    SimOptions o;
    o.policy = policy;
    o.seed = 7;
    o.runs = 1;
    o.timedViews = timedViews;
    return o;
}

// One whole run per iteration; items are rounds, so items_per_second reads as rounds/s.
void RunLevel1(benchmark::State& state, const char* policy, bool timedViews = false) {
    const SimOptions opt = Opt(policy, timedViews);
    int index = state.thread_index() * 1'000'000;
    int64_t rounds = 0, runs = 0;
    for (auto _ : state) {
        const RunResult r = Simulator::RunOne(opt, 1, index++);
        benchmark::DoNotOptimize(r.rounds);
        rounds += r.rounds;
        ++runs;
    }
    state.SetItemsProcessed(rounds);
    state.counters["runs/s"] = benchmark::Counter(double(runs), benchmark::Counter::kIsRate);
    state.counters["rounds/run"] = benchmark::Counter(runs ? double(rounds) / double(runs) : 0.0,
                                                      benchmark::Counter::kAvgThreads);
}

void BM_GreedyRun(benchmark::State& state) {
    RunLevel1(state, "greedy");
}
void BM_RandomRun(benchmark::State& state) {
    RunLevel1(state, "random");
}
void BM_GreedyRunTimedViews(benchmark::State& state) {
    RunLevel1(state, "greedy", true);
}

// One round per iteration: from one press of the draw button to the next. A game that ends is
// replaced by a fresh one outside the timing.
void BM_GreedyRound(benchmark::State& state) {
    const SimOptions opt = Opt("greedy");
    int index = 0;
    auto game = std::make_unique<SimGame>(opt, 1, index++);
    game->PlayRound();  // the first draw
    for (auto _ : state) {
        if (!game->PlayRound()) {
            state.PauseTiming();
            game = std::make_unique<SimGame>(opt, 1, index++);
            game->PlayRound();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GreedyRun)->UseRealTime()->ThreadRange(1, 8);
BENCHMARK(BM_RandomRun)->UseRealTime();
BENCHMARK(BM_GreedyRunTimedViews)->UseRealTime();
BENCHMARK(BM_GreedyRound)->UseRealTime();

BENCHMARK_MAIN();
