/*
 * Decides what a simulated player does with an offer of cards, and which statue or barrel it uses
 * by hand. The greedy player reads the deck into counts per id, estimates the food each offered
 * card adds per deal or per draw, and scales that by the draws left. Its estimates are kept
 * between offers and tied to a deck version, so the deck has to be read and the version raised
 * before a value or the mean is asked for. The random player looks at nothing but which cards may
 * be taken. The name lookup that builds the players sits here too.
 */
#include "rules/sim/SimPolicy.h"

#include <algorithm>
#include <cmath>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/sim/ExpertPolicy.h"

namespace {

// 24 is the sum over a 3 by 3 board when side-by-side cells count as neighbours: four corners with
// 2, four edges with 3 and the centre with 4.
constexpr double NEAR_AVG = 24.0 / 9.0;  // neighbours of an average board position
constexpr int ENDLESS_HORIZON = 15;      // draws looked ahead in endless play

const std::vector<int>& Targets(const FoodCardCfgObj& f) {
    return f.effTargetArr;
}
const std::vector<int>& Targets(const ItemCardCfgObj& f) {
    return f.effTargetArr;
}
int Kind(const FoodCardCfgObj& f) {
    return static_cast<int>(f.effEnumType);
}
// Whether FoodValue of the card looks at the deck (the kinds that call Share); the others depend
// on the tables only.
bool ReadsDeck(const FoodCardCfgObj& f) {
    // Keep this in step with the branches of FoodValue that call Share. KeepValue marks the other
    // kinds as fixed, so a deck-reading kind missing here would hold its first value after the
    // deck changed.
    const int k = Kind(f);
    return k == 1 || k == 2 || k == 6;
}

const FoodCardCfgObj* FoodById(int id) {
    return CfgMgr::Ins().FindFood(id);
}

}  // namespace

// ---- the deck as the player sees it ----

void GreedyPolicy::Deck::Read(const LevelModel& run) {
    // The cap bounds the table's memory, since the table grows to the largest id it meets.
    constexpr int MAX_TALLY_ID = 1 << 16;  // a deck holding a larger id is counted by search
    constexpr size_t TYPICAL_KINDS = 32;
    constexpr size_t TYPICAL_IDS = 64;
    const std::vector<FoodModelObj*>& cards = run.currOwnedCards();
    size = static_cast<int>(cards.size());
    hasEmpty = false;
    counts.clear();
    defs.clear();
    if (counts.capacity() == 0) {
        counts.reserve(TYPICAL_KINDS);
        defs.reserve(TYPICAL_KINDS);
    }
    // Cards are tallied in a table indexed by id (all zeros between reads); the first card of an
    // id gives it its place in `counts`.
    int* tally = tallyById.data();
    size_t limit = tallyById.size();
    bool tallied = true;
    for (const FoodModelObj* c : cards) {
        const FoodCardCfgObj* def = c->foodCfg();
        const int id = def ? def->Id : 0;
        const auto at = static_cast<size_t>(id);
        // A negative id turns into a huge size_t, so this one test catches both ids beyond the
        // table and ids below zero.
        if (at >= limit) {
            if (id < 0 || id >= MAX_TALLY_ID) {
                tallied = false;
                break;
            }
            // Grows to hold the id, but to 64 entries at least: id 70 in a table of 64 makes it
            // 71. The resize may move the storage, so the pointer and the limit are fetched again.
            tallyById.resize(std::max(at + 1, TYPICAL_IDS), 0);
            tally = tallyById.data();
            limit = tallyById.size();
        }
        if (tally[at]++ == 0) {
            counts.emplace_back(id, 0);
            // A card's definition is the table's entry for its id; a card without one is looked up.
            defs.push_back(def ? def : FoodById(id));
        }
    }
    // Runs after an early break as well: every entry touched so far has its id in `counts`, so
    // this puts the table back to all zeros for the next read.
    for (auto& [id, n] : counts) {
        n = tally[id];
        tally[id] = 0;
        if (id == TheUtils::EMPTY_CRD_ID) hasEmpty = true;
    }
    if (tallied) return;

    // The tally stopped partway, so its counts are thrown away and the whole deck is counted again
    // by linear search.
    counts.clear();
    defs.clear();
    for (const FoodModelObj* c : cards) {
        const int id = c->id();
        if (id == TheUtils::EMPTY_CRD_ID) hasEmpty = true;
        auto it =
            std::find_if(counts.begin(), counts.end(), [id](auto& p) { return p.first == id; });
        if (it != counts.end()) {
            ++it->second;
            continue;
        }
        counts.emplace_back(id, 1);
        defs.push_back(c->foodCfg() ? c->foodCfg() : FoodById(id));
    }
}

