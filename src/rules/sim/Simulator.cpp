/*
 * Plays whole runs of a level with a policy in the player's seat and sums up how they went.
 * RunLevel shares run numbers out among threads; each run is a SimGame that sets up a fresh
 * record, screen, offer and dialogs, then steps through buttons and clock until an end is seen.
 * The run's result goes into its thread's statistics, which are merged after the threads are
 * joined and can be printed as text or JSON. A game resets the record, the clock and the notice
 * sink it plays on, so a thread should hold one game at a time. Throughout, an item is named by
 * its negated id and a food card by its plain id.
 */
#include "rules/sim/Simulator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/ThreadState.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "rules/sim/InstantViews.h"
#include "rules/sim/SimPolicy.h"

namespace {

// The SplitMix64 mixer: near inputs such as run 1 and run 2 come out unrelated. Each step can be
// undone, so different inputs give different outputs, and the unsigned products wrap by
// definition.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t RunSeed(uint64_t seed, int level, int index) {
    // Level and index fill separate halves of the word: level 2, index 5 is 0x0000000200000005.
    // The casts to uint32_t stop a negative index from spreading its sign bits over the level. For
    // one seed, no two pairs share a result.
    return SplitMix(SplitMix(seed) ^ (uint64_t(uint32_t(level)) << 32 | uint32_t(index)));
}

// Notices are not looked at: they go nowhere.
struct DropNotices : INoticeSink {
    void Show(const std::string&, float) override {}
    bool dropsAll() const override { return true; }
};

// Once per thread: log lines dropped, saves kept in memory; the tables are the process's.
void ThreadSetup() {
    thread_local bool ready = false;
    if (ready) return;
    tv::Log::SetSink({});
    tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
    TheUtils::Init();
    // Set last, so that a setup that throws is tried again on the next call.
    ready = true;
}

// Bounds a run whose timers keep coming without reaching an end; such a run is recorded as stuck.
constexpr int MAX_STEPS = 2'000'000;

// Adds how often each id occurs in `ids` to `counts`. A run's lists repeat a few ids many times,
// so they are tallied in a table first and each id reaches the map once.
void AddCounts(std::map<int, int>& counts, const std::vector<int>& ids) {
    constexpr int SPAN = 256;  // ids in (-SPAN, SPAN) go through the table
    // Shifted by SPAN so that the negative item keys fit: -3 lands at 253. The table outlives the
    // call and must be all zeros between calls, which the second loop sees to.
    thread_local std::array<int, 2 * SPAN> tally{};
    thread_local std::vector<int> seen;
    seen.clear();
    for (int id : ids) {
        if (id <= -SPAN || id >= SPAN)
            ++counts[id];
        else if (tally[id + SPAN]++ == 0)
            seen.push_back(id);
    }
    for (int id : seen) {
        counts[id] += tally[id + SPAN];
        tally[id + SPAN] = 0;
    }
}

}  // namespace

void LevelStats::Add(const RunResult& r) {
    ++runs;
    if (r.passed) ++passed;
    if (r.stuck) ++stuck;
    rounds += r.rounds;
    ++weekReached[r.weekReached];
    // An endlessWeek of 0 stands for a run with no endless result, and is not counted.
    if (r.endlessWeek > 0) ++endlessEnd[r.endlessWeek];
    if (r.endlessCapped) ++endlessCapped;
    // Runs reach different weeks, so each week has its own count. After one run with 2 meals and
    // one with 3, the counts are 2, 2, 1, and the third week's mean rests on a single run.
    if (stockSum.size() < r.stockAtMeal.size()) {
        stockSum.resize(r.stockAtMeal.size(), 0);
        stockCount.resize(r.stockAtMeal.size(), 0);
    }
    for (size_t i = 0; i < r.stockAtMeal.size(); ++i) {
        stockSum[i] += r.stockAtMeal[i];
        ++stockCount[i];
    }
    AddCounts(taken, r.taken);
    AddCounts(offered, r.offered);
}

