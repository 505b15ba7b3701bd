#pragma once
// How the card offers weigh the random table: the talents' raise, a pool's share of its group,
// the clover's lift of the rare cards, and which cards a record with some levels passed may be
// offered. The offer rules and the table check both work with these.
#include <functional>
#include <utility>
#include <vector>

#include "config/RandomCfg.h"
#include "platform/OrderedMap.h"

class CfgMgr;

namespace OfferOdds {

// Cells by card id, kept in table order.
using CellsById = tv::OrderedMap<int, RandomCell>;
using Talents = std::vector<std::pair<int, int>>;  // (card id, level)
using TalProbFn = std::function<float(int id)>;
using StarFn = std::function<int(int id)>;

// Each talented card's cell moves from its value towards the card's talent target by the rate of
// its level (the last rate for higher levels); the other cells share what is left in their old
// proportions, or drop to 0 when the talented ones take it all (then those are scaled to 1).
// Levels below 1, cards without a cell and repeats are skipped.
void CountTalent(CellsById& dic, const Talents& talents, const TalProbFn& talProb,
                 const std::vector<double>& talentRate);

// The pool's cells in the order of `ids`, scaled to sum 1 (left as they are when they sum to 0 or
// less). An id without a cell throws std::out_of_range.
void PoolCells(const std::vector<int>& ids, const CellsById& dic, std::vector<RandomCell>& out);

// The clover: every rare cell (two stars or more) is multiplied by `multi`, the common ones share
// what is left in their old proportions. Returns the rare cells' new sum; the common ones stay as
// they are when there are none.
float LiftRare(std::vector<RandomCell>& cells, float multi, const StarFn& starNum);

// Appends the ids not yet in the pool: a card is never listed twice.
void AppendNew(std::vector<int>& pool, const std::vector<int>& ids);

// True when no level follows `passed` or that level unlocks no food card: every card is open.
bool AllUnlocked(const CfgMgr& cfg, int passed);

// The food or item cards open after `passed` levels: `initial`, then each passed level's cards in
// level order, each once.
std::vector<int> Unlocked(const CfgMgr& cfg, const std::vector<int>& initial, int passed,
                          bool food);

}  // namespace OfferOdds
