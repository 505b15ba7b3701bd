// thornvale-tool sim: the headless balance simulator.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "ToolCommand.h"
#include "config/CfgCheck.h"
#include "config/CfgMgrParent.h"
#include "rules/sim/ExpertLearn.h"
#include "rules/sim/Simulator.h"

namespace {

// Turns the command line into simulator options, checks the design tables, then either measures
// the expert player's corrections or plays the chosen levels and prints their figures. The run
// counter and this interrupt flag are shared by address: the simulator gets both through the
// options, while ProgressLine reads them from its own thread to draw the status line. Figures go
// out through ProgressLine::Print so that the two do not mix on a terminal. The signal handler
// just sets the flag; the level loop, the progress text and the exit code follow from it.
std::atomic<bool> gInterrupted{false};
void OnInterrupt(int) {
    gInterrupted = true;
}

// "1 h 02 min", "3 min 05 s", "12 s".
std::string Duration(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 becomes 60 and prints as "1 min 00 s", not
    // "60 s". From an hour up the seconds are dropped: 3725 gives "1 h 02 min".
    const long long s = static_cast<long long>(seconds + 0.5);
    char buf[64];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, s % 3600 / 60);
    else if (s >= 60)
        std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lld s", s);
    return buf;
}

// The progress of a long run on a terminal (stderr), redrawn in place from the second second on:
// runs done, runs per second, time left. The figures go out through Print, which clears it first.
class ProgressLine {
  public:
    ProgressLine(long long total, const std::atomic<long long>& done)
        : total_(total), done_(done), start_(std::chrono::steady_clock::now()) {
        // The thread starts in the constructor's body, when the mutex, the condition and the flags
        // it uses already exist. When stderr is not a terminal there is no thread, shown_ stays
        // false and Clear does nothing.
        if (::isatty(STDERR_FILENO)) thread_ = std::thread([this] { Loop(); });
    }
    // An exception from a level run also passes through here. Destroying a std::thread that is
    // still joinable would terminate the program, so it has to be joined first.
    ~ProgressLine() { Finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    template <class F>
    void Print(F&& print) {
        // Held for the whole print, so Loop cannot redraw the line between the clearing and the
        // end of the figures.
        std::lock_guard<std::mutex> lock(m_);
        Clear();
        print();
        std::fflush(stdout);
    }
    // May be called twice, as happens when RunSim calls it and the destructor follows: the second
    // time the thread is no longer joinable and no line is shown.
    void Finish() {
        {
            // The lock must be released before the join. Loop needs the mutex to wake and see
            // quit_, so joining while holding it would deadlock.
            std::lock_guard<std::mutex> lock(m_);
            quit_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        // No lock is needed here, as the drawing thread has ended.
        Clear();
    }

  private:
    void Loop() {
        std::unique_lock<std::mutex> lock(m_);
        // wait_for gives false when 250 ms pass without quit_, which leads to a redraw, and true
        // as soon as quit_ is set, which ends the loop. The mutex is free during the wait and held
        // while the line is drawn.
        while (!cv_.wait_for(lock, std::chrono::milliseconds(250), [this] { return quit_; })) {
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
            if (secs < 1.0) continue;
            const long long done = done_.load(std::memory_order_relaxed);
            // secs is at least 1 here, so the division is sound. With 500 of 2000 runs done after
            // 10 s the rate is 50 runs/s, and the 1500 runs left show as "30 s left". Until a
            // first run is done the rate is 0 and the time shows as "?".
            const double rate = done / secs;
            if (gInterrupted) {
                std::fprintf(stderr,
                             "\r\033[Ksim: %lld/%lld runs; stopping after the runs under way", done,
                             total_);
            } else {
                std::fprintf(stderr, "\r\033[Ksim: %lld/%lld runs, %.0f runs/s, %s left", done,
                             total_, rate,
                             rate > 0 ? Duration((total_ - done) / rate).c_str() : "?");
            }
            std::fflush(stderr);
            shown_ = true;
        }
    }
    // Call it with m_ held or after the thread has been joined, since shown_ is plain data that
    // Loop writes too. The escape sequence returns to the start of the line and erases to its end.
    void Clear() {
        if (!shown_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

    const long long total_;
    // A reference to the caller's counter, which must outlive this object. RunSim declares the
    // counter first, so it is destroyed last.
    const std::atomic<long long>& done_;
    const std::chrono::steady_clock::time_point start_;
    std::mutex m_;
    std::condition_variable cv_;
    bool quit_ = false, shown_ = false;
    std::thread thread_;
};

std::string PolicyList() {
    std::string s;
    for (const auto& p : Simulator::PolicyNames()) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// The order matters: flags that do not depend on the tables are read first, then the tables are
// checked, and after that come --passed and --level, whose upper limit is the level count. Bad
// input leaves by exception, which the tool's main turns into a message and an exit code.
int RunSim(const ToolArgs& args) {
    SimOptions opt;
    const std::string level = args.value("--level", "1");
    opt.runs = int(args.number("--runs", 1, 2'000'000'000, opt.runs));
    if (args.has("--seed")) {
        const std::string v = args.value("--seed");
        // args.number works in long long and would stop at 9223372036854775807, half of the seed's
        // range, so the seed is parsed here. The test on r.ptr refuses trailing text: "12x" parses
        // as 12 but stops at the x.
        const auto r = std::from_chars(v.data(), v.data() + v.size(), opt.seed);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
            throw UsageError("--seed needs a whole number from 0 to 18446744073709551615, got '" +
                             v + "'");
    }
    opt.policy = args.value("--policy", opt.policy);
    opt.threads = int(args.number("--threads", 1, 256, opt.threads));
    opt.endless = args.has("--endless");
    opt.endlessCap = int(args.number("--endless-cap", 1, 2'000'000'000, opt.endlessCap));
    const bool json = args.has("--json");
    // Set just when the flag is given, so that `--refreshes 0` stays distinct from leaving the
    // flag out, which keeps the default.
    if (args.has("--refreshes")) opt.refreshes = int(args.number("--refreshes", 0, 1'000'000, 0));
    bool known = false;
    for (const auto& p : Simulator::PolicyNames()) known |= p == opt.policy;
    if (!known) throw UsageError("unknown policy '" + opt.policy + "' (" + PolicyList() + ")");
    if (args.has("--talents")) ReadTalentsFile(args.value("--talents"), opt);
    for (const char* flag : {"--force", "--ban"}) {
        for (const std::string& c : args.values(flag)) {
            int key = 0;
            try {
                key = Simulator::CardKey(c);
            } catch (const std::runtime_error& e) {
                // Rethrown as a UsageError so that a wrong card name ends with the usage text and
                // exit code 2, not with the plain failure code 1.
                throw UsageError(std::string(flag) + ": " + e.what());
            }
            (flag == std::string("--force") ? opt.force : opt.ban).push_back(key);
        }
    }

    // Tables that break a design rule are played, with a warning for each; tables that break
    // an integrity rule cannot be played as the rules say, and the load refuses them. The talent
    // budget rules are left to thornvale-tool check.
    const CfgCheckResult check = CfgCheck::CheckAssets(CfgMgrParent::assetsRoot(), false);
    int broken = 0;
    for (const CfgProblem& p : check.problems) {
        // One integrity problem is enough to stop the run, but the loop goes on so that the whole
        // list is printed first.
        broken += p.integrity ? 1 : 0;
        std::fprintf(stderr, "thornvale-tool sim: %s%s\n",
                     p.integrity ? "" : "warning: ", p.ToString().c_str());
    }
    if (broken > 0) {
        std::fprintf(stderr, "thornvale-tool sim: the design tables cannot be played\n");
        return 1;
    }

    const int count = Simulator::LevelCount();
    if (args.has("--passed")) opt.passed = int(args.number("--passed", 0, count, 0));
    if (level == "all") {
        for (int l = 1; l <= count; ++l) opt.levels.push_back(l);
    } else {
        // The level was kept as text until now because it may be "all". A number is checked
        // against the level count, so "0" or a level past the last is a usage error.
        const int l = int(ParseWholeNumber("--level", level, 1, count));
        opt.levels.push_back(l);
        std::string why;
        if (opt.endless && !Simulator::EndlessAllowed(l, &why))
            throw UsageError("--endless refused: " + why);
    }

    if (args.has("--values")) {
        const std::string valuesFile = args.value("--values");
        std::ifstream in(valuesFile);
        if (!in) throw std::runtime_error("cannot read values file " + valuesFile);
        nlohmann::json j;
        try {
            in >> j;
        } catch (const std::exception& e) {
            throw std::runtime_error("values file " + valuesFile + " is not JSON: " + e.what());
        }
        // Must come before the learning and the level runs: Learn below starts from
        // ExpertValues::Current().
        ExpertValues::Use(std::make_shared<const ExpertValues>(ExpertValues::FromJson(j)));
    }
    // Learning replaces the normal run: it writes its file and returns, so no figures are printed.
    // It also returns before the interrupt handler is installed, so Ctrl-C has its default effect
    // here and ends the program.
    if (args.has("--learn")) {
        const std::string learnOut = args.value("--learn");
        LearnOptions lo;
        lo.sim = opt;
        lo.perLevel = args.has("--learn-per-level");
        lo.progress = [](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); };
        const ExpertValues v = ExpertLearn::Learn(lo, *ExpertValues::Current());
        std::ofstream out(learnOut);
        if (!out) throw std::runtime_error("cannot write " + learnOut);
        out << v.ToJson().dump(2) << "\n";
        if (!out) throw std::runtime_error("cannot write " + learnOut);
        return 0;
    }

    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Left out with --json, where stdout must hold a single JSON document and nothing else.
    if (!json)
        std::printf("policy %s, %d runs per level, seed %llu, %d thread(s)%s\n", opt.policy.c_str(),
                    opt.runs, static_cast<unsigned long long>(opt.seed), opt.threads,
                    (std::string(opt.endless ? ", endless" : "") +
                     (opt.passed ? ", levels passed " + std::to_string(*opt.passed) : "") +
                     (opt.refreshes ? ", refreshes " + std::to_string(*opt.refreshes) : ""))
                        .c_str());
    std::fflush(stdout);
    // Ctrl-C: no new run starts; the figures of the runs done are printed. A second one ends the
    // program at once.
    std::atomic<long long> done{0};
    opt.runsDone = &done;
    opt.stop = &gInterrupted;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    // Puts the default action back as soon as the handler is entered, which is why the second
    // Ctrl-C kills the process.
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &sa, nullptr);
    // Counts the runs of all levels together, to match the counter, which is not reset between
    // levels: 100 runs on each of 3 levels make 300.
    const long long total = static_cast<long long>(opt.runs) * opt.levels.size();
    ProgressLine progress(total, done);
    for (int l : opt.levels) {
        const LevelStats s = Simulator::RunLevel(opt, l);
        progress.Print([&] {
            // JSON figures are collected and written as one document after the loop, while text
            // appears level by level.
            if (json)
                all.push_back(Simulator::Json(s));
            else
                std::fputs(Simulator::Text(s).c_str(), stdout);
        });
        // Tested after the print, so the level that was cut short still shows its figures. It also
        // means that the array has at least one entry when all.at(0) is read below.
        if (gInterrupted) break;
    }
    progress.Finish();
    // Read once, so the "interrupted" mark in the JSON and the exit code agree even if Ctrl-C
    // arrives while the output is being written.
    const bool interrupted = gInterrupted;
    if (json) {
        nlohmann::ordered_json out;
        out["policy"] = opt.policy;
        out["runs"] = opt.runs;
        out["seed"] = opt.seed;
        out["threads"] = opt.threads;
        out["endless"] = opt.endless;
        if (interrupted) out["interrupted"] = true;
        if (level == "all")
            out["levels"] = all;
        else
            out["level"] = all.at(0);
        std::cout << out.dump(2) << "\n";
    }
    std::fflush(stdout);
    if (interrupted) {
        std::fprintf(stderr,
                     "thornvale-tool sim: interrupted after %lld of %lld runs; the figures are of "
                     "the runs done\n",
                     done.load(), total);
        // The shell convention for a process ended by a signal: 128 plus 2, the number of SIGINT.
        return 130;
    }
    return 0;
}

// A new flag: one line in this table, read in RunSim with args.value / args.values (repeated) /
// args.number / args.has; a bad value is a UsageError.
ToolCommand::Registrar reg({
    .name = "sim",
    .summary = "the headless balance simulator: whole level runs on the real rules",
    .flags =
        {
            {"--level", "N|all", "the level to play, or every level in turn (default 1)"},
            {"--runs", "R", "runs per level (default 100)"},
            {"--seed", "S", "the seed every run's own seed comes from (default 1)"},
            {"--policy", "NAME",
             "who makes the choices: random, greedy or expert (default greedy)"},
            {"--threads", "T", "runs played at once, 1 to 256 (default 1)"},
            {"--talents", "FILE", "talent levels: {\"food\": {\"<id>\": level}, \"item\": {...}}"},
            {"--force", "CARD",
             "take this card whenever it is offered (id, item:id or name; repeatable)"},
            {"--ban", "CARD", "never take this card (id, item:id or name; repeatable)"},
            {"--endless", "", "play on in endless mode after a pass, where the level has it"},
            {"--passed", "N",
             "levels the record has passed before each run, their unlocks among the offers "
             "(default: those below the level)"},
            {"--refreshes", "R",
             "offer refreshes on the record before each run (default: a new record's, 3)"},
            {"--endless-cap", "W", "an endless run still fed at week W stops there (default 200)"},
            {"--json", "", "print the figures as JSON instead of text"},
            {"--values", "FILE", "the expert player's corrections (default: the shipped ones)"},
            {"--learn", "OUT", "measure the expert player's corrections and write them to OUT"},
            {"--learn-per-level", "", "with --learn: measure a table of its own for each level"},
        },
    .operands = "",
    .minOperands = 0,
    .maxOperands = 0,
    .details = "The figures do not depend on --threads. On a terminal a run longer than a second\n"
               "shows its progress; Ctrl-C stops it and prints the figures of the runs done\n"
               "(exit code 130). See docs/balance.md.",
    .run = RunSim,
});

}  // namespace