// Adds up what Add collects. The level, the time and the endless flags belong to the whole batch
// and are set by RunLevel. As these are plain sums, the order of merging does not matter.
static void Merge(LevelStats& a, const LevelStats& b) {
    a.runs += b.runs;
    a.passed += b.passed;
    a.stuck += b.stuck;
    a.rounds += b.rounds;
    a.endlessCapped += b.endlessCapped;
    for (auto [k, v] : b.weekReached) a.weekReached[k] += v;
    for (auto [k, v] : b.endlessEnd) a.endlessEnd[k] += v;
    for (auto [k, v] : b.taken) a.taken[k] += v;
    for (auto [k, v] : b.offered) a.offered[k] += v;
    if (a.stockSum.size() < b.stockSum.size()) {
        a.stockSum.resize(b.stockSum.size(), 0);
        a.stockCount.resize(b.stockSum.size(), 0);
    }
    for (size_t i = 0; i < b.stockSum.size(); ++i) {
        a.stockSum[i] += b.stockSum[i];
        a.stockCount[i] += b.stockCount[i];
    }
}

// Every problem with the file is thrown as a runtime_error. The lists in `opt` are replaced while
// reading, so after a throw they may hold part of the file.
void ReadTalentsFile(const std::string& path, SimOptions& opt) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read talents file " + path);
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        throw std::runtime_error("talents file " + path + " is not JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("talents file " + path + ": expected an object");
    // The unknown keys are gathered first, so that one message names them all; unknown card ids
    // are treated the same way below.
    std::string unknownKeys;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "food" && it.key() != "item")
            unknownKeys += (unknownKeys.empty() ? "\"" : ", \"") + it.key() + "\"";
    if (!unknownKeys.empty())
        throw std::runtime_error("talents file " + path + ": unknown key(s) " + unknownKeys +
                                 " (only \"food\" and \"item\")");
    // The card tables are needed from here on to check the ids.
    ThreadSetup();
    const CfgMgr& cfg = CfgMgr::Ins();
    std::string unknownIds;
    auto read = [&](const char* key, std::vector<std::pair<int, int>>& out) {
        // A missing key leaves the list empty rather than keeping what the options held before.
        out.clear();
        if (!j.contains(key)) return;
        const auto& m = j[key];
        if (!m.is_object())
            throw std::runtime_error(std::string("talents file: \"") + key +
                                     "\" must be an object");
        for (auto it = m.begin(); it != m.end(); ++it) {
            int id = 0;
            const std::string& k = it.key();
            const auto r = std::from_chars(k.data(), k.data() + k.size(), id);
            // from_chars stops at the first character that does not fit, so "12a" parses as 12.
            // Comparing the end pointer makes the whole key count.
            if (k.empty() || r.ec != std::errc() || r.ptr != k.data() + k.size()) {
                throw std::runtime_error(std::string("talents file: \"") + key + "\": key \"" +
                                         it.key() + "\" is not a card id");
            }
            if (!it.value().is_number_integer())
                throw std::runtime_error(std::string("talents file: \"") + key + "\"." + it.key() +
                                         ": level must be an integer");
            const int lvl = it.value().get<int>();
            if (lvl < 0 || lvl > 10)
                throw std::runtime_error(std::string("talents file: \"") + key + "\"." + it.key() +
                                         ": level must be 0 to 10");
            const bool food = std::string_view(key) == "food";
            if (food ? !cfg.foodCardCfgObjs.contains(id) : !cfg.itemCardCfgObjs.contains(id))
                unknownIds += std::string(unknownIds.empty() ? "" : ", ") + key + " " + it.key();
            // Level 0 is checked like the others but not listed, so no talent is written for it.
            if (lvl > 0) out.emplace_back(id, lvl);
        }
    };
    read("food", opt.foodTal);
    read("item", opt.itemTal);
    if (!unknownIds.empty())
        throw std::runtime_error("talents file " + path + ": no such card(s): " + unknownIds);
}

