/*
 * Values offered cards as the extra food they should bring over the draws left, and picks the best
 * offer from that. Read takes a snapshot of the run (deck shares, items held, mean yields); Gain
 * and ItemGain then price a card against it and add a measured correction from a table. The yield
 * formulas lean on the snapshot's fields, so Read has to come first and its steps are in a fixed
 * order. The correction table is shared by the whole process behind a lock, while a policy object
 * keeps the pointer it was built with.
 */
#include "rules/sim/ExpertPolicy.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "config/CfgMgr.h"
#include "config/OfferOdds.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/GridCount.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"

namespace {

// On a 3 by 3 board the four corners have 2 neighbours, the four edges 3 and the centre 4: 8 + 12
// + 4 = 24 over 9 positions.
constexpr double NEAR_AVG = 24.0 / 9.0;  // neighbours of an average board position
constexpr double ALL_NEAR = 8.0;         // every other position, with the hand map
constexpr int BOARD = LevelModel::FOOD_CRD_NUM;
constexpr int MAX_DEPTH = 2;  // lamps that make lamps are valued this deep
// The chance a partner card is taken when an offer shows it, once its family is started; about
// one food offer comes with each draw.
constexpr double TAKE_PARTNER = 0.35;
constexpr int SHOWN = 3;  // cards an offer shows

int Kind(const FoodCardCfgObj& f) {
    return static_cast<int>(f.effEnumType);
}

// Gives a pointer into the config's own map, or null for an unknown id; effect targets may name
// such ids, so callers test it.
const FoodCardCfgObj* FoodById(int id) {
    const auto& m = CfgMgr::Ins().foodCardCfgObjs;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}
const ItemCardCfgObj* ItemById(int id) {
    const auto& m = CfgMgr::Ins().itemCardCfgObjs;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

// The low five bits of the name's value choose the bit, so two names stay distinct only if their
// values differ modulo 32. Has uses the same rule and must change with this one.
uint32_t Bit(SpecialItemName n) {
    return uint32_t(1) << (static_cast<int>(n) & 31);
}

// Whether the actor's tool is in play.
bool ActorBoosted(FoodSpName actor, uint32_t items) {
    SpecialItemName tool = SpecialItemName::Nothing;
    if (actor == FoodSpName::dig) tool = SpecialItemName::pickaxe;
    if (actor == FoodSpName::monkey) tool = SpecialItemName::whip;
    if (actor == FoodSpName::hunter) tool = SpecialItemName::gunSight;
    // Read also sets the bit of Nothing when a held item has that name, so the first test keeps
    // actors without a tool from counting as boosted.
    return tool != SpecialItemName::Nothing && (items & Bit(tool));
}

// These kinds are priced by OneShot in place of PerDeal and add nothing to base_. A kind added
// here needs a case in OneShot too, or it is worth 0 there.
bool FiresOnce(int kind) {
    return kind == 7 || kind == 8 || kind == 9 || kind == 10 || kind == 14;
}

// The mean length of a wand's line over the positions and directions of the board.
double WandLine() {
    // Worked out on the first call and kept, as the board's geometry does not depend on the run.
    static const double mean = [] {
        const GridCount& g = GridCount::Ins();
        std::vector<int> out;
        double sum = 0;
        int n = 0;
        for (int p = 1; p <= BOARD; ++p)
            for (GridCount::RotateAngle a : g.angles()) {
                g.GetGrids(a, p, out);
                sum += double(out.size());
                ++n;
            }
        return n ? sum / n : 0.0;
    }();
    return mean;
}

// P(at least k of the c marked cards among `draw` cards dealt from n).
double AtLeast(int n, int c, int draw, int k) {
    // Sums the chances of fewer than k marked cards and takes them from 1. Example: n = 10, c = 3,
    // draw = 9, k = 3 leaves out one card, which is a marked one with chance 0.3, so the result is
    // 0.7.
    if (k <= 0) return 1.0;
    if (c < k || n <= 0) return 0.0;
    draw = std::min(draw, n);
    // P(j) for j = 0 … k−1 by the ratio of successive hypergeometric terms.
    double p0 = 1.0;  // P(0) = C(n−c, draw) / C(n, draw)
    // With more cards drawn than there are unmarked ones, zero marked cards is impossible, and the
    // ratio recurrence cannot start from a chance of 0.
    if (draw > n - c) {
        p0 = 0.0;
    } else {
        for (int i = 0; i < draw; ++i) p0 *= double(n - c - i) / double(n - i);
    }
    double below = 0.0;
    double pj = p0;
    // The fewest marked cards the draw must contain: 9 cards from 10 with 3 marked give 9 − 7 = 2,
    // so the sum starts at P(2). Logarithms of factorials keep that first term from overflowing.
    int lo = std::max(0, draw - (n - c));
    if (lo > 0) {
        // P(lo) directly: C(c, lo) C(n−c, draw−lo) / C(n, draw).
        double lg = std::lgamma(c + 1.0) - std::lgamma(lo + 1.0) - std::lgamma(c - lo + 1.0) +
                    std::lgamma(n - c + 1.0) - std::lgamma(draw - lo + 1.0) -
                    std::lgamma(n - c - draw + lo + 1.0) - std::lgamma(n + 1.0) +
                    std::lgamma(draw + 1.0) + std::lgamma(n - draw + 1.0);
        pj = std::exp(lg);
    }
    for (int j = lo; j < k && j <= draw; ++j) {
        below += pj;
        // P(j+1) / P(j) = (c−j)(draw−j) / ((j+1)(n−c−draw+j+1))
        const double den = double(j + 1) * double(n - c - draw + j + 1);
        pj = den > 0 ? pj * double(c - j) * double(draw - j) / den : 0.0;
    }
    // Rounding can push the sum slightly past 1, and callers multiply the result as a probability.
    return std::clamp(1.0 - below, 0.0, 1.0);
}

// The lock and the pointer are function-local statics, so they exist by the time of their first
// use, even from another file's static initialiser.
std::mutex& ValuesLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const ExpertValues>& CurrentValues() {
    static std::shared_ptr<const ExpertValues> v;
    return v;
}

}  // namespace

// ---- the measured table ----

void ExpertValues::SetFood(int id, double v) {
    if (id < 0) return;
    // The id is the index; ids skipped by the growth get 0, which means no correction.
    if (size_t(id) >= food.size()) food.resize(id + 1, 0.0);
    food[id] = v;
}
void ExpertValues::SetItem(int id, double v) {
    if (id < 0) return;
    if (size_t(id) >= item.size()) item.resize(id + 1, 0.0);
    item[id] = v;
}

void ExpertValues::SetLevel(int level, ExpertValues v) {
    // Levels count from 1, so slot 0 stays unused.
    if (level <= 0) return;
    if (size_t(level) >= levels.size()) levels.resize(level + 1);
    // Level tables do not nest: whatever levels the given table carried are dropped, which keeps
    // the structure one deep.
    v.levels.clear();
    levels[level] = std::move(v);
}

// Reads strictly, so that a mistyped key stops the load with its name in the message and is not
// silently ignored. Level tables go through the same function, one level down.
ExpertValues ExpertValues::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("expert values: expected an object");
    ExpertValues v;
    if (j.contains("levels")) {
        const auto& m = j["levels"];
        if (!m.is_object()) throw std::runtime_error("expert values: \"levels\" must be an object");
        for (auto it = m.begin(); it != m.end(); ++it) {
            int level = 0;
            size_t used = 0;
            try {
                level = std::stoi(it.key(), &used);
            } catch (const std::exception&) {
                // Text without digits and numbers too large for an int both make stoi throw; used
                // = 0 sends them to the same error as the other bad keys.
                used = 0;
            }
            // stoi stops at the first character that is not a digit: \"12a\" gives 12 with used =
            // 2 against a size of 3, and is refused. The upper bound matters because the level
            // becomes a vector index.
            if (used == 0 || used != it.key().size() || level < 1 || level > 10'000)
                throw std::runtime_error("expert values: \"levels\": key \"" + it.key() +
                                         "\" is not a level");
            if (it.value().is_object() && it.value().contains("levels"))
                throw std::runtime_error("expert values: level " + it.key() +
                                         " cannot hold levels");
            v.SetLevel(level, FromJson(it.value()));
        }
    }
    for (const char* key : {"food", "item"}) {
        if (!j.contains(key)) continue;
        const auto& m = j[key];
        if (!m.is_object())
            throw std::runtime_error(std::string("expert values: \"") + key +
                                     "\" must be an object");
        for (auto it = m.begin(); it != m.end(); ++it) {
            int id = 0;
            size_t used = 0;
            try {
                id = std::stoi(it.key(), &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The cap on the id also bounds memory, since SetFood and SetItem grow a vector up to
            // it.
            if (used == 0 || used != it.key().size() || id < 0 || id > 1'000'000)
                throw std::runtime_error(std::string("expert values: \"") + key + "\": key \"" +
                                         it.key() + "\" is not a card id");
            if (!it.value().is_number())
                throw std::runtime_error(std::string("expert values: \"") + key + "\"." + it.key() +
                                         ": must be a number");
            const double x = it.value().get<double>();
            if (key[0] == 'f')
                v.SetFood(id, x);
            else
                v.SetItem(id, x);
        }
    }
    return v;
}

// Zeros are left out and the rest rounded to three decimals, so 1.23456 is written as 1.235 and
// reading the text back can differ slightly from the table in memory. \"levels\" appears only when
// some level has a table.
nlohmann::ordered_json ExpertValues::ToJson() const {
    nlohmann::ordered_json j;
    auto write = [](const std::vector<double>& by) {
        nlohmann::ordered_json m = nlohmann::ordered_json::object();
        for (size_t id = 0; id < by.size(); ++id)
            if (by[id] != 0.0) m[std::to_string(id)] = std::round(by[id] * 1000) / 1000;
        return m;
    };
    j["food"] = write(food);
    j["item"] = write(item);
    nlohmann::ordered_json lv = nlohmann::ordered_json::object();
    for (size_t l = 1; l < levels.size(); ++l)
        if (!levels[l].empty()) lv[std::to_string(l)] = levels[l].ToJson();
    if (!lv.empty()) j["levels"] = lv;
    return j;
}

std::shared_ptr<const ExpertValues> ExpertValues::Shipped() {
    // Loaded once. If the text is broken the initialiser throws, the static stays unset and the
    // next call tries again.
    static const std::shared_ptr<const ExpertValues> shipped = [] {
        auto text = CfgMgrParent::LoadText(SHIPPED_PATH);
        // A missing file is no error: the policy then plays on its formulas alone.
        if (!text) return std::make_shared<const ExpertValues>();
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("expert values are not JSON: ") + e.what());
        }
        return std::make_shared<const ExpertValues>(FromJson(j));
    }();
    return shipped;
}

std::shared_ptr<const ExpertValues> ExpertValues::Current() {
    {
        std::lock_guard<std::mutex> l(ValuesLock());
        if (CurrentValues()) return CurrentValues();
    }
    // Loading happens outside the lock, so other threads do not wait on the file. Another thread
    // may call Use meanwhile, hence the second test below, which keeps its table from being
    // overwritten.
    auto s = Shipped();
    std::lock_guard<std::mutex> l(ValuesLock());
    if (!CurrentValues()) CurrentValues() = s;
    return CurrentValues();
}

// Policies already built keep their old table through their own pointer. Passing null makes the
// next Current fall back to the shipped table.
void ExpertValues::Use(std::shared_ptr<const ExpertValues> v) {
    std::lock_guard<std::mutex> l(ValuesLock());
    CurrentValues() = std::move(v);
}

// ---- the player ----

ExpertPolicy::ExpertPolicy(std::shared_ptr<const ExpertValues> v) : values(std::move(v)) {
    // Read dereferences values without a test, so null becomes an empty table here.
    if (!values) values = std::make_shared<const ExpertValues>();
}

void ExpertPolicy::ReadPool() {
    const int passed = SaveData::Ins().passedLvlNum;
    // The offer pool depends on the number of levels passed, so it is rebuilt only when that
    // number changes.
    if (passed == poolPassed_) return;
    poolPassed_ = passed;
    const CfgMgr& cfg = CfgMgr::Ins();
    shownById.clear();
    actorsById.clear();
    auto g = cfg.randomGroups.find(TheUtils::ALL_FOOD_RND_ID);
    // Both lists are empty by now, so Partner then counts only cards already in the deck and Prey
    // gives 0.
    if (g == cfg.randomGroups.end()) return;
    std::vector<int> ids;
    if (OfferOdds::AllUnlocked(cfg, passed)) {
        for (const RandomCell& c : g->second) ids.push_back(c.randomRes);
    } else {
        ids = OfferOdds::Unlocked(cfg, TheUtils::initFoods, passed, true);
    }
    // Weights are normalised over the unlocked cards alone, as locked ones cannot be shown.
    double sum = 0;
    for (const RandomCell& c : g->second)
        if (std::find(ids.begin(), ids.end(), c.randomRes) != ids.end()) sum += double(c.probility);
    for (const RandomCell& c : g->second) {
        if (sum <= 0 || c.randomRes < 0 ||
            std::find(ids.begin(), ids.end(), c.randomRes) == ids.end())
            continue;
        if (size_t(c.randomRes) >= shownById.size()) shownById.resize(c.randomRes + 1, 0.0);
        // The chance to see the card at least once among the cards shown, taken as independent
        // draws: weight 10 of 100 gives 1 − 0.9³ = 0.271.
        shownById[c.randomRes] = 1.0 - std::pow(1.0 - double(c.probility) / sum, SHOWN);
    }
    // Turns the actors' target lists round, so that Prey can find who clears a given card. Locked
    // actors are listed too; Partner gives them 0 unless they are in the deck.
    for (const auto& [id, f] : cfg.foodCardCfgObjs) {
        if (Kind(f) != 6) continue;
        for (int t : f.effTargetArr) {
            if (t < 0) continue;
            if (size_t(t) >= actorsById.size()) actorsById.resize(t + 1);
            actorsById[t].push_back(id);
        }
    }
}

// The order matters: Plain needs the deck and items_, meanAll_ needs Plain, and base_ needs
// PerDeal, which reads deals_, shares, items_, meanAll_ and bigDeck_.
void ExpertPolicy::Read(const LevelModel& run, int draws) {
    ReadPool();
    run_ = &run;
    draws_ = draws;
    table_ = &values->For(run.lvlCfgObj() ? run.lvlCfgObj()->Id : 0);
    deck.Read(run);
    // A deck smaller than the board counts as filled up with blanks, so shares are per board
    // position and do not add up to 1.
    n_ = std::max(deck.size, BOARD);
    // A card taken now is one of n + 1; it is dealt at most once a draw.
    deals_ = draws * std::min(1.0, double(BOARD) / (n_ + 1));
    // Clears shares of cards that have left the deck since the last reading, while keeping the
    // storage.
    std::fill(shareById.begin(), shareById.end(), 0.0);
    for (const auto& [id, c] : deck.counts) {
        if (id < 0) continue;
        if (size_t(id) >= shareById.size()) shareById.resize(id + 1, 0.0);
        if (id != TheUtils::EMPTY_CRD_ID) shareById[id] = double(c) / n_;
    }
    items_ = 0;
    for (const ItemModelObj* im : run.itemCards())
        if (const ItemCardCfgObj* c = im->itemCfg()) items_ |= Bit(c->specialName);
    // What a deal of the deck gives, empty cards as nothing: a card that an effect adds or
    // removes changes how often the others are dealt.
    meanAll_ = 0;
    for (size_t i = 0; i < deck.counts.size(); ++i) {
        const auto [id, c] = deck.counts[i];
        if (id == TheUtils::EMPTY_CRD_ID) continue;
        if (const FoodCardCfgObj* f = deck.Def(i)) meanAll_ += c * Plain(*f);
    }
    meanAll_ /= n_;
    // Once the deck exceeds the board, a removed card's place is taken by another one; until then
    // it leaves a gap. Lost and Prey charge for a removal accordingly.
    bigDeck_ = deck.size > BOARD;
    base_ = 0;
    // base_ is what an average deal is worth, the price of the place a new card takes. While the
    // deck has empty cards the newcomer pushes out nothing of value, so the price stays 0.
    if (!deck.hasEmpty) {
        double sum = 0;
        for (size_t i = 0; i < deck.counts.size(); ++i) {
            const auto [id, c] = deck.counts[i];
            if (id == TheUtils::EMPTY_CRD_ID) continue;
            if (const FoodCardCfgObj* f = deck.Def(i))
                sum += c * (FiresOnce(Kind(*f)) ? 0.0 : PerDeal(*f) + table_->Food(id));
        }
        // A deck with a negative mean does not turn into a bonus for whatever card is offered.
        base_ = std::max(0.0, sum / n_);
    }
}

// The change comes about halfway through the deals left, hence the division by 2. With 6 deals, a
// mean of 2 and a new card yielding 3, it is (3 − 2) · 3 = 3.
double ExpertPolicy::Added(double perDeal) const {
    return (perDeal - meanAll_) * deals_ / 2;
}
double ExpertPolicy::Lost(double perDeal) const {
    // Under the same numbers a card yielding 3 costs 3 when another one fills its place, but 3 · 3
    // = 9 when nothing does.
    return (bigDeck_ ? perDeal - meanAll_ : perDeal) * deals_ / 2;
}

double ExpertPolicy::Share(int id) const {
    return id >= 0 && size_t(id) < shareById.size() ? shareById[id] : 0.0;
}

double ExpertPolicy::Partner(int id) const {
    const double shown = id >= 0 && size_t(id) < shownById.size() ? shownById[id] : 0.0;
    // The share now, plus copies likely to be taken later, halved because they join midway on
    // average. With n_ = 19, 20 draws, shown 0.2 and no copy yet: 0.35 · 20 · 0.2 / 40 = 0.035.
    return std::min(1.0, Share(id) + TAKE_PARTNER * draws_ * shown / (2 * (n_ + 1)));
}

double ExpertPolicy::Prey(const FoodCardCfgObj& f) const {
    if (f.Id < 0 || size_t(f.Id) >= actorsById.size() || deals_ <= 0) return 0.0;
    // Each deal it lies next to an actor with chance q and is cleared: the bonus once, and the
    // deals it would still have had lost.
    double q = 0, bonus = 0;
    for (int a : actorsById[f.Id]) {
        const FoodCardCfgObj* actor = FoodById(a);
        if (!actor) continue;
        const double p = Near() * Partner(a);
        q += p;
        // The boosted bonus is written out again in PerDeal's ClearNearAdd case, and ItemGain uses
        // its difference from the plain one, 2 · (foodAdd + effNum). The three must change
        // together.
        bonus += p * (ActorBoosted(actor->specialName, items_) ? 2.0 * f.foodAdd + 3.0 * f.effNum
                                                               : double(f.effNum));
    }
    if (q <= 0) return 0.0;
    // Turns the weighted sum into the mean bonus per clearing; this has to use q before it is
    // capped at 1.
    bonus /= q;
    q = std::min(q, 1.0);
    // With q = 0.5 and 2 deals, cleared is 0.75 and alive 1.5. A bonus of 10 and a loss of 2 per
    // deal then give (7.5 − 2 · 0.5) / 2 = 3.25; the division by deals_ is undone when Gain
    // multiplies by it.
    const double cleared = 1.0 - std::pow(1.0 - q, deals_);
    const double alive = cleared / q;  // deals dealt, on average, before it is cleared
    const double lostPer = bigDeck_ ? Plain(f) - meanAll_ : Plain(f);
    return (bonus * cleared - lostPer * (deals_ - alive)) / deals_;
}

bool ExpertPolicy::Has(int specialItem) const {
    return items_ & (uint32_t(1) << (specialItem & 31));
}

double ExpertPolicy::Near() const {
    return Has(static_cast<int>(SpecialItemName::handMap)) ? ALL_NEAR : NEAR_AVG;
}

// A card's own yield, without what it does to others.
double ExpertPolicy::Plain(const FoodCardCfgObj& f) const {
    double v = f.foodAdd;
    if (Kind(f) == 4 && !f.effTargetArr.empty()) {
        const bool dried = Has(static_cast<int>(SpecialItemName::driedLeaves));
        // Dried leaves switch the card to its second group, if it has one; the item's own value in
        // ItemGain is the difference between the two groups.
        const size_t g = dried && f.effTargetArr.size() > 1 ? 1 : 0;
        v += deck.GroupMeanOf(f.effTargetArr[g]);
    }
    return v;
}

// Mean food for one deal of the card, effects on its neighbours included. Lasting effects are
// folded in as a per-deal amount, because Gain multiplies the result by deals_. Corrections from
// the table are left to the callers.
double ExpertPolicy::PerDeal(const FoodCardCfgObj& f) const {
    double v = Plain(f);
    const double near = Near();
    const double later = deals_ / 2;  // deals left, on average, after something happens
    const auto& tg = f.effTargetArr;
    auto has = [this](SpecialItemName n) { return Has(static_cast<int>(n)); };
    v += Prey(f);
    switch (Kind(f)) {
        case 1: {  // AddNear
            // effNum raises the neighbour's multiplier, so it is worth that many extra yields:
            // with 8/3 neighbours, share 0.25, effNum 1 and a yield of 3, that is 2 food per deal.
            const double add =
                f.effNum +
                (f.specialName == FoodSpName::fishMan && has(SpecialItemName::fishingNet) ? 2 : 0);
            for (int t : tg)
                if (const FoodCardCfgObj* b = FoodById(t)) v += near * Share(t) * add * Plain(*b);
            break;
        }
        case 2: {  // ClearNearAddSelf: grows for good, loses the prey
            const double mult = has(SpecialItemName::chickHouse) ? 3.0 : 1.0;
            for (int t : tg) {
                const FoodCardCfgObj* b = FoodById(t);
                if (!b) continue;
                // Eating a neighbour adds 1 food, or 3 with the house, to each later deal, against
                // the yield of the card that is gone.
                double each = mult * later - Lost(Plain(*b));
                // A card of kind 12 leaves effNum new cards behind when it is cleared, so they are
                // credited against its loss.
                if (Kind(*b) == 12 && !b->effTargetArr.empty())
                    if (const FoodCardCfgObj* e = FoodById(b->effTargetArr[0]))
                        each += b->effNum * Added(Plain(*e));
                v += near * Share(t) * each;
            }
            // The same term appears as the item's worth under chickHouse in ItemGain.
            if (has(SpecialItemName::chickHouse)) v += 2.0 * (f.foodAdd + 1);
            break;
        }
        case 3: {  // ClearSelfAddByProb
            if (tg.empty()) break;
            double into = 0;
            for (int t : tg)
                if (const FoodCardCfgObj* b = FoodById(t)) into += Plain(*b);
            into /= tg.size();
            // It yields its own food until it turns, then the new card's.
            const double p = deck.GroupMeanOf(f.effNum);
            if (p > 0 && deals_ > 0) {
                // It turns after 1 / p deals on average. With p = 0.25, 10 deals, a yield of 1
                // before and 5 after, the mean is 5 − 4 · 4 / 10 = 3.4.
                const double until = std::min(deals_, 1.0 / p);
                v = into - (into - Plain(f)) * until / deals_;
            }
            break;
        }
        case 5: {  // CountClearAdd
            // The target's yield counts for the deals after the first effNum ones: with 10 deals,
            // effNum 4 and a yield of 5 that adds 5 · 6 / 10 = 3.
            if (tg.empty() || tg[0] <= 0 || deals_ <= 0) break;
            if (const FoodCardCfgObj* b = FoodById(tg[0]))
                v += Plain(*b) * std::max(0.0, deals_ - f.effNum) / deals_;
            break;
        }
        case 6: {  // ClearNearAdd: a bonus now, the target gone for good
            const bool boosted = ActorBoosted(f.specialName, items_);
            for (int t : tg) {
                const FoodCardCfgObj* b = FoodById(t);
                if (!b) continue;
                const double bonus =
                    boosted ? 2.0 * b->foodAdd + 3.0 * b->effNum : double(b->effNum);
                // Partner, not Share, so that an actor has some worth before its targets are in
                // the deck.
                v += near * Partner(t) * (bonus - Lost(Plain(*b)));
            }
            break;
        }
        case 11: {  // MagicWand: a line of cards, their multiplier raised
            // Mean yield of a board position, with other wands left out and blanks as 0; the
            // line's length and effNum then scale it.
            double mean = 0;
            for (size_t i = 0; i < deck.counts.size(); ++i)
                if (const FoodCardCfgObj* b = deck.Def(i))
                    if (Kind(*b) != 11) mean += Share(b->Id) * Plain(*b);
            v += WandLine() * f.effNum * mean;
            break;
        }
        case 13: {  // BeClearHouse: wheat now and then
            if (tg.empty()) break;
            const FoodCardCfgObj* w = FoodById(tg[0]);
            if (!w) break;
            const double p = f.effNum > 0 ? deck.GroupMeanOf(f.effNum) : 0.0;
            double got = p;
            if (has(SpecialItemName::lockPick) && run_) {
                for (const ItemModelObj* im : run_->itemCards())
                    if (im->itemCfg() && im->itemCfg()->specialName == SpecialItemName::lockPick &&
                        im->itemCfg()->effNum > 0) {
                        const double pl = deck.GroupMeanOf(im->itemCfg()->effNum);
                        const int many = tg.size() > 1 ? tg[1] : 1;
                        // The tool's chance comes first and the card's own chance counts only on a
                        // miss. With pl = 0.5, many = 2 and p = 0.2 that is 1 + 0.1 = 1.1 cards.
                        got = pl * many + (1 - pl) * p;
                        break;
                    }
            }
            v += got * Added(Plain(*w));
            break;
        }
        default:
            break;
    }
    return v;
}

// Worth of the card's single firing, given that it is dealt; Gain applies the chance of that. The
// depth guards end the recursion through Gain, since one lamp can bring another: calls at depth 0
// and 1 look further, depth 2 gives 0.
double ExpertPolicy::OneShot(const FoodCardCfgObj& f, int depth) const {
    const double wait = n_ / BOARD;  // draws until it is dealt, about
    // With 18 cards, a board of 9 and 10 draws left, the wait is 2 draws and the item serves for
    // 8.
    const int after = std::max(0, int(draws_ - wait));
    switch (Kind(f)) {
        case 7: {  // LampRecover: one cleared card back
            if (depth >= MAX_DEPTH || !run_) return 0.0;
            double sum = 0;
            int n = 0;
            for (int id : run_->clearedCrds()) {
                // Copies of the same lamp are skipped, so it is not priced by bringing itself
                // back.
                if (id == f.Id) continue;
                if (const FoodCardCfgObj* b = FoodById(id)) sum += Gain(*b, depth + 1), ++n;
            }
            return n ? sum / n : 0.0;
        }
        case 8:  // LampFood
            return f.foodAdd + f.effNum;
        case 9: {  // LampLucky: a card from its group
            if (depth >= MAX_DEPTH) return 0.0;
            const auto& groups = CfgMgr::Ins().randomGroups;
            auto it = groups.find(f.effNum);
            if (it == groups.end() || it->second.empty()) return 0.0;
            // In a group of type All the cells weigh the same, whatever their probability field
            // says.
            const bool uniform = it->second.front().randomType == static_cast<int>(RandomType::All);
            double sum = 0, w = 0;
            for (const RandomCell& c : it->second) {
                const double p = uniform ? 1.0 : double(c.probility);
                if (const FoodCardCfgObj* b = FoodById(c.randomRes)) sum += p * Gain(*b, depth + 1);
                // Counted even when the id is unknown, so such a cell lowers the mean as a result
                // worth nothing.
                w += p;
            }
            return w > 0 ? sum / w : 0.0;
        }
        case 10: {  // LampDouble: the neighbours once more
            double mean = 0;
            for (size_t i = 0; i < deck.counts.size(); ++i)
                if (const FoodCardCfgObj* b = deck.Def(i)) mean += Share(b->Id) * Plain(*b);
            return f.foodAdd + f.effNum * Near() * mean;
        }
        case 14: {  // LampStrawberry: an item for the draws after
            if (const ItemCardCfgObj* it = ItemById(f.effNum)) {
                ExpertPolicy& self = const_cast<ExpertPolicy&>(*this);
                const int keep = self.draws_;
                // Partner reads draws_, so it is lowered for this call and put back after. Passing
                // *run_ keeps ItemGain from reading the run again, which would replace the
                // snapshot that the callers are still using.
                self.draws_ = after;
                const double g = self.ItemGain(*it, *run_, after);
                self.draws_ = keep;
                return f.foodAdd + g;
            }
            return f.foodAdd;
        }
        default:
            return 0.0;
    }
}

// The total over the draws left: yield above the place it takes, plus the table's correction,
// which is stored per deal for food.
double ExpertPolicy::Gain(const FoodCardCfgObj& f, int depth) const {
    const double learned = table_->Food(f.Id) * deals_;
    if (FiresOnce(Kind(f))) {
        // Chance of at least one deal: with n_ = 17 and a board of 9 a draw deals it with chance
        // 0.5, so three draws give 1 − 0.5³ = 0.875.
        const double pDealt =
            1.0 - std::pow(1.0 - std::min(1.0, double(BOARD) / (n_ + 1)), std::max(0, draws_));
        // A one-shot card takes up a place for one deal at most, so base_ is charged at most once.
        return pDealt * OneShot(f, depth) - std::min(1.0, deals_) * base_ + learned;
    }
    return (PerDeal(f) - base_) * deals_ + learned;
}

double ExpertPolicy::FoodGain(const FoodCardCfgObj& f, const LevelModel& run, int draws) {
    Read(run, draws);
    return Gain(f, 0);
}

double ExpertPolicy::ItemGain(const ItemCardCfgObj& it, const LevelModel& run, int draws) {
    // The snapshot is matched by the run's address, not by its contents. ChooseOffer therefore
    // clears run_ when it is done, and the next call reads the run afresh.
    if (run_ != &run) Read(run, draws);
    const auto& tg = it.effTargetArr;
    // Item corrections are stored per draw, whereas those of food are per deal.
    const double learned = table_->Item(it.Id) * draws;
    const double near = Near();
    // Expected number of copies on the board in one draw.
    auto onBoard = [this](int id) { return BOARD * Share(id); };
    auto each = [this](auto&& fn) {
        for (size_t i = 0; i < deck.counts.size(); ++i)
            if (const FoodCardCfgObj* f = deck.Def(i))
                if (f->Id != TheUtils::EMPTY_CRD_ID) fn(*f);
    };
    double v = 0;
    switch (it.specialName) {
        case SpecialItemName::brewingBarrel:
            // Equals even odds, each draw, of tg[0] food or a loss of 1: with tg[0] = 4 and 10
            // draws it is 15.
            return (tg.empty() ? -draws : draws * (tg[0] - 1.0) * 0.5) + learned;
        case SpecialItemName::pickle: {
            const double step = tg.empty() ? 0.0 : tg[0] / 100.0;
            if (step <= 0) return learned;
            double per = 0;
            for (const ItemModelObj* im : run.itemCards())
                if (im->itemCfg() && im->itemCfg()->specialName == SpecialItemName::pickle)
                    per = std::max(per, im->picklePer());
            const double after = per > 0 ? per + step : step;
            // Counts the further steps needed to reach 1, each given a chance of 0.2. A step of
            // 0.25 with nothing so far leaves 3, so the prize counts at 0.008. The small 1e-9
            // stops a rounding error from adding a step.
            const int need = std::max(0, int(std::ceil((1.0 - after) / step - 1e-9)));
            return it.effNum * std::pow(0.2, need) + learned;
        }
        case SpecialItemName::Nothing:
            break;
        // The correction is left out as well, so a duplicate is worth exactly 0 and ChooseOffer
        // passes it over. Items named Nothing skip this test and can stack.
        default:
            // A second passive item of a name changes nothing.
            if (Has(static_cast<int>(it.specialName))) return 0.0;
            break;
    }
    switch (it.specialName) {
        case SpecialItemName::driedLeaves:
            each([&](const FoodCardCfgObj& f) {
                if (Kind(f) == 4 && f.effTargetArr.size() > 1)
                    v += onBoard(f.Id) * (deck.GroupMeanOf(f.effTargetArr[1]) -
                                          deck.GroupMeanOf(f.effTargetArr[0]));
            });
            return v * draws + learned;
        case SpecialItemName::pickaxe:
        case SpecialItemName::whip:
        case SpecialItemName::gunSight: {
            const FoodSpName actor = it.specialName == SpecialItemName::pickaxe ? FoodSpName::dig
                                     : it.specialName == SpecialItemName::whip  ? FoodSpName::monkey
                                                                               : FoodSpName::hunter;
            // Adds what the tool brings beyond the actor's usual bonus: 2 · foodAdd + 3 · effNum
            // less effNum.
            each([&](const FoodCardCfgObj& a) {
                if (a.specialName != actor || Kind(a) != 6) return;
                for (int t : a.effTargetArr)
                    if (const FoodCardCfgObj* b = FoodById(t))
                        v += onBoard(a.Id) * near * Partner(t) * 2.0 * (b->foodAdd + b->effNum);
            });
            return v * draws + learned;
        }
        case SpecialItemName::fishingNet:
            each([&](const FoodCardCfgObj& a) {
                if (a.specialName != FoodSpName::fishMan || Kind(a) != 1) return;
                for (int t : a.effTargetArr)
                    if (const FoodCardCfgObj* b = FoodById(t))
                        v += onBoard(a.Id) * near * Share(t) * 2.0 * Plain(*b);
            });
            return v * draws + learned;
        case SpecialItemName::chickHouse:
            each([&](const FoodCardCfgObj& a) {
                if (Kind(a) == 2) v += onBoard(a.Id) * 2.0 * (a.foodAdd + 1);
            });
            return v * draws + learned;
        case SpecialItemName::handMap: {
            // Prices the whole deck with the item's bit set and then cleared, and takes the
            // difference, since PerDeal sees the map through Near. items_ must be put back,
            // because the other cards of the offer are priced from it.
            const uint32_t keep = items_;
            double wide = 0, narrow = 0;
            items_ |= Bit(SpecialItemName::handMap);
            each([&](const FoodCardCfgObj& a) { wide += onBoard(a.Id) * PerDeal(a); });
            items_ = keep & ~Bit(SpecialItemName::handMap);
            each([&](const FoodCardCfgObj& a) { narrow += onBoard(a.Id) * PerDeal(a); });
            items_ = keep;
            return (wide - narrow) * draws + learned;
        }
        case SpecialItemName::lockPick: {
            if (it.effNum <= 0) return learned;
            const double pl = deck.GroupMeanOf(it.effNum);
            each([&](const FoodCardCfgObj& a) {
                if (Kind(a) != 13 || a.effTargetArr.empty()) return;
                const FoodCardCfgObj* w = FoodById(a.effTargetArr[0]);
                if (!w) return;
                const double p = a.effNum > 0 ? deck.GroupMeanOf(a.effNum) : 0.0;
                const int many = a.effTargetArr.size() > 1 ? a.effTargetArr[1] : 1;
                // The gain over the card's own chance: pl · many + (1 − pl) · p less p, in step
                // with the BeClearHouse case of PerDeal. With 0.5, 2 and 0.2 it is 0.9.
                v += onBoard(a.Id) * (pl * many - pl * p) * Added(Plain(*w));
            });
            return v * draws + learned;
        }
        case SpecialItemName::refreshContract:
            // Paid on the refreshes still to make; with it, a weak offer is refreshed.
            return it.effNum * refreshes_ + learned;
        default:
            break;
    }
    switch (it.itemEff) {
        case ItemEff::AddFood:
            // Whole-number division on purpose of the count: 10 draws with tg[0] = 3 pay 3 times,
            // and the rest of 1 pays nothing.
            if (tg.size() >= 2 && tg[0] > 0) v = double(draws / tg[0]) * tg[1];
            break;
        case ItemEff::SameContract: {
            if (tg.size() < 2) break;
            const int n = static_cast<int>(n_);
            // Chance that no card reaches tg[0] copies on the board, treating the cards as
            // independent: two cards with chance 0.5 each leave 0.25, so the item pays in 0.75 of
            // the draws.
            double none = 1.0;
            for (const auto& [id, c] : deck.counts)
                if (id != TheUtils::EMPTY_CRD_ID) none *= 1.0 - AtLeast(n, c, BOARD, tg[0]);
            v = (1.0 - none) * tg[1] * draws;
            break;
        }
        case ItemEff::StatueLike: {
            // Priced as effNum copies of the deck's best card at 0.7 of its gain. Starting at
            // depth 1 gives lamps one step less to look ahead, and a deck without a positive gain
            // gives 0.
            double best = 0;
            for (size_t i = 0; i < deck.counts.size(); ++i)
                if (const FoodCardCfgObj* f = deck.Def(i))
                    if (f->Id != TheUtils::EMPTY_CRD_ID) best = std::max(best, Gain(*f, 1));
            v = it.effNum * 0.7 * best;
            break;
        }
        default:
            break;
    }
    return v + learned;
}

OfferAction ExpertPolicy::ChooseOffer(const OfferInfo& info, const LevelModel& run) {
    const int draws = GreedyPolicy::DrawsLeft(run);
    Read(run, draws);
    // Set before the loop, because ItemGain prices the refresh contract by it.
    refreshes_ = info.refreshNum;
    // Starting from 0 means a card that would lower the expected food is not taken; on equal gains
    // the earlier card stays.
    double best = 0.0;
    int bestI = -1;
    for (size_t i = 0; i < info.cards.size(); ++i) {
        if (!info.canTake[i] || !info.cards[i]) continue;
        double gain = 0;
        // The offer's type decides the cast, so the cards must be of the kind it names.
        if (info.type == AddCardType::Food)
            gain = Gain(static_cast<const FoodCardCfgObj&>(*info.cards[i]), 0);
        else
            gain = ItemGain(static_cast<const ItemCardCfgObj&>(*info.cards[i]), run, draws);
        if (gain > best) best = gain, bestI = static_cast<int>(i);
    }
    // Forces a fresh reading next time, as the run may have changed by then. items_ stays valid
    // for the test below.
    run_ = nullptr;
    if (info.refreshNum > 0 && Has(static_cast<int>(SpecialItemName::refreshContract))) {
        // A refresh pays the contract's food and shows three more.
        for (const ItemModelObj* im : run.itemCards())
            if (im->itemCfg() && im->itemCfg()->specialName == SpecialItemName::refreshContract &&
                best < im->itemCfg()->effNum)
                return OfferAction::RefreshIt();
    }
    // Reached when the contract does not pay more than the best card: take a card with a positive
    // gain, otherwise spend a refresh, and skip once none are left.
    if (bestI >= 0) return OfferAction::TakeAt(bestI);
    if (info.refreshNum > 0) return OfferAction::RefreshIt();
    return OfferAction::SkipIt();
}