const FoodCardCfgObj* GreedyPolicy::Deck::Def(size_t i) const {
    const int id = counts[i].first;
    if (i < defs.size()) {
        const FoodCardCfgObj* d = defs[i];
        if (d && d->Id == id) return d;
    }
    return FoodById(id);
}

// The means survive a new Read, as they come from the tables and not from the deck. Being mutable,
// the list is written even through a const Deck, so one Deck must not be used by two threads at
// once.
double GreedyPolicy::Deck::GroupMeanOf(int groupId) const {
    for (auto [id, m] : groupMeans)
        if (id == groupId) return m;
    const double m = GroupMean(groupId);
    groupMeans.emplace_back(groupId, m);
    return m;
}

// The mean is weighted by cards. In a deck of 10 with three cards of 2 food and one of 4 among
// `ids`, hit is 4 and sum is 10, which gives a share of 0.4 and a food of 2.5.
void GreedyPolicy::Deck::Share(const std::vector<int>& ids, double& share, double& food) const {
    // Ids below 64 are tested against a bit set; any other id makes it a search.
    uint64_t mask = 0;
    bool masked = true;
    for (int t : ids) {
        if (t >= 0 && t < 64)
            mask |= uint64_t(1) << t;
        else
            masked = false;
    }
    int hit = 0, sum = 0;
    const std::pair<int, int>* const cs = counts.data();
    const size_t kinds = counts.size();
    for (size_t i = 0; i < kinds; ++i) {
        const int id = cs[i].first;
        if (masked) {
            // As unsigned, a negative id is far above 63 and is skipped before the shift, which
            // would be undefined for 64 or more.
            const auto bit = static_cast<unsigned>(id);
            if (bit >= 64 || !(mask >> bit & 1)) continue;
        } else if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            continue;
        }
        const int n = cs[i].second;
        hit += n;
        // A card without a definition still counts towards the share; it just brings no food to
        // the mean.
        if (const FoodCardCfgObj* f = Def(i)) sum += n * f->foodAdd;
    }
    share = size ? double(hit) / size : 0.0;
    food = hit ? double(sum) / hit : 0.0;
}

namespace {

// The mean of `value` over the deck's cards, empty ones counting as nothing.
template <class ValueFn>
double MeanOver(const GreedyPolicy::Deck& deck, ValueFn&& value) {
    double sum = 0;
    for (size_t i = 0; i < deck.counts.size(); ++i) {
        const auto [id, n] = deck.counts[i];
        if (id == TheUtils::EMPTY_CRD_ID) continue;
        if (const FoodCardCfgObj* f = deck.Def(i)) sum += n * value(*f);
    }
    // The divisor includes the empty cards: six cards worth 2 and three empty ones give 12 / 9,
    // about 1.33. A deck of no cards gives 0.
    return deck.size ? sum / deck.size : 0.0;
}

}  // namespace

double GreedyPolicy::DeckMean(const Deck& deck) {
    return MeanOver(deck, [&deck](const FoodCardCfgObj& f) { return FoodValue(f, deck); });
}