int Simulator::LevelCount() {
    ThreadSetup();
    return static_cast<int>(CfgMgr::Ins().lvlCfgObjs.size());
}

// `why` may be null, and is written only on a refusal. RunLevel relies on that: the reason stays
// empty when endless play is allowed.
bool Simulator::EndlessAllowed(int level, std::string* why) {
    ThreadSetup();
    const auto& lv = CfgMgr::Ins().lvlCfgObjs;
    auto it = lv.find(level);
    if (it == lv.end()) {
        if (why) *why = "no level " + std::to_string(level);
        return false;
    }
    if (!it->second.foodIdArr.empty()) {
        if (why)
            *why =
                "level " + std::to_string(level) + " unlocks food cards, so it has no endless play";
        return false;
    }
    return true;
}

// The state of one game. It is held by pointer, so its address stays the same for the callbacks
// that refer to it.
struct SimGame::Impl {
    // Refers to the caller's options, which must outlive the game.
    const SimOptions& opt;
    int level;
    RunResult res;
    bool endless = false;
    bool done = false;
    int steps = 0;
    std::unique_ptr<SimPolicy> policy;
    HeadlessDialogs dlg;
    // The dialogs' opening counts already dealt with. A count above the one here means a dialog
    // not yet handled, which keeps the same opening from being handled twice.
    int mealsSeen = 0, passesSeen = 0;
    HeadlessAddCardPanel offer;
    std::unique_ptr<LevelScreenLogic> screen;

    Impl(const SimOptions& o, int lvl) : opt(o), level(lvl) {}
    LevelModel& run() { return screen->lvlMdl(); }
    void finish() {
        // 0 means no week was recorded yet. An endless run that gets stuck after its pass keeps
        // the week of the pass.
        if (res.weekReached == 0) res.weekReached = run().currWeekNum();
        done = true;
    }
    // One action of the player, or the clock moved on to the next due timer.
    enum class Step { Went, Drew, Ended };
    Step step();
    // The rarer things a step looks at first (the end of the run, a pass, a meal), in order;
    // none: the step goes on to the buttons and the clock.
    std::optional<Step> occasion();
    // The policy's choice, after the forced and banned cards have had their say.
    OfferAction Choose(const OfferInfo& info);
    OfferInfo banned;  // kept buffer: the offer with the banned cards made untakeable
};

// Records what was offered, then decides in this order: a forced card that can be taken, then the
// policy with the banned cards closed to it. A card both forced and banned is taken. Empty slots
// are not recorded.
OfferAction SimGame::Impl::Choose(const OfferInfo& info) {
    auto key = [&info](const ICardCfg* c) {
        return info.type == AddCardType::Item ? -c->idCfg() : c->idCfg();
    };
    if (opt.force.empty() && opt.ban.empty()) {  // most runs: the policy alone chooses
        for (const ICardCfg* c : info.cards)
            if (c) res.offered.push_back(key(c));
        return policy->ChooseOffer(info, run());
    }
    bool anyBanned = false;
    for (size_t i = 0; i < info.cards.size(); ++i) {
        if (!info.cards[i]) continue;
        const int k = key(info.cards[i]);
        res.offered.push_back(k);
        if (!opt.force.empty() && info.canTake[i] &&
            std::find(opt.force.begin(), opt.force.end(), k) != opt.force.end())
            return OfferAction::TakeAt(static_cast<int>(i));
        anyBanned |= std::find(opt.ban.begin(), opt.ban.end(), k) != opt.ban.end();
    }
    if (!anyBanned) return policy->ChooseOffer(info, run());
    // The policy gets a copy, so the offer itself is not changed. The banned cards stay visible in
    // it but can no longer be taken.
    banned = info;
    for (size_t i = 0; i < banned.cards.size(); ++i)
        if (banned.cards[i] &&
            std::find(opt.ban.begin(), opt.ban.end(), key(banned.cards[i])) != opt.ban.end())
            banned.canTake[i] = false;
    OfferAction a = policy->ChooseOffer(banned, run());
    // Covers a policy that picks without looking at canTake: the ban holds, and the offer is
    // skipped.
    if (a.kind == OfferAction::Take && a.index >= 0 &&
        a.index < static_cast<int>(banned.cards.size()) && !banned.canTake[a.index])
        a = OfferAction::SkipIt();
    return a;
}

