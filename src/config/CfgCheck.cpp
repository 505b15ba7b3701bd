/*
 * Checks the loaded design tables against the rules the game counts on and returns what it finds
 * as a list of problems. CheckAssets loads the tables from a folder and hands them to CheckLoaded,
 * which runs one Checker through its passes; Integrity runs fewer passes and keeps just the
 * problems flagged as integrity. The passes share the Checker's problem list and lean on one
 * another: Pools, for instance, skips silently what Random or Levels has already reported. The
 * costly part is MostRaised, a knapsack over talent levels that talentBudget can switch off.
 */
#include "config/CfgCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>

#include "config/CfgMgr.h"
#include "config/ConstCfg.h"
#include "config/OfferOdds.h"
#include "config/TheUtils.h"
#include "foundation/SomeUtils.h"
#include "platform/Format.h"
#include "platform/JsonRows.h"

namespace {

struct Checker {
    // Checker is built as the aggregate {cfg, {}}, so cfg and out must stay the first two members,
    // in this order. The tables are held by reference and must outlive the Checker.
    const CfgMgr& cfg;
    std::vector<CfgProblem> out;
    // The rules that search every set of talents a player can buy (a knapsack each).
    bool talentBudget = true;

    // A design rule: the tables can be played, but not as meant.
    void Add(std::string table, int id, std::string field, std::string msg) {
        out.push_back({std::move(table), id, std::move(field), std::move(msg)});
    }
    // An integrity rule: without it a run cannot be played as the rules say.
    void AddI(std::string table, int id, std::string field, std::string msg) {
        // Add appends exactly one problem, so out.back() below is the one just made.
        Add(std::move(table), id, std::move(field), std::move(msg));
        out.back().integrity = true;
    }
    // A problem of a random group as a whole, or of one of its rows.
    void AddGroup(int group, int rowId, std::string field, std::string msg, bool integrity) {
        // A rowId of 0 stands for the group as a whole, and ToString then leaves the row out.
        Add("Random", rowId, std::move(field), std::move(msg));
        out.back().groupId = group;
        out.back().integrity = integrity;
    }
    // The starting cards are split once for each Checker; Levels checks that they have cells, and
    // Pools uses them as the pool before any level is passed.
    std::vector<int> initFoods = SomeUtils::SplitCfgToLst(ConstCfg::INIT_FOOD_CARDS);
    std::vector<int> initItems = SomeUtils::SplitCfgToLst(ConstCfg::INIT_ITEM_CARDS);

    bool IsFood(int id) const { return cfg.foodCardCfgObjs.contains(id); }
    bool IsItem(int id) const { return cfg.itemCardCfgObjs.contains(id); }
    // Gives a pointer into cfg's own map, or nullptr for an unknown id, so callers can test and
    // use the group in one step.
    const std::vector<RandomCell>* Group(int id) const {
        auto it = cfg.randomGroups.find(id);
        return it == cfg.randomGroups.end() ? nullptr : &it->second;
    }
    bool IsBoolGroup(int id) const {
        const auto* g = Group(id);
        // A missing group is not boolean; NeedGroup tests for existence first so that it can tell
        // the two cases apart.
        if (!g) return false;
        for (const RandomCell& c : *g)
            if (c.randomRes != 0 && c.randomRes != 1) return false;
        return true;
    }

    // A random group id that must exist; `boolean`: its results are 0 or 1.
    void NeedGroup(const char* table, int id, const char* field, int group, const char* what,
                   bool boolean) {
        // The two branches exclude each other, so a group yields at most one problem here: a
        // missing one breaks integrity, a wrong result is a design matter.
        if (!Group(group)) {
            AddI(table, id, field,
                 std::string(what) + ": random group " + std::to_string(group) + " does not exist");
        } else if (boolean && !IsBoolGroup(group)) {
            Add(table, id, field,
                std::string(what) + ": random group " + std::to_string(group) +
                    " must yield only 0 or 1");
        }
    }
    void NeedFoodIds(const char* table, int id, const char* field, const std::vector<int>& ids,
                     const char* what) {
        // An empty list merely makes the effect pointless and is a design problem, while an id
        // that names no food card breaks integrity.
        if (ids.empty()) Add(table, id, field, std::string(what) + ": no target card ids");
        for (int t : ids)
            if (!IsFood(t))
                AddI(table, id, field,
                     std::string(what) + ": " + std::to_string(t) + " is no food card");
    }
    bool NeedTargets(const char* table, int id, const std::vector<int>& arr, size_t n,
                     const char* what) {
        // Callers use the result as a guard: a[0] to a[n - 1] may be read only after true. Extra
        // targets are accepted.
        if (arr.size() >= n) return true;
        AddI(table, id, "effTarget",
             std::string(what) + " reads " + std::to_string(n) + " integer target(s), found " +
                 std::to_string(arr.size()));
        return false;
    }

