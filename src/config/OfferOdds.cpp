/*
 * Reweights the cells of random groups and collects the card ids open for offers. CountTalent and
 * LiftRare change the cells they are given, while PoolCells fills a separate list, so lifting that
 * list leaves the group it came from untouched. Unlocked and AllUnlocked look levels up by number,
 * and Unlocked depends on AppendNew to keep each id once.
 */
#include "config/OfferOdds.h"

#include <algorithm>

#include "config/CfgMgr.h"

namespace OfferOdds {

// With cells 0.2, 0.3 and 0.5, the first talented with target 0.6 and rate 0.5, that one becomes
// 0.4 and the others share 0.6 as 0.225 and 0.375.
void CountTalent(CellsById& dic, const Talents& talents, const TalProbFn& talProb,
                 const std::vector<double>& talentRate) {
    if (talents.empty() || talentRate.empty()) return;
    float total = 0.0f, sum = 0.0f;
    std::vector<int> talented;
    for (const auto& [id, level] : talents) {
        if (level < 1 || !dic.contains(id)) continue;
        if (std::find(talented.begin(), talented.end(), id) != talented.end()) continue;
        talented.push_back(id);
        RandomCell& cell = dic.at(id);
        const float p = cell.probility;
        // Adds the old value, before the cell is overwritten; the others' old share is worked out
        // from it.
        total += p;
        // Level 5 with three rates uses index 2. The check for levels below 1 keeps this
        // subtraction from wrapping to a huge index.
        const size_t li = std::min<size_t>(static_cast<size_t>(level - 1), talentRate.size() - 1);
        const float r = static_cast<float>(talentRate[li]);
        const float t = talProb(id);
        const float np = p + r * (t - p);
        cell.probility = np;
        sum += np;
    }
    auto isTalented = [&](int id) {
        return std::find(talented.begin(), talented.end(), id) != talented.end();
    };
    if (1.0f - sum > 0.0f) {
        const float rest = 1.0f - total;
        for (auto& [id, cell] : dic) {
            if (isTalented(id)) continue;
            // A rest of 0 leaves no proportions to keep, and dividing by it must be avoided.
            cell.probility = rest > 0.0f ? (1.0f - sum) * (cell.probility / rest) : 0.0f;
        }
    } else {
        // The sum is at least 1 here: talented values 0.6 and 0.9 become 0.4 and 0.6.
        for (auto& [id, cell] : dic) cell.probility = isTalented(id) ? cell.probility / sum : 0.0f;
    }
}

void PoolCells(const std::vector<int>& ids, const CellsById& dic, std::vector<RandomCell>& out) {
    out.clear();
    out.reserve(ids.size());
    float sum = 0.0f;
    for (int id : ids) {
        out.push_back(dic.at(id));
        sum += out.back().probility;
    }
    if (sum <= 0.0f) return;
    for (RandomCell& c : out) c.probility = c.probility / sum;
}

// With a rare cell of 0.2, common ones of 0.2 and 0.6 and `multi` 2, the rare one becomes 0.4 and
// the common ones 0.15 and 0.45.
float LiftRare(std::vector<RandomCell>& cells, float multi, const StarFn& starNum) {
    float rare = 0.0f, common = 0.0f;
    std::vector<bool> isRare(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        RandomCell& c = cells[i];
        isRare[i] = starNum(c.randomRes) >= 2;
        if (isRare[i]) {
            c.probility = c.probility * multi;
            rare += c.probility;
        } else {
            common += c.probility;
        }
    }
    if (common <= 0.0f) return rare;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!isRare[i]) cells[i].probility = (1.0f - rare) * (cells[i].probility / common);
    return rare;
}

void AppendNew(std::vector<int>& pool, const std::vector<int>& ids) {
    for (int id : ids)
        if (std::find(pool.begin(), pool.end(), id) == pool.end()) pool.push_back(id);
}

bool AllUnlocked(const CfgMgr& cfg, int passed) {
    auto it = cfg.lvlCfgObjs.find(passed + 1);
    return it == cfg.lvlCfgObjs.end() || it->second.foodIdArr.empty();
}

std::vector<int> Unlocked(const CfgMgr& cfg, const std::vector<int>& initial, int passed,
                          bool food) {
    std::vector<int> ids;
    ids.reserve(initial.size() + 32);
    AppendNew(ids, initial);
    for (int l = 1; l <= passed; ++l) {
        auto it = cfg.lvlCfgObjs.find(l);
        // Stops at the first missing number: with levels 1, 2 and 4, passing 4 still gives only
        // the cards of 1 and 2.
        if (it == cfg.lvlCfgObjs.end()) break;
        AppendNew(ids, food ? it->second.foodIdArr : it->second.itemIdArr);
    }
    return ids;
}

}  // namespace OfferOdds