// Compares definition pointers position by position. A deck with the same cards in another order
// therefore counts as changed, which costs one more read but gives the same counts.
bool GreedyPolicy::DeckChanged(const LevelModel& run) {
    const std::vector<FoodModelObj*>& cards = run.currOwnedCards();
    const size_t n = cards.size();
    size_t i = 0;
    // Without deckRead, a first deck of no cards would match the empty list and pass as already
    // read.
    if (deckRead && seenCards.size() == n) {
        while (i < n && cards[i]->foodCfg() == seenCards[i]) ++i;
        if (i == n) return false;
    } else {
        if (seenCards.capacity() < n) seenCards.reserve(std::max<size_t>(n, 32));
        seenCards.resize(n);
    }
    // The cards before i are the same ones.
    for (; i < n; ++i) seenCards[i] = cards[i]->foodCfg();
    deckRead = true;
    return true;
}

inline double GreedyPolicy::Value(const FoodCardCfgObj& f) {
    const auto at = static_cast<size_t>(f.Id);
    // A negative id becomes a huge index here and goes on to KeepValue, which works it out without
    // storing it.
    if (at < valueById.size()) {
        const KeptValue& k = valueById[at];
        if (k.card == &f && (k.fixed || k.deckVersion == deckVersion)) return k.value;
    }
    return KeepValue(f);
}

double GreedyPolicy::KeepValue(const FoodCardCfgObj& f) {
    constexpr int MAX_KEPT_ID = 1 << 16;
    // Ids outside the kept range are worked out anew at each call, which bounds the size of
    // valueById.
    if (f.Id < 0 || f.Id >= MAX_KEPT_ID) return FoodValue(f, deck);
    const auto at = static_cast<size_t>(f.Id);
    if (at >= valueById.size()) valueById.resize(std::max<size_t>(at + 1, 64));
    KeptValue& k = valueById[at];
    k.card = &f;
    k.fixed = !ReadsDeck(f);
    k.deckVersion = deckVersion;
    k.value = FoodValue(f, deck);
    return k.value;
}

// Goes through Value, so working out the mean also fills the kept values of the deck's cards.
// ChooseOffer clears meanKept whenever it reads a new deck.
double GreedyPolicy::Mean() {
    if (!meanKept) {
        keptMean = MeanOver(deck, [this](const FoodCardCfgObj& f) { return Value(f); });
        meanKept = true;
    }
    return keptMean;
}

// ---- shared ----

ItemModelObj* SimPolicy::BeforeDraw(const LevelModel& run) {
    // Hands back the first statue without asking whether it can be used now; the caller has to
    // cope with a refusal.
    for (ItemModelObj* im : run.itemCards())
        if (im->itemCfg() && im->itemCfg()->itemEff == ItemEff::StatueLike) return im;
    return nullptr;
}

ItemModelObj* SimPolicy::BeforeMeal(const LevelModel& run) {
    // Barrels are kept while the stock already covers the need. The stock is read again at each
    // call, so a caller that repeats until null stops pouring once the need is met.
    if (run.currStockNum() >= run.currFoodNeed()) return nullptr;
    for (ItemModelObj* im : run.itemCards()) {
        const ItemCardCfgObj* c = im->itemCfg();
        if (c && c->specialName == SpecialItemName::brewingBarrel && im->totalCutFood() > 0)
            return im;
    }
    return nullptr;
}

// The seed matters to the random player alone; the other two are built without one.
std::unique_ptr<SimPolicy> SimPolicy::Make(const std::string& name, uint64_t seed) {
    if (name == "random") return std::make_unique<RandomPolicy>(seed);
    if (name == "greedy") return std::make_unique<GreedyPolicy>();
    if (name == "expert") return std::make_unique<ExpertPolicy>();
    return nullptr;
}

// ---- random ----

OfferAction RandomPolicy::ChooseOffer(const OfferInfo& info, const LevelModel&) {
    // Holds positions in the offer, not cards, so the number drawn maps straight to the index
    // TakeAt expects. The generator is left alone when nothing can be taken.
    std::vector<int> can;
    for (size_t i = 0; i < info.cards.size(); ++i)
        if (info.canTake[i]) can.push_back(static_cast<int>(i));
    if (can.empty()) return OfferAction::SkipIt();
    return OfferAction::TakeAt(can[rng.Range(0, static_cast<int>(can.size()))]);
}