SimGame::SimGame(const SimOptions& opt, int level, int index)
    : impl(std::make_unique<Impl>(opt, level)) {
    ThreadSetup();
    const uint64_t seed = RunSeed(opt.seed, level, index);
    ResetThreadState(seed, SplitMix(seed));
    // The sink is kept by pointer and outlives this game, so it belongs to the thread and not to
    // the game.
    thread_local DropNotices drop;
    RunNotice::sink(&drop);

    // A fresh record: the levels below recorded as passed, the talents asked for.
    SaveData& sd = GameData<SaveData>::Ins();
    // The record is started anew before the options are written into it; the other way round they
    // would be lost.
    sd.OnCreateData();
    sd.allowSave(false);
    // Unless told otherwise, the player arrives having passed just the levels below: playing level
    // 4 records 3.
    sd.passedLvlNum = opt.passed.value_or(level - 1);
    if (opt.refreshes) sd.refreshNum = *opt.refreshes;
    sd.curLvlNum = level;
    for (auto [id, l] : opt.foodTal) sd.foodTal[id] = l;
    for (auto [id, l] : opt.itemTal) sd.itemTal[id] = l;
    AddCardRules::NeedToUpdate();

    Impl& g = *impl;
    // Room for a typical run's offers, so that the lists do not grow card by card.
    g.res.offered.reserve(128);
    g.res.taken.reserve(48);
    // The policy gets a seed of its own, derived from the run's, so its choices do not use up the
    // numbers the game draws.
    g.policy = SimPolicy::Make(opt.policy, SplitMix(seed ^ 0x5157));
    if (!g.policy) throw std::runtime_error("unknown policy " + opt.policy);
    // A level that refuses endless play is played as a regular run, without an error.
    g.endless = opt.endless && Simulator::EndlessAllowed(level, nullptr);
    if (opt.timedViews)
        g.screen = std::make_unique<HeadlessLevelScreen>(g.offer, g.dlg);
    else
        g.screen = std::make_unique<InstantLevelScreen>(g.offer, g.dlg);
    // The screen was built on the offer and the dialogs; now they learn of the screen. Both links
    // must be there before OnEnter.
    g.offer.Attach(*g.screen);
    g.dlg.Attach(*g.screen);
    g.dlg.autoEat = false;  // the policy pours barrels first
    g.dlg.pourBarrelsBeforeEat = false;
    g.dlg.passChoice =
        g.endless ? HeadlessDialogs::PassChoice::Endless : HeadlessDialogs::PassChoice::Receive;
    g.offer.policy([&g](const OfferInfo& info) {
        OfferAction a = g.Choose(info);
        if (g.opt.trace) {
            // A trace row holds the offer type, the card ids with 0 for an empty slot, the kind of
            // action and its index. Cards 5, none and 9 with the third taken give type, 5, 0, 9,
            // kind, 2.
            std::vector<int> o{static_cast<int>(info.type)};
            for (const ICardCfg* c : info.cards) o.push_back(c ? c->idCfg() : 0);
            o.push_back(static_cast<int>(a.kind));
            o.push_back(a.index);
            g.res.trace.offers.push_back(std::move(o));
        }
        // Only a take that points at a real card is counted; skips and refreshes leave `taken` as
        // it is.
        if (a.kind == OfferAction::Take && a.index >= 0 &&
            a.index < static_cast<int>(info.cards.size()) && info.cards[a.index]) {
            const int id = info.cards[a.index]->idCfg();
            g.res.taken.push_back(info.type == AddCardType::Item ? -id : id);
        }
        return a;
    });
    // Comes last: from here on the screen may ask for the policy and the dialogs.
    g.screen->OnEnter(false);
}

