#pragma once
// The balance simulator: whole level runs on the real rules and the headless screens, the clock
// jumped straight to the next due timer, one game per thread. Every run starts from a fresh game
// state and is seeded from the seed and its index, so results do not depend on the thread count.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SimOptions {
    std::vector<int> levels;  // the levels to play, in order
    int runs = 100;
    uint64_t seed = 1;
    std::string policy = "greedy";
    int threads = 1;
    std::vector<std::pair<int, int>> foodTal, itemTal;  // talents (card id, level)
    bool endless = false;
    int endlessCap = 200;  // an endless run still fed at this week stops there
    // Cards (food id, item as -id) taken whenever offered, and never taken.
    std::vector<int> force, ban;
    // The record each run starts from: the levels recorded as passed (unset: those below the
    // level played, a first try; the levels passed bring their unlocked cards into the offers)
    // and the offer refreshes left (unset: a new record's).
    std::optional<int> passed, refreshes;
    // Watching a long run from another thread: `runsDone` (when set) counts every finished run;
    // once `stop` (when set) is true no further run starts, and RunLevel returns the runs done.
    std::atomic<long long>* runsDone = nullptr;
    const std::atomic<bool>* stop = nullptr;
    // Play on the headless views that wait out every animation instead of the ones that end at
    // once (the games are the same; the differential test and the benchmarks compare them).
    bool timedViews = false;
    // Keep each run's RunTrace (the differential test compares them).
    bool trace = false;
};

// Reads {"food": {"<id>": level, ...}, "item": {...}}; throws with a clear message.
void ReadTalentsFile(const std::string& path, SimOptions& opt);

// What a run went through, for comparing two ways of playing it.
struct RunTrace {
    std::vector<int> stockAtDraw;  // stock before each press of the draw button
    std::vector<std::vector<int>>
        mealDecks;                         // at every meal: deck ids in order, 0, items (id, pile)
    std::vector<std::vector<int>> offers;  // every offer: type, the ids shown, action, index
    bool operator==(const RunTrace&) const = default;
};

struct RunResult {
    bool passed = false;
    int weekReached = 0;  // the week the run ended in (failed meal, pass, or endless end)
    int endlessWeek = 0;  // endless: the last week fed, 0 when not played
    bool endlessCapped = false;
    int rounds = 0;                // draws made
    std::vector<int> stockAtMeal;  // stock before each meal, by week from 1
    std::vector<int> taken;        // food card ids taken, then item ids as -id
    std::vector<int> offered;      // every card shown in an offer, keyed like `taken`
    bool stuck = false;            // the run stopped without an end (a fault in the rules)
    RunTrace trace;                // kept when SimOptions::trace is set
    bool operator==(const RunResult&) const = default;
};

struct LevelStats {
    int level = 0;
    int runs = 0;
    int passed = 0;
    int64_t rounds = 0;
    int stuck = 0;
    bool endlessPlayed = false;
    std::string endlessRefused;      // why endless was not played, when asked for
    std::map<int, int> weekReached;  // week -> runs
    std::map<int, int> endlessEnd;   // last week fed in endless -> runs
    int endlessCapped = 0;
    std::vector<int64_t> stockSum;  // by week index
    std::vector<int> stockCount;
    std::map<int, int> taken;    // card id (item: -id) -> times taken
    std::map<int, int> offered;  // card id (item: -id) -> offers it was shown in
    double seconds = 0;

    double passRate() const { return runs ? double(passed) / runs : 0.0; }
    double runsPerSec() const { return seconds > 0 ? runs / seconds : 0.0; }
    double roundsPerSec() const { return seconds > 0 ? rounds / seconds : 0.0; }
    void Add(const RunResult& r);
};

// One simulated game, played step by step (the benchmark times single rounds with it).
class SimGame {
  public:
    // A fresh game state seeded from the options' seed, `level` and `index`; the run is entered.
    SimGame(const SimOptions& opt, int level, int index);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;
    // Plays up to and including the next press of the draw button; false once the run has ended.
    bool PlayRound();
    bool done() const;
    const RunResult& result() const;
    // The result moved out, once the game is no longer played.
    RunResult TakeResult();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

class Simulator {
  public:
    // One whole run of `level` with index `index` on the calling thread.
    static RunResult RunOne(const SimOptions& opt, int level, int index);
    // The seed run `index` of `level` gives the thread's random before the run starts.
    static uint64_t RunSeed(uint64_t seed, int level, int index);
    // `opt.runs` runs of `level` over `opt.threads` threads.
    static LevelStats RunLevel(const SimOptions& opt, int level);
    // Whether `level` allows endless play; the reason when it does not.
    static bool EndlessAllowed(int level, std::string* why);
    static int LevelCount();

    static std::string Text(const LevelStats& s);
    static nlohmann::ordered_json Json(const LevelStats& s);
    // The name of a card taken, for the reports ("name(id)").
    static std::string CardName(int key);
    // A card named on the command line: "22" or "food:22", "item:14", or a card's name; the key
    // as in `taken`. Throws for a card the tables do not hold.
    static int CardKey(const std::string& name);
    static std::vector<std::string> PolicyNames();
};