// ---- greedy ----

double GreedyPolicy::GroupMean(int groupId) {
    const auto& groups = CfgMgr::Ins().randomGroups;
    auto it = groups.find(groupId);
    if (it == groups.end() || it->second.empty()) return 0.0;
    const auto& cells = it->second;
    double m = 0;
    // The first cell's type decides for the whole group. For All, results 1 and 4 average 2.5;
    // otherwise the weights are used as shares of one, so 1 at 0.75 and 4 at 0.25 give 1.75.
    if (cells.front().randomType == static_cast<int>(RandomType::All)) {
        for (const RandomCell& c : cells) m += c.randomRes;
        return m / cells.size();
    }
    for (const RandomCell& c : cells) m += c.randomRes * double(c.probility);
    return m;
}

int GreedyPolicy::DrawsLeft(const LevelModel& run) {
    if (run.endless || !run.lvlCfgObj()) return ENDLESS_HORIZON;
    const int last = run.lvlCfgObj()->passLvlNum;
    const int week = run.currWeekNum();
    int left = 0;
    for (int w = week; w <= last; ++w) {
        // A week allows one draw more than the week before, up to the cap. Were the start 4 and
        // the cap 6, week 1 of 3 with 2 draws made would leave 3 + 6 + 6 = 15.
        const int maxDraw = std::min(w + LevelModel::INITIAL_DRAW_NUM, TheUtils::MAX_DRAW_NUM);
        left += w == week ? std::max(0, maxDraw - run.currDrawNum()) : maxDraw;
    }
    // At least 1, so that offers are still told apart when no draw is left to count.
    return std::max(left, 1);
}

// Adds to the card's base food an estimate for its effect, chosen by the raw number of the effect
// kind. Neighbours count with their base food and not with their own FoodValue, which keeps cards
// that target each other from recursing.
double GreedyPolicy::FoodValue(const FoodCardCfgObj& card, const Deck& deck) {
    const FoodCardCfgObj* f = &card;
    double v = f->foodAdd;
    double share = 0, food = 0;
    const std::vector<int>& tg = Targets(*f);
    switch (Kind(*f)) {
        case 1:  // AddNear: a multiplier on matching neighbours
            deck.Share(tg, share, food);
            // With a share of 0.4, a mean food of 2.5 and effNum 1 this adds 24/9 * 0.4 * 2.5,
            // about 2.67.
            v += NEAR_AVG * share * f->effNum * food;
            break;
        case 2:  // ClearNearAddSelf: eats neighbours, grows for good
            deck.Share(tg, share, food);
            // Each matching neighbour expected counts as 2 food: a share of 0.25 adds 24/9 * 0.25
            // * 2, about 1.33.
            v += NEAR_AVG * share * 2.0;
            break;
        case 3:  // ClearSelfAddByProb
            v += 1.0;
            break;
        case 4:  // RndmAddFd
            if (!tg.empty()) v += deck.GroupMeanOf(tg[0]);
            break;
        case 5:  // CountClearAdd: turns into another card after effNum deals
            if (!tg.empty() && tg[0] > 0 && f->effNum > 0) {
                if (const FoodCardCfgObj* into = FoodById(tg[0]))
                    v += into->foodAdd / double(f->effNum);
            }
            break;
        case 6:  // ClearNearAdd: clears neighbours for a bonus
            deck.Share(tg, share, food);
            v += NEAR_AVG * share * 2.0;
            break;
        case 8:  // LampFood: once
            v += f->effNum / 3.0;
            break;
        case 10:  // LampDouble: once, doubles the neighbours
            v += NEAR_AVG * f->effNum * 1.5 / 3.0;
            break;
        case 11:  // MagicWand: a line of about two cards
            v += 2.0 * f->effNum * 1.5;
            break;
        case 12:  // BeClearAdd
        case 13:  // BeClearHouse
        case 7:   // LampRecover
        case 9:   // LampLucky
        case 14:  // LampStrawberry
            v += 1.0;
            break;
        default:
            break;
    }
    return v;
}