    void Foods();
    void Items();
    void Tips(const char* table, const ICardCfg& c);
    void Random();
    void Levels();
    void Pools();
    void Icons(const std::optional<std::string>& iconsJson);
};

std::string EffName(int type) {
    // The cast accepts numbers without an enumerator as well; the caller in Foods passes only 10
    // and 11.
    return YUtils::EnumName(static_cast<EffectType>(type));
}

// Talents a player could plausibly hold: any set whose prices add up to at most what one card
// costs from level 0 to 10 (more than a year of every daily diamond ad).
long TalentBudget(const CfgMgr& cfg) {
    // With prices 10, 20 and 30 the budget is 60: enough for one card at level 3, or for two cards
    // at level 2 (30 each).
    long b = 0;
    for (int p : cfg.talentPrices) b += p;
    return b;
}

// The largest sum of the talented cells' raised values (each p + rate × (target − p)) over every
// set of talent levels whose prices add up to at most `budget`; with `leaveOne`, only the sets
// that leave at least one card without a talent. `levels` (when given) gets each card's level in
// a set that reaches it. A knapsack over the cards' levels in units of the prices' common divisor.
double MostRaised(const std::vector<std::pair<float, float>>& cards, const CfgMgr& cfg, long budget,
                  bool leaveOne, std::vector<int>* levels = nullptr) {
    const auto& prices = cfg.talentPrices;
    const auto& rates = cfg.talentRate;
    // A level needs both a price and a rate, and at most 15 fit because pick keeps the level in
    // the low four bits of a byte.
    const int top = static_cast<int>(std::min({prices.size(), rates.size(), size_t{15}}));
    long unit = 0;
    // Starting from 0 works because gcd(0, x) is x. Prices of 100, 150 and 250 give a unit of 50.
    // Negative prices count as 0 here and in cost, so that cost never falls from one level to the
    // next.
    for (int i = 0; i < top; ++i) unit = std::gcd(unit, static_cast<long>(std::max(prices[i], 0)));
    // If all prices are 0, or there are no levels, the unit would stay 0 and the divisions below
    // would divide by zero.
    if (unit == 0) unit = 1;
    // The arrays below have n + 1 columns, one for each cost from 0 to n units. A budget of 500
    // with a unit of 50 gives n = 10.
    const size_t n = static_cast<size_t>(std::max(budget, 0L) / unit);
    std::vector<size_t> cost{0};  // cost[L]: from level 0 to L, in units
    // With prices 100, 150 and 250 and a unit of 50, cost becomes {0, 2, 5, 10}.
    for (int i = 0; i < top; ++i) cost.push_back(cost.back() + std::max(prices[i], 0) / unit);
    // Marks a state that no choice of levels reaches. It is compared with ==, which works because
    // it is only ever stored and copied, never computed with.
    constexpr double NONE = -1e30;
    // best[f][c]: the most raised at cost c; f: some card is left without a talent.
    std::vector<std::vector<double>> best(2, std::vector<double>(n + 1, NONE));
    // pick[k][f][c]: card k's level and the flag before it in the set behind best[f][c].
    std::vector<std::vector<std::vector<unsigned char>>> pick(
        levels ? cards.size() : 0,
        std::vector<std::vector<unsigned char>>(2, std::vector<unsigned char>(n + 1)));
    // Before the first card the single reachable state is: nothing raised, nothing spent, no card
    // left out.
    best[0][0] = 0;
    for (size_t k = 0; k < cards.size(); ++k) {
        const double p = cards[k].first, t = cards[k].second;
        // Each card reads best and writes to a fresh next, so it is given exactly one level.
        // Updating best in place would let the same card be bought twice.
        std::vector<std::vector<double>> next(2, std::vector<double>(n + 1, NONE));
        for (int f = 0; f < 2; ++f)
            for (size_t c = 0; c <= n; ++c) {
                if (best[f][c] == NONE) continue;
                // The card stays at level 0: the cost and the sum don't change, but the state
                // moves to flag 1 because a card is now without a talent.
                if (best[f][c] > next[1][c]) {
                    next[1][c] = best[f][c];
                    if (levels) pick[k][1][c] = static_cast<unsigned char>(f << 4);
                }
                // Since cost never falls, the first level that no longer fits ends the loop; the
                // higher ones would not fit either.
                for (int l = 1; l <= top && c + cost[l] <= n; ++l) {
                    // With p = 0.1, a target t = 0.3 and a rate of 0.5, the cell is raised to 0.1
                    // + 0.5 × 0.2 = 0.2, and that whole value joins the sum.
                    const double v = best[f][c] + p + rates[l - 1] * (t - p);
                    if (v > next[f][c + cost[l]]) {
                        next[f][c + cost[l]] = v;
                        // Level 3 reached from flag 1 is stored as 1 << 4 | 3 = 19; reading it
                        // back, 19 & 15 gives 3 and 19 >> 4 gives 1.
                        if (levels)
                            pick[k][f][c + cost[l]] = static_cast<unsigned char>(f << 4 | l);
                    }
                }
            }
        best = std::move(next);
    }
    // The best state may lie at any cost up to n, since the budget need not be spent. With
    // leaveOne the search starts at flag 1 and so skips the sets that give each card a talent.
    int bf = -1;
    size_t bc = 0;
    for (int f = leaveOne ? 1 : 0; f < 2; ++f)
        for (size_t c = 0; c <= n; ++c)
            if (best[f][c] != NONE && (bf < 0 || best[f][c] > best[bf][bc])) bf = f, bc = c;
    // Reached only when leaveOne is set and there are no cards, as flag 1 needs one card at level
    // 0. levels is then left untouched.
    if (bf < 0) return 0;
    // Walks back from the last card to the first. Each entry gives the card's level, and taking
    // off its cost and restoring the earlier flag leads to the state the previous card had left.
    if (levels) {
        levels->assign(cards.size(), 0);
        int f = bf;
        size_t c = bc;
        for (size_t k = cards.size(); k-- > 0;) {
            const unsigned char e = pick[k][f][c];
            (*levels)[k] = e & 15;
            c -= cost[e & 15];
            f = e >> 4;
        }
    }
    return best[bf][bc];
}

void Checker::Tips(const char* table, const ICardCfg& c) {
    // The text is a list of pieces parted by '|'. A piece that starts with '[' names an icon and
    // is looked up; other text passes unchecked.
    const std::string& ct = c.colorTipCfg();
    if (ct == "0") return;
    size_t start = 0;
    // The test is <= so that a trailing bar still yields its last, empty piece: "[a]|" gives "[a]"
    // and "". An empty colorTip likewise gives one empty piece.
    while (start <= ct.size()) {
        size_t bar = ct.find('|', start);
        std::string piece = ct.substr(start, bar == std::string::npos ? bar : bar - start);
        if (!piece.empty() && piece[0] == '[') {
            size_t close = piece.find(']');
            // The second argument is a length: in "[ab]" the bracket is at 3, so 2 characters are
            // taken. Without a closing bracket the rest of the piece is taken, and the name is
            // still looked up.
            std::string name = piece.substr(1, close == std::string::npos ? close : close - 1);
            if (close == std::string::npos)
                Add(table, c.idCfg(), "colorTip", "\"" + piece + "\" has no closing ]");
            bool known = name == TheUtils::FOOD_ICO_NAME;
            for (const ICardCfg* other : cfg.allCards)
                known = known || other->iconNameCfg() == name;
            if (!known) Add(table, c.idCfg(), "colorTip", "[" + name + "] is no card's icon name");
        } else if (piece.empty()) {
            Add(table, c.idCfg(), "colorTip", "empty piece");
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

void Checker::Foods() {
    const char* T = "FoodCard";
    if (!IsFood(TheUtils::EMPTY_CRD_ID))
        AddI(T, TheUtils::EMPTY_CRD_ID, "Id", "the empty card 1 is missing");
    for (int id : TheUtils::START_FOODS)
        if (!IsFood(id)) AddI(T, id, "Id", "card of the starting deck is missing");
    for (const auto& [id, c] : cfg.foodCardCfgObjs) {
        Tips(T, c);
        if (c.starNum < 0) Add(T, id, "starNum", "negative");
        // Written as a negated range so that NaN, which fails each comparison, is reported too.
        // The same form is used for the other float rules.
        if (!(c.talProbility >= 0 && c.talProbility < 1))
            Add(T, id, "talProbility", "must be in [0, 1)");
        // The empty card must pass the general rules above, but its effect columns are not looked
        // at.
        if (id == TheUtils::EMPTY_CRD_ID) continue;
        const auto& a = c.effTargetArr;
        // Switches on the row's raw number, so that a number without an enumerator arrives at
        // default and is reported.
        switch (c.effectType) {
            case 0:
                break;
            case 1:  // AddNear
                NeedFoodIds(T, id, "effTarget", a, "AddNear");
                if (c.effNum < 1) Add(T, id, "effNum", "AddNear needs a multiplier of 1 or more");
                break;
            case 2:  // ClearNearAddSelf
                NeedFoodIds(T, id, "effTarget", a, "ClearNearAddSelf");
                break;
            case 3:  // ClearSelfAddByProb
                // What effNum means depends on the effect: here it is the id of a random group,
                // for AddNear a multiplier, for LampStrawberry an item card's id.
                NeedGroup(T, id, "effNum", c.effNum, "ClearSelfAddByProb", true);
                NeedFoodIds(T, id, "effTarget", a, "ClearSelfAddByProb");
                break;
            case 4:  // RndmAddFd
                if (NeedTargets(T, id, a, 2, "RndmAddFd")) {
                    // Both targets are group ids, the second for the case with dried leaves. Their
                    // results may be any number, hence false.
                    NeedGroup(T, id, "effTarget", a[0], "RndmAddFd", false);
                    NeedGroup(T, id, "effTarget", a[1], "RndmAddFd with dried leaves", false);
                }
                break;
            case 5:  // CountClearAdd
                // A first target of 0 or less is accepted without naming a card. NeedTargets has
                // to come first, as it makes reading a[0] valid.
                if (NeedTargets(T, id, a, 1, "CountClearAdd") && a[0] > 0 && !IsFood(a[0]))
                    AddI(T, id, "effTarget",
                         "CountClearAdd: " + std::to_string(a[0]) + " is no food card");
                if (c.effNum < 1) Add(T, id, "effNum", "CountClearAdd needs a count of 1 or more");
                break;
            case 6:  // ClearNearAdd
                NeedFoodIds(T, id, "effTarget", a, "ClearNearAdd");
                break;
            case 7:
            case 8:
                break;
            case 9:  // LampLucky
                NeedGroup(T, id, "effNum", c.effNum, "LampLucky", false);
                // NeedGroup has already reported a missing group, so this only looks into one that
                // exists. Each cell's result must be a food card.
                if (const auto* g = Group(c.effNum))
                    for (const RandomCell& cell : *g)
                        if (!IsFood(cell.randomRes))
                            AddI(T, id, "effNum",
                                 "LampLucky: random group " + std::to_string(c.effNum) +
                                     " yields " + std::to_string(cell.randomRes) +
                                     ", no food card");
                break;
            case 10:
            case 11:
                if (c.effNum < 1)
                    Add(T, id, "effNum",
                        EffName(c.effectType) + " needs a multiplier of 1 or more");
                break;
            case 12:  // BeClearAdd
                if (NeedTargets(T, id, a, 1, "BeClearAdd") && !IsFood(a[0]))
                    AddI(T, id, "effTarget",
                         "BeClearAdd: " + std::to_string(a[0]) + " is no food card");
                if (c.effNum < 1) Add(T, id, "effNum", "BeClearAdd needs a count of 1 or more");
                break;
            case 13:  // BeClearHouse
                if (NeedTargets(T, id, a, 2, "BeClearHouse")) {
                    if (!IsFood(a[0]))
                        AddI(T, id, "effTarget",
                             "BeClearHouse: " + std::to_string(a[0]) + " is no food card");
                    if (a[1] < 1)
                        Add(T, id, "effTarget",
                            "BeClearHouse: the lock pick's count must be 1 or more");
                }
                // An effNum of 0 or less is accepted as having no chance group; a positive one
                // must exist and yield 0 or 1.
                if (c.effNum > 0) NeedGroup(T, id, "effNum", c.effNum, "BeClearHouse", true);
                break;
            case 14:  // LampStrawberry
                if (!IsItem(c.effNum))
                    AddI(T, id, "effNum",
                         "LampStrawberry: " + std::to_string(c.effNum) + " is no item card");
                break;
            default:
                AddI(T, id, "effectType", "unknown effect kind " + std::to_string(c.effectType));
        }
        // Tied to the special name and not to the effect kind, so it applies on top of whatever
        // the switch above found.
        if (c.specialName == FoodSpName::clover) {
            if (c.effTargetStrArr.empty()) {
                AddI(T, id, "effTarget", "the clover needs a decimal factor such as 0.5");
            } else {
                // ParseDouble may throw on bad text. Catching it here turns that into one problem
                // for this card and lets the loop go on with the next.
                try {
                    double f = SomeUtils::ParseDouble(c.effTargetStrArr[0]);
                    if (!(f >= 0)) Add(T, id, "effTarget", "the clover factor is negative");
                } catch (const std::exception& e) {
                    AddI(T, id, "effTarget",
                         std::string("the clover factor is no number: ") + e.what());
                }
            }
        }
    }
}

void Checker::Items() {
    const char* T = "ItemCard";
    for (const auto& [id, c] : cfg.itemCardCfgObjs) {
        Tips(T, c);
        if (c.starNum < 0) Add(T, id, "starNum", "negative");
        if (!(c.talProbility >= 0 && c.talProbility < 1))
            Add(T, id, "talProbility", "must be in [0, 1)");
        const auto& a = c.effTargetArr;
        switch (c.effectType) {
            case 0:
                break;
            case 1:  // AddFood
                // When there are too few targets NeedTargets reports it and the && stops, so a[0]
                // is not read from a short list.
                if (NeedTargets(T, id, a, 2, "AddFood") && a[0] < 1)
                    Add(T, id, "effTarget", "AddFood: the draw count must be 1 or more");
                break;
            case 2:  // StatueLike
                if (c.effNum < 1)
                    Add(T, id, "effNum", "StatueLike: the number of picks must be 1 or more");
                break;
            case 3:  // SameContract
                if (NeedTargets(T, id, a, 2, "SameContract") && a[0] < 1)
                    Add(T, id, "effTarget", "SameContract: the card count must be 1 or more");
                break;
            default:
                AddI(T, id, "effectType",
                     "unknown item effect kind " + std::to_string(c.effectType));
        }
        // A second switch, because an item's special name and its effect kind are separate: one
        // card can be checked by both.
        switch (c.specialName) {
            case SpecialItemName::pickle:
                if (NeedTargets(T, id, a, 1, "the pickle")) {
                    std::string why;
                    if (!CfgCheck::PickleStepOk(a[0], &why))
                        Add(T, id, "effTarget", "the pickle's step " + why);
                }
                break;
            case SpecialItemName::brewingBarrel:
                NeedTargets(T, id, a, 1, "the brewing barrel");
                break;
            case SpecialItemName::lockPick:
                // Unlike BeClearHouse, the lock pick can't do without its group, so 0 is an error
                // here. It gets its own message because "group 0 does not exist" would mislead.
                if (c.effNum <= 0)
                    AddI(T, id, "effNum", "the lock pick needs a random group of 0/1 chances");
                else
                    NeedGroup(T, id, "effNum", c.effNum, "the lock pick", true);
                break;
            default:
                break;
        }
    }
}

void Checker::Random() {
    for (const auto& [gid, cells] : cfg.randomGroups) {
        // The first row decides the type of the whole group. front() requires that a group in the
        // map has at least one cell.
        const int type = cells.front().randomType;
        if (type != 1 && type != 2)
            AddGroup(gid, 0, "randomType",
                     "the group's first row has type " + std::to_string(type) + " (1 or 2)", true);
        for (const RandomCell& c : cells)
            if (!(c.probility >= 0)) AddGroup(gid, c.Id, "probility", "negative", true);
        // Weighted draws stop at the first cell whose running sum (32-bit, as the draw adds)
        // passes a number of at most 1: the cells after a sum above 1 are never drawn.
        const bool weighted =
            type == 2 || gid == TheUtils::ALL_FOOD_RND_ID || gid == TheUtils::ALL_ITEM_RND_ID;
        // The two offer groups count as weighted whatever their type says. Other groups of type 1
        // have no sum to check.
        if (!weighted) continue;
        // Kept as a float on purpose: a double could land on the other side of 1 than the draw's
        // own sum does.
        float sum = 0;
        bool reported = false;
        for (const RandomCell& c : cells) {
            // Tested before c is added, so sum covers the cells before it. With 0.6, 0.5 and 0.2
            // the second cell can still be drawn (0.6 before it), while the third is reported (1.1
            // before it).
            if (sum > 1.0f && !reported) {  // the first such cell; the later ones follow it
                reported = true;
                AddGroup(gid, c.Id, "probility",
                         "never drawn: the cells before it add up to " + tv::NumToStr(sum) +
                             ", more than 1",
                         true);
            }
            sum += c.probility;
        }
        // The small tolerance lets rounding pass, such as ten cells of 0.1. A sum that exceeds 1
        // only through its last cell, like 0.6 and 0.5, shows up here and not above.
        if (sum > 1.0f + 1e-6f)
            AddGroup(gid, 0, "probility",
                     "the chances add up to " + tv::NumToStr(sum) + ", more than 1", false);
    }
    const long budget = TalentBudget(cfg);
    // Holds the rules that both offer groups must meet; `food` selects the table that the cells'
    // results point into.
    auto offerGroup = [&](int gid, bool food) {
        const auto* g = Group(gid);
        if (!g) {
            AddGroup(gid, 0, "randomId",
                     std::string("the ") + (food ? "food" : "item") + " offer group is missing",
                     true);
            return;
        }
        if (g->size() < 3)
            AddGroup(gid, 0, "randomId", "drawn three at a time: needs at least 3 cells", true);
        std::set<int> seen;
        std::vector<std::pair<float, float>> cards;  // (cell, talent target)
        for (const RandomCell& c : *g) {
            if (c.probility >= 1.0f)
                AddGroup(gid, c.Id, "probility", "probability 1 in a group drawn three at a time",
                         true);
            // For food the empty card is refused as well: it exists in the table but must not be
            // offered.
            if (food ? !IsFood(c.randomRes) || c.randomRes == TheUtils::EMPTY_CRD_ID
                     : !IsItem(c.randomRes))
                AddGroup(gid, c.Id, "randomRes",
                         std::to_string(c.randomRes) + " is no " +
                             (food ? "offerable food" : "item") + " card",
                         true);
            if (!seen.insert(c.randomRes).second)
                AddGroup(gid, c.Id, "randomRes",
                         "card " + std::to_string(c.randomRes) + " has two cells", false);
            // Guards the at() calls below, which throw for an id that has no card.
            const bool known = food ? IsFood(c.randomRes) : IsItem(c.randomRes);
            if (known) {
                const float tal = food ? cfg.foodCardCfgObjs.at(c.randomRes).talProbility
                                       : cfg.itemCardCfgObjs.at(c.randomRes).talProbility;
                // A talent moves the cell from its own value towards talProbility, so a target
                // below the cell would lower the chance. A cell of 0.05 with a target of 0.03
                // falls to 0.04 at a rate of 0.5.
                if (tal < c.probility)
                    Add(food ? "FoodCard" : "ItemCard", c.randomRes, "talProbility",
                        "below the card's offer cell " + tv::NumToStr(c.probility) +
                            ": a talent would make it rarer");
                cards.emplace_back(c.probility, tal);
            }
        }
        // At a talented sum of 1 or more every card without a talent drops out of the offers.
        const double most = talentBudget ? MostRaised(cards, cfg, budget, true) : 0.0;
        // With the talent search switched off, most is 0 and this rule passes.
        if (!(most < 1.0))
            Add(food ? "FoodCard" : "ItemCard", 0, "talProbility",
                "talents costing " + std::to_string(budget) +
                    " diamonds in all can raise the talented cards of group " +
                    std::to_string(gid) + " to " + tv::NumToStr(static_cast<float>(most)) +
                    " (must stay below 1, or the cards without a talent are never offered)");
        // Every card can get a talent, and a talent needs its card's cell.
        if (food) {
            for (const auto& [id, c] : cfg.foodCardCfgObjs)
                if (id != TheUtils::EMPTY_CRD_ID && !seen.count(id))
                    AddI("FoodCard", id, "Id",
                         "no cell in random group " + std::to_string(gid) +
                             " (offers and talents read it)");
        } else {
            for (const auto& [id, c] : cfg.itemCardCfgObjs)
                if (!seen.count(id))
                    AddI("ItemCard", id, "Id",
                         "no cell in random group " + std::to_string(gid) +
                             " (offers and talents read it)");
        }
    };
    offerGroup(TheUtils::ALL_FOOD_RND_ID, true);
    offerGroup(TheUtils::ALL_ITEM_RND_ID, false);
}

void Checker::Levels() {
    const char* T = "Level";
    if (cfg.lvlCfgObjs.empty()) AddI(T, 0, "Id", "no levels");
    // The id that should come next. It is reset from the id actually seen, so one gap gives one
    // problem: for 1, 2, 4, 5 only 4 is reported.
    int expect = 1;
    bool noFoodSeen = false;
    // A missing group counts as not holding the card, so each unlocked or starting card is then
    // reported too.
    auto inGroup = [&](int gid, int id) {
        const auto* g = Group(gid);
        if (!g) return false;
        for (const RandomCell& c : *g)
            if (c.randomRes == id) return true;
        return false;
    };
    for (const auto& [id, l] : cfg.lvlCfgObjs) {
        if (id != expect)
            AddI(
                T, id, "Id",
                "level ids must run 1, 2, 3 ... in file order; expected " + std::to_string(expect));
        expect = id + 1;
        if (l.passLvlNum < 1) AddI(T, id, "passLvlNum", "must be 1 or more");
        // Only too few weeks are an error; entries beyond passLvlNum are accepted.
        if (static_cast<int>(l.addPeopleArr.size()) < l.passLvlNum)
            AddI(T, id, "addPeopleRule",
                 "has " + std::to_string(l.addPeopleArr.size()) + " weeks, passLvlNum is " +
                     std::to_string(l.passLvlNum));
        for (int n : l.addPeopleArr)
            if (n < 0) Add(T, id, "addPeopleRule", "negative number of people");
        for (int f : l.foodIdArr)
            if (!inGroup(TheUtils::ALL_FOOD_RND_ID, f))
                AddI(T, id, "addFoodIds", std::to_string(f) + " is no card of random group 16");
        for (int i : l.itemIdArr)
            if (!inGroup(TheUtils::ALL_ITEM_RND_ID, i))
                AddI(T, id, "addItemIds", std::to_string(i) + " is no card of random group 17");
        // Tested before the flag is set, so the level that first unlocks nothing isn't blamed
        // itself. If three levels unlock 2, 0 and 1 food cards, the third is reported.
        if (noFoodSeen && !l.foodIdArr.empty())
            Add(T, id, "addFoodIds", "unlocks food cards after a level that unlocks none");
        if (l.foodIdArr.empty()) noFoodSeen = true;
    }
    // The starting cards come from constants and not from a table row, so they are reported under
    // ConstCfg with id 0.
    for (int f : initFoods)
        if (!inGroup(TheUtils::ALL_FOOD_RND_ID, f))
            AddI("ConstCfg", 0, "INIT_FOOD_CARDS",
                 std::to_string(f) + " is no card of random group 16");
    for (int i : initItems)
        if (!inGroup(TheUtils::ALL_ITEM_RND_ID, i))
            AddI("ConstCfg", 0, "INIT_ITEM_CARDS",
                 std::to_string(i) + " is no card of random group 17");
}

void Checker::Pools() {
    const auto* fg = Group(TheUtils::ALL_FOOD_RND_ID);
    const auto* ig = Group(TheUtils::ALL_ITEM_RND_ID);
    // Random has already reported a missing offer group, and without both there is no pool to
    // weigh.
    if (!fg || !ig) return;
    // Ends up as the largest factor of the clover cards. Text that can't be parsed is skipped here
    // because Foods reports it.
    float cloverFactor = 0;
    for (const auto& [id, c] : cfg.foodCardCfgObjs)
        if (c.specialName == FoodSpName::clover && !c.effTargetStrArr.empty()) {
            try {
                cloverFactor = std::max(
                    cloverFactor, static_cast<float>(SomeUtils::ParseDouble(c.effTargetStrArr[0])));
            } catch (const std::exception&) {
            }
        }
    // The worst case is a clover on each place of the board: a factor of 0.5 gives 1 + BOARD_SIZE
    // / 2.
    const float multi = 1.0f + static_cast<float>(CfgCheck::BOARD_SIZE) * cloverFactor;
    const long budget = TalentBudget(cfg);

    auto cellOf = [](const std::vector<RandomCell>& g, int id) -> const RandomCell* {
        for (const RandomCell& c : g)
            if (c.randomRes == id) return &c;
        return nullptr;
    };
    // An unknown id counts as 0 stars, so it is never taken as rare; at() alone would throw.
    auto starOf = [&](bool food, int id) {
        if (food) return cfg.foodCardCfgObjs.contains(id) ? cfg.foodCardCfgObjs.at(id).starNum : 0;
        return cfg.itemCardCfgObjs.contains(id) ? cfg.itemCardCfgObjs.at(id).starNum : 0;
    };
    auto talOf = [&](bool food, int id) {
        if (food)
            return cfg.foodCardCfgObjs.contains(id) ? cfg.foodCardCfgObjs.at(id).talProbility
                                                    : 0.0f;
        return cfg.itemCardCfgObjs.contains(id) ? cfg.itemCardCfgObjs.at(id).talProbility : 0.0f;
    };
    // The pool's share of rare cards under the clover's worst case, weighed as the offers weigh
    // it: optionally with the talents on its rare cards that a player could plausibly hold.
    auto rareShare = [&](const std::vector<int>& ids, const std::vector<RandomCell>& g, bool food,
                         bool talents) {
        // Built afresh for each call, so the talents counted into it reach neither the group
        // itself nor the next call.
        OfferOdds::CellsById dic;
        for (const RandomCell& c : g) dic.insert_or_assign(c.randomRes, c);
        if (talents) {
            // The rare cards' talents that raise them most within the budget.
            std::vector<int> rare;
            // Runs parallel to rare: cards[k] and later levels[k] belong to rare[k], so both must
            // be filled together. An id that occurs twice in the pool is entered once.
            std::vector<std::pair<float, float>> cards;
            for (int id : ids)
                if (starOf(food, id) >= 2 && dic.contains(id) &&
                    std::find(rare.begin(), rare.end(), id) == rare.end()) {
                    rare.push_back(id);
                    // Valued by what the talent adds, (0, t − p): the cells stay as they are.
                    cards.emplace_back(0.0f, talOf(food, id) - dic.at(id).probility);
                }
            std::vector<int> levels;
            // With leaveOne false there is a result even for no cards, so levels has one entry for
            // each rare card. Here the aim is the set of levels, and the returned sum is not
            // needed.
            MostRaised(cards, cfg, budget, false, &levels);
            OfferOdds::Talents raised;
            // Only bought talents are passed on; a card at level 0 keeps its plain cell.
            for (size_t k = 0; k < rare.size(); ++k)
                if (levels[k] > 0) raised.emplace_back(rare[k], levels[k]);
            OfferOdds::CountTalent(
                dic, raised, [&](int id) { return talOf(food, id); }, cfg.talentRate);
        }
        std::vector<RandomCell> pool;
        OfferOdds::PoolCells(ids, dic, pool);
        return OfferOdds::LiftRare(pool, multi, [&](int id) { return starOf(food, id); });
    };
    auto checkPool = [&](const char* table, int passed, const std::vector<int>& ids,
                         const std::vector<RandomCell>& g, bool food) {
        float sum = 0;
        int positive = 0;
        for (int id : ids) {
            const RandomCell* c = cellOf(g, id);
            if (!c) return;  // reported by Levels()
            sum += c->probility;
            positive += c->probility > 0 ? 1 : 0;
        }
        const std::string when = "with " + std::to_string(passed) + " level(s) passed";
        // An offer shows three cards, so three of them need a positive chance. Without that the
        // share below has no meaning, and the pool is left at this one problem.
        if (positive < 3 || !(sum > 0)) {
            Add(table, 0, "probility",
                "the offer pool " + when + " has " + std::to_string(positive) +
                    " card(s) of positive probability (3 needed)");
            return;
        }
        const float plain = rareShare(ids, g, food, false);
        // Without the talent search raised equals plain, so the rule below still covers the
        // clovers on their own.
        const float raised = talentBudget ? rareShare(ids, g, food, true) : plain;
        if (!(plain < 1.0f) || !(raised < 1.0f))
            Add(table, 0, "starNum",
                "the rare cards of the offer pool " + when + " reach " +
                    tv::NumToStr(std::max(plain, raised)) + " with " +
                    std::to_string(CfgCheck::BOARD_SIZE) +
                    " clovers on the board (with talents costing " + std::to_string(budget) +
                    " diamonds on them: " + tv::NumToStr(raised) + "; must stay below 1)");
    };
    auto allOf = [](const std::vector<RandomCell>& g) {
        std::vector<int> ids;
        for (const RandomCell& c : g) ids.push_back(c.randomRes);
        return ids;
    };
    const int levels = static_cast<int>(cfg.lvlCfgObjs.size());
    // Begins at 0 passed levels, where the pool is just the starting cards, and goes through each
    // stage up to the last level, since a small early pool can fail where a later one holds.
    for (int passed = 0; passed <= levels; ++passed) {
        // Stops at a gap in the level ids, which Levels has reported.
        if (passed > 0 && !cfg.lvlCfgObjs.contains(passed)) break;
        const bool all = OfferOdds::AllUnlocked(cfg, passed);
        checkPool("FoodCard", passed,
                  all ? allOf(*fg) : OfferOdds::Unlocked(cfg, initFoods, passed, true), *fg, true);
        checkPool("ItemCard", passed,
                  all ? allOf(*ig) : OfferOdds::Unlocked(cfg, initItems, passed, false), *ig,
                  false);
        // Once all is unlocked the pool is the whole group, so there is nothing further to check
        // at higher counts.
        if (all) break;
    }
}

void Checker::Icons(const std::optional<std::string>& iconsJson) {
    // A missing file, broken JSON and a value that is no object each end the pass with one
    // problem; otherwise each card would be reported for the same cause.
    if (!iconsJson) {
        Add("icons", 0, "Img/ico/icons.json", "missing");
        return;
    }
    nlohmann::ordered_json j;
    try {
        j = tv::ParseJson(*iconsJson, "Img/ico/icons.json");
    } catch (const std::exception& e) {
        Add("icons", 0, "Img/ico/icons.json", e.what());
        return;
    }
    if (!j.is_object()) {
        Add("icons", 0, "Img/ico/icons.json", "expected an object of icon name to emoji");
        return;
    }
    auto need = [&](const char* table, int id, const std::string& name) {
        auto it = j.find(name);
        // The order matters: end() must be ruled out before the iterator is read, and the type
        // before the text is fetched.
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
            Add(table, id, "icoName", "\"" + name + "\" has no emoji in Img/ico/icons.json");
    };
    need("icons", 0, TheUtils::FOOD_ICO_NAME);
    for (const auto& [id, c] : cfg.foodCardCfgObjs) need("FoodCard", id, c.icoName);
    for (const auto& [id, c] : cfg.itemCardCfgObjs) need("ItemCard", id, c.icoName);
}

}  // namespace

std::string CfgProblem::ToString() const {
    // Parts that are 0 or empty are left out. Group 16, row 5 and field probility give "Random
    // group 16 row Id 5 probility: negative".
    std::string s = table;
    if (groupId != 0) s += " group " + std::to_string(groupId);
    if (rowId != 0) s += " row Id " + std::to_string(rowId);
    if (!field.empty()) s += " " + field;
    return s + ": " + message;
}

std::string CfgCheckResult::OkLine() const {
    return "ok: " + std::to_string(foodCards) + " food cards, " + std::to_string(itemCards) +
           " item cards, " + std::to_string(levels) + " levels, " + std::to_string(randomGroups) +
           " random groups";
}

std::vector<CfgProblem> CfgCheck::CheckLoaded(const CfgMgr& cfg,
                                              const std::optional<std::string>& iconsJson,
                                              bool talentBudget) {
    Checker c{cfg, {}};
    c.talentBudget = talentBudget;
    // The order of the passes is the order in which the problems are listed.
    c.Random();
    c.Foods();
    c.Items();
    c.Levels();
    c.Pools();
    c.Icons(iconsJson);
    // c.out is a member, so a plain return would copy the list; the move hands it over.
    return std::move(c.out);
}

std::vector<CfgProblem> CfgCheck::Integrity(const CfgMgr& cfg) {
    Checker c{cfg, {}};
    c.talentBudget = false;  // design rules, dropped here anyway
    // Pools and Icons are left out because they add design problems only, which the filter below
    // would drop. If either starts to call AddI, it has to be run here as well.
    c.Random();
    c.Foods();
    c.Items();
    c.Levels();
    std::vector<CfgProblem> out;
    for (CfgProblem& p : c.out)
        if (p.integrity) out.push_back(std::move(p));
    return out;
}

std::string CfgCheck::Describe(const std::vector<CfgProblem>& problems) {
    std::string s =
        "the design tables break " + std::to_string(problems.size()) + " rule(s) a run relies on:";
    for (const CfgProblem& p : problems) s += "\n  " + p.ToString();
    return s;
}

CfgCheckResult CfgCheck::CheckAssets(const std::filesystem::path& assetsRoot, bool talentBudget) {
    // The assets root and the table manager are shared by the whole program, so the old root is
    // kept and put back at the end.
    const std::filesystem::path oldRoot = CfgMgrParent::currentAssetsRoot();
    CfgMgrParent::assetsRoot(assetsRoot);
    CfgCheckResult r;
    try {
        // Done before Mine() so that tables loaded earlier from another root are not the ones
        // checked.
        CfgMgr::Dispose();
        CfgMgr& cfg = CfgMgr::Mine();
        cfg.Init(false);  // every rule is reported below, one problem each
        TheUtils::Init();
        // The counts are copied into the result because cfg must not be used after the Dispose
        // below.
        r.foodCards = static_cast<int>(cfg.foodCardCfgObjs.size());
        r.itemCards = static_cast<int>(cfg.itemCardCfgObjs.size());
        r.levels = static_cast<int>(cfg.lvlCfgObjs.size());
        r.randomGroups = static_cast<int>(cfg.randomGroups.size());
        r.problems = CheckLoaded(cfg, CfgMgrParent::LoadText("Img/ico/icons.json"), talentBudget);
    } catch (const std::exception& e) {
        // A failure to load becomes a single integrity problem, so the caller gets a result
        // instead of an exception.
        r.problems.push_back({"load", 0, "", e.what()});
        r.problems.back().integrity = true;
    }
    // Placed after the catch, so the tables are dropped and the root is restored whether loading
    // worked or threw.
    CfgMgr::Dispose();
    CfgMgrParent::assetsRoot(oldRoot);
    return r;
}

bool CfgCheck::PickleStepOk(int step, std::string* why) {
    auto fail = [&](std::string w) {
        // `why` is optional; a caller that needs just the answer can pass null.
        if (why) *why = std::move(w);
        return false;
    };
    // A step of 0 or less would never climb to 1.
    if (step <= 0) return fail(std::to_string(step) + " must be positive");
    // Rounded to float first and then added up as a double. The mix decides which steps pass, so
    // doing it all in one type would change the result.
    const float q = static_cast<float>(step) / 100.0f;
    double per = static_cast<double>(q);
    // The smallest step, 1, needs 100 additions to reach 100%, so no step needs more rounds.
    for (int n = 1; n <= 100; ++n) {
        // Imitates a save as whole percent and a load as a float. Step 25 gives 0.25, 0.5, 0.75
        // and 1, all exact, and passes. Step 10 fails on the third round: three times the float
        // 0.1 is about 0.3000000045, while 30 / 100 reads back as about 0.3000000119.
        const int saved = static_cast<int>(per * 100);
        const double reloaded = static_cast<double>(static_cast<float>(saved) / 100.0f);
        if (reloaded != per)
            return fail(std::to_string(step) + ": " + tv::NumToStr(per) +
                        " does not survive the save (reads back as " + tv::NumToStr(reloaded) +
                        ")");
        if (per == 1.0) return true;
        // Going past 1 without meeting it fails: step 75 goes from 0.75 to 1.5, and both survive
        // the save.
        if (per > 1.0) break;
        per += static_cast<double>(q);
    }
    return fail(std::to_string(step) + " never reaches exactly 100%");
}