SimGame::~SimGame() {
    // Nothing may call back into the screens once they are gone.
    tv::GameClock::Ins().Reset();
    // The screen refers to the offer and the dialogs, so it goes while they still exist.
    impl->screen.reset();
}

bool SimGame::done() const {
    return impl->done;
}
const RunResult& SimGame::result() const {
    return impl->res;
}
// Moves the result out, so take it once, when the game is done; result() is of no use afterwards.
RunResult SimGame::TakeResult() {
    return std::move(impl->res);
}

// Plays up to and including the next draw. What that draw brings is played out by the next call,
// so the last call, which returns false, still finishes the final round.
bool SimGame::PlayRound() {
    while (!impl->done) {
        if (impl->step() == Impl::Step::Drew) return true;
    }
    return false;
}

// Does one thing at a time, in order of urgency: an end, a pass or a meal, then the draw button,
// then the settle button, and the clock when there is nothing to press.
SimGame::Impl::Step SimGame::Impl::step() {
    // The record is never written: with the live stock kept apart from what a save banks, a
    // write changes nothing in the run, and the simulator has no use for the stored text.
    if (SaveData& sd = GameData<SaveData>::Ins(); sd.allowSave()) sd.allowSave(false);
    LevelModel& r = run();
    // Most steps only move the clock on; what a dialog opened is looked at apart.
    if (++steps > MAX_STEPS || !dlg.tipTitles.empty() || dlg.endlessOverOpened > 0 ||
        dlg.passDlgOpened > passesSeen || (dlg.eatPanelOpened > mealsSeen && dlg.eatPanelOpen) ||
        (r.endless && r.currWeekNum() > opt.endlessCap)) {
        if (const std::optional<Step> s = occasion()) return *s;
    }
    LevelScreenLogic& lp = *screen;
    // A draw waits until no offer is showing or pending, so cards on offer are decided on before
    // the next deal.
    if (lp.drawBtnShown() && lp.drawBtnInteractable() && !lp.offerBtnShown() &&
        !offer.rules().pending()) {
        // After a prayer the step ends, and the next one looks at the screen afresh. If the screen
        // refuses the prayer, the draw goes ahead; otherwise the same statue would be asked for
        // without end.
        if (ItemModelObj* st = policy->BeforeDraw(r))
            if (lp.PrayAtStatue(st)) return Step::Went;
        if (opt.trace) res.trace.stockAtDraw.push_back(r.currStockNum());
        lp.drawClk();
        ++res.rounds;
        return Step::Drew;
    }
    if (lp.settleBtnShown() && lp.settleBtnInteractable()) {
        lp.settleClk();
        return Step::Went;
    }
    // No button to press and no timer left means nothing can move the run any more.
    if (!tv::GameClock::Ins().AdvanceToNextDue()) {
        res.stuck = true;
        finish();
        return Step::Ended;
    }
    return Step::Went;
}

