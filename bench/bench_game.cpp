// The real game as a program: cold start to the first frame of the start screen (the sign-in and
// the time query answered at once, on loopback), headless and under Xvfb, and the peak memory of a
// long game played by the bot. Each figure comes from a run of its own of the built binary.
//   build/bench/bench_game                     all, 20 runs each for the start
//   THORNVALE_BENCH_XVFB=0 build/bench/bench_game   without the Xvfb runs
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SntpResponder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode = -1;
    double markMs = -1;  // the start screen's mark, in the game's own clock
    double peakMb = -1;  // the bot's own report of the game's peak memory
    double wallMs = 0;
    long maxRssKb = 0;
    std::string err, out;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Fixture {
  public:
    Fixture() : dir_(fs::temp_directory_path() / ("thornvale-bench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "start.txt") << "waitfor " << kStartScreen << " 20\nmark start\n";
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static constexpr const char* kStartScreen = "Canvas/UINormal/StartPanel";

    // Runs the game with `args`, under xvfb-run when asked, and waits for its end.
    Result Run(std::vector<std::string> args, bool xvfb) {
        std::vector<std::string> argv;
        if (xvfb) argv = {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24"};
        argv.push_back(TV_GAME_BINARY);
        argv.insert(argv.end(), args.begin(), args.end());
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            size_t eq = kv.find('=');
            if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        env["THORNVALE_LOGIN"] = "test";
        env["THORNVALE_TIME_SERVER"] = time_.hostPort();
        env["THORNVALE_DATA_DIR"] = (dir_ / "data").string();
        std::vector<std::string> envs;
        for (auto& [k, v] : env) envs.push_back(k + "=" + v);
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envs) e.push_back(s.data());
        e.push_back(nullptr);
        const fs::path errFile = dir_ / "stderr.txt";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        const fs::path outFile = dir_ / "stdout.txt";
        posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        Result r;
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, a[0], &fa, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return r;
        int st = 0;
        rusage ru{};
        wait4(pid, &st, 0, &ru);
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
        r.exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        // xvfb-run's own children (Xvfb) are counted under it; the game is the largest.
        r.maxRssKb = ru.ru_maxrss;
        r.err = ReadAll(errFile);
        const size_t m = r.err.find("mark start after ");
        if (m != std::string::npos) r.markMs = std::atof(r.err.c_str() + m + 17);
        const std::string out = ReadAll(dir_ / "stdout.txt");
        const size_t pm = out.find("bot: peak memory: ");
        if (pm != std::string::npos) r.peakMb = std::atof(out.c_str() + pm + 18);
        r.out = out;
        return r;
    }
    fs::path script(const char* name) const { return dir_ / name; }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
    tv::SntpResponder time_;
};

Fixture& F() {
    static Fixture f;
    return f;
}

bool WithXvfb() {
    const char* v = std::getenv("THORNVALE_BENCH_XVFB");
    return !(v && std::string(v) == "0");
}

void ColdStart(benchmark::State& state, bool xvfb) {
    if (xvfb && !WithXvfb()) {
        state.SkipWithError("THORNVALE_BENCH_XVFB=0");
        return;
    }
    // The first start makes the record; the starts measured find it, as a player's do.
    F().Run({"--headless", "--script", F().script("start.txt").string()}, false);
    for (auto _ : state) {
        std::vector<std::string> args{"--script", F().script("start.txt").string()};
        if (!xvfb) args.insert(args.begin(), "--headless");
        Result r = F().Run(args, xvfb);
        if (r.exitCode != 0 || r.markMs < 0) {
            state.SkipWithError(("the start screen did not come: " + r.err.substr(0, 400)).c_str());
            return;
        }
        state.SetIterationTime(r.markMs / 1000.0);
        state.counters["process_ms"] = r.wallMs;
    }
}

void BM_ColdStartHeadless(benchmark::State& state) {
    ColdStart(state, false);
}
void BM_ColdStartXvfb(benchmark::State& state) {
    ColdStart(state, true);
}
BENCHMARK(BM_ColdStartHeadless)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartXvfb)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// A long game: the bot plays run after run; the figure is the game's own peak RSS (fonts and
// emoji included: the last frame is drawn for a screenshot). Under Xvfb every frame is drawn in
// real time, so that figure takes one run of a few minutes: THORNVALE_BENCH_XVFB_LONG=1.
void PeakMemory(benchmark::State& state, bool xvfb) {
    const char* longXvfb = std::getenv("THORNVALE_BENCH_XVFB_LONG");
    if (xvfb && !(longXvfb && std::string(longXvfb) == "1")) {
        state.SkipWithError("THORNVALE_BENCH_XVFB_LONG=1 runs it (a few minutes)");
        return;
    }
    const std::string runs = xvfb ? "1" : std::to_string(state.range(0));
    const std::string shot = (F().dir() / "last.png").string();
    for (auto _ : state) {
        std::vector<std::string> args{"--bot", runs, "--seed", "5", "--screenshot", shot};
        if (!xvfb) args.insert(args.begin(), "--headless");
        Result r = F().Run(args, xvfb);
        if (r.exitCode != 0 || r.peakMb < 0) {
            state.SkipWithError(("the bot did not finish: " + r.out.substr(0, 400)).c_str());
            return;
        }
        state.SetIterationTime(r.wallMs / 1000.0);
        state.counters["peak_rss_MB"] = r.peakMb;
        state.counters["runs"] = std::stod(runs);
    }
}
void BM_PeakMemoryHeadless(benchmark::State& state) {
    PeakMemory(state, false);
}
void BM_PeakMemoryXvfb(benchmark::State& state) {
    PeakMemory(state, true);
}
BENCHMARK(BM_PeakMemoryHeadless)->Arg(50)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakMemoryXvfb)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