double GreedyPolicy::ItemValue(const ItemCardCfgObj& item, const Deck& deck, int draws) {
    const ItemCardCfgObj* it = &item;
    const std::vector<int>& tg = Targets(*it);
    // The special name goes first; the effect kind is looked at only for items with no special
    // name.
    switch (it->specialName) {
        case SpecialItemName::brewingBarrel:
            // Per draw the barrel counts as its first target less 1: a target of 3 over 10 draws
            // is worth 20. Without targets the value is negative, so the item is not picked.
            return tg.empty() ? -draws : draws * (tg[0] - 1.0);
        case SpecialItemName::pickle:
            return it->effNum * 0.5;
        case SpecialItemName::Nothing:
            break;
        default:
            return 0.2 * draws;  // a passive item: a small lift on some cards
    }
    switch (it->itemEff) {
        case ItemEff::AddFood:
            // tg[1] food every tg[0] draws: targets 3 and 2 over 15 draws give 10.
            if (tg.size() >= 2 && tg[0] > 0) return draws * double(tg[1]) / tg[0];
            return 0.0;
        case ItemEff::SameContract:
            return tg.size() >= 2 ? draws * 0.25 * tg[1] : 0.0;
        case ItemEff::StatueLike:
            // The floor of 1 keeps the statue worth something in a poor deck: effNum 2 with a mean
            // of 0.5 counts as 2 * 1 * 3 = 6.
            return it->effNum * std::max(1.0, DeckMean(deck)) * 3.0;
        default:
            return 0.0;
    }
}

OfferAction GreedyPolicy::ChooseOffer(const OfferInfo& info, const LevelModel& run) {
    const int draws = DrawsLeft(run);
    // The same cards make the same deck: what was worked out for it still holds.
    if (DeckChanged(run)) {
        deck.Read(run);
        ++deckVersion;
        meanKept = false;
    }
    // Starting from 0 with a strict comparison, a card must bring a real gain to be taken, and the
    // earlier of two equal cards wins.
    double best = 0.0;
    int bestI = -1;
    if (info.type == AddCardType::Food) {
        // Taking a card replaces an empty one while there is one; else it thins the deck.
        const double base = deck.hasEmpty ? 0.0 : Mean();
        // Expected deals of one card, at 9 cards a draw. With 15 draws and a deck of 14 (if that
        // is above the minimum), 135 / 15 gives 9, so a card worth 3 against a mean of 2 gains 9.
        const double seen = draws * 9.0 / (std::max(deck.size, LevelModel::FOOD_CRD_NUM) + 1);
        // The iterator moves on in the loop header, so a `continue` cannot put it out of step with
        // i. canTake must have an entry for each card.
        auto can = info.canTake.begin();
        for (size_t i = 0; i < info.cards.size(); ++i, ++can) {
            if (!*can || !info.cards[i]) continue;
            // A food offer holds food definitions only.
            const auto& f = static_cast<const FoodCardCfgObj&>(*info.cards[i]);
            const double gain = (Value(f) - base) * seen;
            if (gain > best) best = gain, bestI = static_cast<int>(i);
        }
    } else {
        auto can = info.canTake.begin();
        for (size_t i = 0; i < info.cards.size(); ++i, ++can) {
            if (!*can || !info.cards[i]) continue;
            const auto& it = static_cast<const ItemCardCfgObj&>(*info.cards[i]);
            const double gain = ItemValue(it, deck, draws);
            if (gain > best) best = gain, bestI = static_cast<int>(i);
        }
    }
    if (bestI >= 0) return OfferAction::TakeAt(bestI);
    if (info.refreshNum > 0) return OfferAction::RefreshIt();
    return OfferAction::SkipIt();
}