std::optional<SimGame::Impl::Step> SimGame::Impl::occasion() {
    LevelScreenLogic& lp = *screen;
    LevelModel& r = run();
    if (steps > MAX_STEPS) {
        res.stuck = true;
        finish();
        return Step::Ended;
    }
    if (!dlg.tipTitles.empty()) {  // "挑战失败": the camp was not fed
        res.weekReached = r.currWeekNum();
        finish();
        return Step::Ended;
    }
    if (dlg.endlessOverOpened > 0) {
        res.weekReached = r.currWeekNum();
        // The run ended in a week that was not fed, so the last one fed is the week before: an end
        // in week 9 records 8.
        res.endlessWeek = r.currWeekNum() - 1;
        finish();
        return Step::Ended;
    }
    if (dlg.passDlgOpened > passesSeen) {
        passesSeen = dlg.passDlgOpened;
        res.passed = true;
        res.weekReached = r.currWeekNum();
        // An endless run counts as passed here and plays on; the later end overwrites weekReached.
        if (!endless) {
            finish();
            return Step::Ended;
        }
        // The dialog's endless button follows on the clock.
    }
    if (dlg.eatPanelOpened > mealsSeen && dlg.eatPanelOpen) {
        mealsSeen = dlg.eatPanelOpened;
        // Stops when the policy is content or the screen refuses. Without the break, a refused
        // barrel would be handed back again and again.
        while (ItemModelObj* b = policy->BeforeMeal(r))
            if (!lp.PourBarrel(b)) break;
        // Week 3 goes into slot 2. The floor of 1 keeps the index from falling below 0, and slots
        // not yet filled hold 0.
        const size_t w = static_cast<size_t>(std::max(1, r.currWeekNum()));
        if (res.stockAtMeal.size() < w) res.stockAtMeal.resize(w, 0);
        // Taken after the barrels are poured and before the meal, so it shows what the player had
        // to meet the need.
        res.stockAtMeal[w - 1] = r.currStockNum();
        if (opt.trace) {
            // A row holds the deck's food ids, a 0, then an id and a pile count for each item: two
            // cards of 5 and item 3 piled twice give 5, 5, 0, 3, 2.
            std::vector<int> d;
            for (const FoodModelObj* f : r.currOwnedCards()) d.push_back(f->id());
            d.push_back(0);
            for (const ItemModelObj* it : r.itemCards()) {
                d.push_back(it->id());
                d.push_back(it->pileUpNum());
            }
            res.trace.mealDecks.push_back(std::move(d));
        }
        // Needed because autoEat is off: the meal waits for this call.
        dlg.EatNow();
        return Step::Went;
    }
    // The cap is the last week played: with a cap of 50 the run stops on reaching week 51 and
    // records 50 as fed. endlessCapped tells it from a run that lost there.
    if (r.endless && r.currWeekNum() > opt.endlessCap) {
        res.endlessCapped = true;
        res.weekReached = r.currWeekNum();
        res.endlessWeek = r.currWeekNum() - 1;
        finish();
        return Step::Ended;
    }
    return std::nullopt;
}

uint64_t Simulator::RunSeed(uint64_t seed, int level, int index) {
    // The leading :: picks the function at the top of the file; without it this one would call
    // itself.
    return ::RunSeed(seed, level, index);
}

// The seed comes from the options, level and index and not from the thread, so a single run of a
// batch can be played again by its index.
RunResult Simulator::RunOne(const SimOptions& opt, int level, int index) {
    SimGame g(opt, level, index);
    while (g.PlayRound()) {
    }
    return g.TakeResult();
}

LevelStats Simulator::RunLevel(const SimOptions& opt, int level) {
    LevelStats total;
    total.level = level;
    const int threads = std::max(1, opt.threads);
    // Each thread adds to its own entry, so no lock is needed. The entries are read after the
    // join.
    std::vector<LevelStats> parts(threads);
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> errors(threads);
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            try {
                // The shared counter gives each index to one thread, and a quick thread simply
                // takes more of them.
                for (int i = next++; i < opt.runs; i = next++) {
                    // A stop is noticed between runs: a run under way is finished and counted, so
                    // the total may hold fewer runs than asked for.
                    if (opt.stop && opt.stop->load(std::memory_order_relaxed)) break;
                    parts[t].Add(RunOne(opt, level, i));
                    if (opt.runsDone) opt.runsDone->fetch_add(1, std::memory_order_relaxed);
                }
            } catch (...) {
                // An exception leaving a thread would end the process, so it is carried over to
                // the caller's thread. Moving the counter to the end keeps the others from
                // starting new runs.
                errors[t] = std::current_exception();
                next = opt.runs;
            }
        });
    }
    for (auto& th : pool) th.join();
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // If several threads failed, the error of the lowest thread number is thrown and no partial
    // total is returned.
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    for (const auto& p : parts) Merge(total, p);
    total.endlessPlayed = opt.endless && EndlessAllowed(level, &total.endlessRefused);
    if (!opt.endless) total.endlessRefused.clear();
    return total;
}

// The sign of the key picks the table: -12 reads as item 12, 12 as food 12. An id not in the
// tables is shown as "?" with its number.
std::string Simulator::CardName(int key) {
    ThreadSetup();
    const auto& cfg = CfgMgr::Ins();
    std::string name;
    if (key < 0) {
        auto it = cfg.itemCardCfgObjs.find(-key);
        name = it == cfg.itemCardCfgObjs.end() ? "?" : it->second.nameCfg();
        return "item " + name + "(" + std::to_string(-key) + ")";
    }
    auto it = cfg.foodCardCfgObjs.find(key);
    name = it == cfg.foodCardCfgObjs.end() ? "?" : it->second.nameCfg();
    return name + "(" + std::to_string(key) + ")";
}

// Turns a user's text into a key: "item:12" gives -12, and a bare "12" means food. Text that is
// not a number is matched against card names and icon names. Throws when nothing matches.
int Simulator::CardKey(const std::string& name) {
    ThreadSetup();
    const auto& cfg = CfgMgr::Ins();
    auto number = [](const std::string& v, int& out) {
        // Nine digits at most, so the value fits an int and stoi cannot overflow.
        if (v.empty() || v.size() > 9) return false;
        for (char c : v)
            if (c < '0' || c > '9') return false;
        out = std::stoi(v);
        return true;
    };
    int id = 0;
    std::string rest = name;
    bool item = false, food = false;
    if (rest.rfind("item:", 0) == 0) {
        item = true;
        rest = rest.substr(5);
    } else if (rest.rfind("food:", 0) == 0) {
        food = true;
        rest = rest.substr(5);
    }
    if (number(rest, id)) {
        if (item) {
            if (cfg.itemCardCfgObjs.find(id) != cfg.itemCardCfgObjs.end()) return -id;
        } else if (cfg.foodCardCfgObjs.find(id) != cfg.foodCardCfgObjs.end() &&
                   id != TheUtils::EMPTY_CRD_ID) {
            return id;
        }
        throw std::runtime_error("no " + std::string(item ? "item" : "food") + " card " + rest);
    }
    // Without a prefix, food cards are searched before items, so a name shared by both gives the
    // food card. The empty card cannot be named.
    if (!item)
        for (const auto& [fid, f] : cfg.foodCardCfgObjs)
            if (fid != TheUtils::EMPTY_CRD_ID && (f.Name == rest || f.icoName == rest)) return fid;
    if (!food)
        for (const auto& [iid, it] : cfg.itemCardCfgObjs)
            if (it.Name == rest || it.icoName == rest) return -iid;
    throw std::runtime_error("no card named '" + name + "'");
}

std::vector<std::string> Simulator::PolicyNames() {
    return {"random", "greedy", "expert"};
}

namespace {
std::vector<std::pair<int, int>> TopTaken(const LevelStats& s, size_t n) {
    std::vector<std::pair<int, int>> v(s.taken.begin(), s.taken.end());
    // The map hands the cards over by rising key and the stable sort keeps that order among equal
    // counts, so the list comes out the same each time.
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second > b.second; });
    if (v.size() > n) v.resize(n);
    return v;
}
std::string Fixed(double v, int digits) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(digits);
    o << v;
    return o.str();
}
}  // namespace

std::string Simulator::Text(const LevelStats& s) {
    std::ostringstream o;
    o << "level " << s.level << ": " << s.runs << " runs, pass rate "
      << Fixed(100 * s.passRate(), 1) << "% (" << s.passed << ")";
    if (s.stuck) o << ", " << s.stuck << " runs stopped without an end";
    o << "\n  week reached:";
    for (auto [w, n] : s.weekReached) o << " " << w << ":" << n;
    if (s.endlessPlayed) {
        o << "\n  endless, last week fed:";
        for (auto [w, n] : s.endlessEnd) o << " " << w << ":" << n;
        if (s.endlessCapped) o << " (still fed at the cap: " << s.endlessCapped << ")";
    } else if (!s.endlessRefused.empty()) {
        o << "\n  endless refused: " << s.endlessRefused;
    }
    o << "\n  mean stock at meal:";
    // Weeks without a count are left out here, while Json writes them as 0 so that a position in
    // its array still gives the week.
    for (size_t i = 0; i < s.stockSum.size(); ++i)
        if (s.stockCount[i])
            o << " w" << i + 1 << " " << Fixed(double(s.stockSum[i]) / s.stockCount[i], 1);
    o << "\n  most taken:";
    for (auto [id, n] : TopTaken(s, 8)) o << " " << CardName(id) << " " << n << ";";
    o << "\n  taken of offers:";
    // Goes by the cards offered, so one that was offered but not taken still shows, as 0/n.
    for (auto [id, n] : s.offered) {
        auto t = s.taken.find(id);
        const int k = t == s.taken.end() ? 0 : t->second;
        o << " " << CardName(id) << " " << k << "/" << n << ";";
    }
    o << "\n  throughput: " << Fixed(s.runsPerSec(), 0) << " runs/s, " << Fixed(s.roundsPerSec(), 0)
      << " rounds/s (" << s.rounds << " rounds in " << Fixed(s.seconds, 3) << " s)\n";
    return o.str();
}

nlohmann::ordered_json Simulator::Json(const LevelStats& s) {
    nlohmann::ordered_json j;
    j["level"] = s.level;
    j["runs"] = s.runs;
    j["passed"] = s.passed;
    j["passRate"] = s.passRate();
    j["stuck"] = s.stuck;
    // Made an object at once, so that with no entries it is written as {} and not as null; the
    // arrays below are made the same way.
    nlohmann::ordered_json wk = nlohmann::ordered_json::object();
    for (auto [w, n] : s.weekReached) wk[std::to_string(w)] = n;
    j["weekReached"] = wk;
    if (s.endlessPlayed) {
        nlohmann::ordered_json e = nlohmann::ordered_json::object();
        for (auto [w, n] : s.endlessEnd) e[std::to_string(w)] = n;
        j["endlessLastWeekFed"] = e;
        j["endlessCapped"] = s.endlessCapped;
    } else if (!s.endlessRefused.empty()) {
        j["endlessRefused"] = s.endlessRefused;
    }
    nlohmann::ordered_json st = nlohmann::ordered_json::array();
    for (size_t i = 0; i < s.stockSum.size(); ++i)
        st.push_back(s.stockCount[i] ? double(s.stockSum[i]) / s.stockCount[i] : 0.0);
    j["meanStockAtMeal"] = st;
    nlohmann::ordered_json tk = nlohmann::ordered_json::array();
    for (auto [id, n] : TopTaken(s, 8))
        tk.push_back({{"card", CardName(id)},
                      {"id", id < 0 ? -id : id},
                      {"kind", id < 0 ? "item" : "food"},
                      {"taken", n}});
    j["mostTaken"] = tk;
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    for (auto [id, n] : s.offered) {
        auto t = s.taken.find(id);
        cards.push_back({{"card", CardName(id)},
                         {"id", id < 0 ? -id : id},
                         {"kind", id < 0 ? "item" : "food"},
                         {"offered", n},
                         {"taken", t == s.taken.end() ? 0 : t->second}});
    }
    j["cards"] = cards;
    j["rounds"] = s.rounds;
    j["seconds"] = s.seconds;
    j["runsPerSec"] = s.runsPerSec();
    j["roundsPerSec"] = s.roundsPerSec();
    return j;
}
