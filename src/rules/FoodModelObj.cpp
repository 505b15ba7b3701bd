/*
 * Plays a food card's part in a round: it applies its effect to itself and other cards, takes
 * effects from them and works out its food. EffectModel finds the targets by the definition's
 * effect kind, and the neighbour effects hand that definition to each target's BeEffectModel. Both
 * sides adjust _multiNum, _addNum or _foreverAdd, which countFood then combines, so it has to run
 * after the effects. A definition must be set through Init first, and the board is reached through
 * lp, which both effect methods fill in when it is null.
 */
#include "rules/FoodModelObj.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "config/TheUtils.h"
#include "foundation/SomeUtils.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

namespace {

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// A list of ints for one call, borrowed from the thread's spare lists and given back at the end
// of the call. A call made while the list is walked (a view calling back into the rules) borrows
// another one, so nothing overwrites the walk; once warm, nothing is allocated.
class ScratchInts {
  public:
    ScratchInts() {
        auto& spare = Spare();
        if (!spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
        // clear() keeps the capacity, so a reused list can be filled again without allocating.
        list_.clear();
    }
    ~ScratchInts() { Spare().push_back(std::move(list_)); }
    ScratchInts(const ScratchInts&) = delete;
    ScratchInts& operator=(const ScratchInts&) = delete;
    std::vector<int>& operator*() { return list_; }

  private:
    // One stock per thread, so borrowing needs no lock. It grows to the deepest nesting of
    // borrowers reached on that thread.
    static std::vector<std::vector<int>>& Spare() {
        thread_local std::vector<std::vector<int>> spare;
        return spare;
    }
    std::vector<int> list_;
};

}  // namespace

const std::array<std::array<int, 4>, 10> FoodModelObj::NEAR_P0S_ID = {{
    {-1, -1, -1, -1},
    {2, 4, -1, -1},
    {1, 3, 5, -1},
    {2, 6, -1, -1},
    {1, 5, 7, -1},
    {4, 6, 8, 2},
    {3, 5, 9, -1},
    {4, 8, -1, -1},
    {7, 5, 9, -1},
    {8, 6, -1, -1},
}};
const std::array<int, 9> FoodModelObj::FULL_POS = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// The multiplier restarts at 1 because countFood multiplies by it; 0 would wipe out the yield.
// _foreverAdd and _clearCountNum are left alone since they carry over from round to round.
void FoodModelObj::resetRound() {
    _willBeCleared = false;
    _addNum = 0;
    _multiNum = 1;
    _totalAddFood = 0;
    _targetList.clear();
    _rAngle = GridCount::RotateAngle::Right;
    _originCfg = nullptr;
}

// A positive id loads a new definition. Any other id needs one from an earlier call and throws
// without it, because the effect code reads _foodCfg unchecked.
void FoodModelObj::Init(int cfgId, int posId, IFoodCardView* foodSc) {
    _posId = posId;
    _foodCardSc = foodSc;
    if (cfgId > 0) {
        _foodCfg = &FoodCfg(cfgId);
        _cfg = _foodCfg;
        // The countdown restarts only when a definition is loaded, so placing the same card again
        // with id 0 continues where it stopped.
        if (_foodCfg->effEnumType == EffectType::CountClearAdd) _clearCountNum = _foodCfg->effNum;
    } else if (!_foodCfg) {
        throw std::invalid_argument("food card id " + std::to_string(cfgId) +
                                    " given to a card without a definition");
    }
    resetRound();
    CardModel::InitCard(cfgId, foodSc);
    if (_posId > 0 && _foodCardSc) _foodCardSc->InitPosView();
}

// Position 0 means not on the board, so Init skips InitPosView here.
void FoodModelObj::InitCard(int cfgId, ICardModelView* v) {
    Init(cfgId, 0, v ? v->asFoodView() : nullptr);
}

// Unlike drawBack, this also drops the definition and the run counters, so nothing of the old card
// reaches the next user of the model. Init then needs a positive id.
void FoodModelObj::ResetForReuse() {
    resetRound();
    lp = nullptr;
    _cfg = nullptr;
    view = nullptr;
    _foodCfg = nullptr;
    _foodCardSc = nullptr;
    _posId = 0;
    _foreverAdd = 0;
    _clearCountNum = -1;
}

// Board slots are indexed by position and slot 0 is not a place on the board. The result is null
// off the board, before lp is set or where the slot holds null, so callers check it.
FoodModelObj* FoodModelObj::cardAt(int pos) const {
    if (!lp) return nullptr;
    const auto& board = lp->lvlMdl().foodCards();
    if (pos <= 0 || pos >= static_cast<int>(board.size())) return nullptr;
    return board[pos];
}

namespace {

// The lists getNearArr gives for each position 0 to 9, made once: a card's effect asks for one
// every deal.
struct NearLists {
    std::array<FoodModelObj::PosList, 10> near, allBut;
    NearLists() {
        for (int pos = 0; pos < 10; ++pos) {
            for (int p : FoodModelObj::FULL_POS)
                if (p != pos) allBut[pos].push_back(p);
            // Position 0 has no neighbours, but its allBut list holds all nine positions, which
            // exactly fills a PosList.
            if (pos == 0) continue;
            for (int p : FoodModelObj::NEAR_P0S_ID[pos])
                if (p > 0) near[pos].push_back(p);
        }
    }
};

// Made after the tables it reads, which are constants (set before any code runs).
const NearLists kNear;

}  // namespace

// For a position outside 0 to 9 the result is empty, or the whole board with the hand map. For
// position 1 it is 2 and 4, or 2 to 9 with the hand map.
void FoodModelObj::getNearArr(int pos, PosList& out) const {
    const bool inRange = pos >= 0 && pos <= 9;
    if (lp && lp->GetHaveItem(static_cast<int>(SpecialItemName::handMap))) {
        if (inRange) {
            out = kNear.allBut[pos];
        } else {
            out.clear();
            for (int p : FULL_POS) out.push_back(p);
        }
        return;
    }
    if (inRange)
        out = kNear.near[pos];
    else
        out.clear();
}

// The positions are collected once, but each card is looked up as its turn comes, since an effect
// on an earlier neighbour can remove cards from the run or add new ones.
void FoodModelObj::EffectModel() {
    if (!lp) lp = LevelScreenLogic::ins();
    lp->AddWaitAni(this);
    PosList nb;
    getNearArr(_posId, nb);
    const FoodCardCfgObj& c = *_foodCfg;
    const std::vector<int>& targets = c.effTargetArr;
    switch (c.effEnumType) {
        case EffectType::AddNear:
            for (int p : nb) {
                FoodModelObj* t = cardAt(p);
                if (t && contains(targets, t->id())) {
                    _targetList.push_back(t);
                    t->BeEffectModel(_foodCfg);
                }
            }
            break;
        case EffectType::ClearNearAddSelf:
            for (int p : nb) {
                FoodModelObj* t = cardAt(p);
                // A card already marked as cleared is skipped, so two clearing cards next to it
                // cannot both count it.
                if (t && contains(targets, t->id()) && !t->willBeCleard()) {
                    _targetList.push_back(t);
                    // This gain stays for later rounds. With foodAdd 1, two neighbours cleared and
                    // the chick house raising the multiplier from 1 to 3, countFood gives 3 * (1 +
                    // 0 + 2) = 9.
                    _foreverAdd += 1;
                    t->BeEffectModel(_foodCfg);
                }
            }
            if (lp->GetHaveItem(static_cast<int>(SpecialItemName::chickHouse))) _multiNum += 2;
            break;
        case EffectType::ClearSelfAddByProb:
            if (RanRes(c.effNum) >= 1) {
                if (targets.empty()) throw std::out_of_range("ClearSelfAddByProb: no targets");
                const int idx = tv::GlobalRandom().Range(0, static_cast<int>(targets.size()));
                addCrdDelSelf(targets.at(idx), true);
            }
            break;
        case EffectType::RndmAddFd:
            _addNum = RanRes(lp->GetHaveItem(static_cast<int>(SpecialItemName::driedLeaves))
                                 ? targets.at(1)
                                 : targets.at(0));
            break;
        case EffectType::CountClearAdd:
            countClearAdd();
            break;
        case EffectType::ClearNearAdd:
            clearNearAdd(nb);
            break;
        case EffectType::LampRecover:
            lampRecover();
            break;
        case EffectType::LampFood:
            lampFood();
            break;
        case EffectType::LampLucky:
            lampLucky();
            break;
        case EffectType::LampDouble:
            lampDouble(nb);
            break;
        case EffectType::MagicWand:
            magicWand();
            break;
        case EffectType::BeClearAdd:
            break;
        case EffectType::BeClearHouse:
            beClearHouse();
            break;
        case EffectType::LampStrawberry:
            lampStrawberry();
            break;
        default:
            break;
    }
    // Depends on the special name, not the effect kind, so it runs in addition to whatever the
    // switch did. The multiplier is stored as text; an empty list throws.
    if (c.specialName == FoodSpName::clover)
        lp->offer().AddCloverMulti(std::strtof(c.effTargetStrArr.at(0).c_str(), nullptr));
    if (_foodCardSc) _foodCardSc->EffectView();
}

// Fires only on the step from 1 to 0: a count of 3 goes 2, 1, 0 and acts on the third call. A
// counter that starts at -1 keeps falling and never acts. A target id of 0 or less removes the
// card without a replacement.
void FoodModelObj::countClearAdd() {
    const int before = _clearCountNum;
    _clearCountNum -= 1;
    if (before == 1 && _clearCountNum == 0) {
        const int into = _foodCfg->effTargetArr.at(0);
        if (into <= 0)
            setClearedStatus(true);
        else
            addCrdDelSelf(into, true);
    }
}

void FoodModelObj::clearNearAdd(const PosList& nb) {
    for (int p : nb) {
        FoodModelObj* t = cardAt(p);
        if (t && contains(_foodCfg->effTargetArr, t->id()) && !t->willBeCleard()) {
            _targetList.push_back(t);
            t->BeEffectModel(_foodCfg);
        }
    }
}

// Brings back one cleared card in place of the lamp. Cards with the lamp's own id are left out, so
// a lamp cannot bring back a lamp of its kind. With no candidate it returns early and the lamp
// stays. The chosen id leaves the cleared list before the new card is made.
void FoodModelObj::lampRecover() {
    LevelModel& run = lp->lvlMdl();
    ScratchInts scratch;
    std::vector<int>& candidates = *scratch;
    for (int cid : run.clearedCrds())
        if (cid != id()) candidates.push_back(cid);
    if (candidates.empty()) return;
    const int pick = candidates[tv::GlobalRandom().Range(0, static_cast<int>(candidates.size()))];
    run.RemoveClearedOnce(pick);
    addCrdDelSelf(pick, true);
}

void FoodModelObj::lampFood() {
    setClearedStatus(true);
    _addNum += _foodCfg->effNum;
}

void FoodModelObj::lampLucky() {
    addCrdDelSelf(RanRes(_foodCfg->effNum), true);
}

// Affects neighbours whatever their id, except the kinds skipped below. The bonus is added, not
// multiplied: with effNum 1, two such lamps take a multiplier from 1 to 3, not 4. The lamp is used
// up even when no neighbour qualified.
void FoodModelObj::lampDouble(const PosList& nb) {
    for (int p : nb) {
        FoodModelObj* t = cardAt(p);
        if (!t) continue;
        const EffectType k = t->_foodCfg->effEnumType;
        if (k == EffectType::LampRecover || k == EffectType::LampLucky ||
            k == EffectType::LampDouble || t->_foodCfg->specialName == FoodSpName::wheatSeeding)
            continue;
        _targetList.push_back(t);
        t->BeEffectModel(_foodCfg);
    }
    setClearedStatus(true);
}

// Only collects the cards on the line; BeEffectModel is not called from here, although its
// MagicWand case holds the bonus for a target. Other wands are left out.
void FoodModelObj::magicWand() {
    _rAngle = GridCount::Ins().ranAngle();
    ScratchInts scratch;
    std::vector<int>& line = *scratch;
    GridCount::Ins().GetGrids(_rAngle, _posId, line);
    for (int p : line) {
        FoodModelObj* t = cardAt(p);
        if (t && t->_foodCfg->effEnumType != EffectType::MagicWand) _targetList.push_back(t);
    }
}

// The lock pick is tried first; if it is absent or its roll misses, the house still gets its own
// roll. Success with the pick gives effTargetArr[1] cards and uses up the house, while the house's
// own roll gives one card and keeps it.
void FoodModelObj::beClearHouse() {
    const FoodCardCfgObj& c = *_foodCfg;
    ItemModelObj* pick = lp->lockPickModel();
    const int pickGroup = pick ? pick->itemCfg()->effNum : 0;
    if (pick && pickGroup > 0 && RanRes(pickGroup) == 1) {
        const int times = c.effTargetArr.at(1);
        for (int i = 0; i < times; ++i) addCrdDelSelf(c.effTargetArr.at(0), true);
        pick->TriggerEff();
    } else if (c.effNum > 0 && RanRes(c.effNum) == 1) {
        addCrdDelSelf(c.effTargetArr.at(0), false);
    }
}

void FoodModelObj::lampStrawberry() {
    setClearedStatus(true);
    const float delay = tv::GlobalRandom().Range(0.0f, 1.0f);
    LevelModel* run = &lp->lvlMdl();
    const int itemId = _foodCfg->effNum;
    const ItemCardCfgObj* item = &ItemCfg(itemId);  // fails here, not later, for a bad id
    // The callback holds the run and the item definition, not this card, which may have been
    // recycled by the time it fires. The run may also have closed during the delay, hence the
    // check.
    run->After(static_cast<double>(delay), [run, item] {
        if (run->runOpen()) run->AddCard(*item);
    });
}

// _originCfg is stored before the switch because beAddNear and beClearNearAdd read the source's
// special name from it.
void FoodModelObj::BeEffectModel(const FoodCardCfgObj* origin) {
    if (!lp) lp = LevelScreenLogic::ins();
    _originCfg = origin;
    switch (origin->effEnumType) {
        case EffectType::AddNear:
        case EffectType::LampDouble:
            _multiNum += origin->effNum;
            beAddNear();
            break;
        case EffectType::ClearNearAddSelf:
            setClearedStatus(true);
            if (_foodCfg->effEnumType == EffectType::BeClearAdd) {
                for (int i = 0; i < _foodCfg->effNum; ++i)
                    addCrdDelSelf(_foodCfg->effTargetArr.at(0), true);
            }
            break;
        case EffectType::ClearNearAdd:
            beClearNearAdd();
            break;
        case EffectType::MagicWand:
            _multiNum += origin->effNum;
            break;
        default:
            break;
    }
    if (_foodCardSc) _foodCardSc->BeEffectView();
}

void FoodModelObj::beAddNear() {
    if (_originCfg->specialName == FoodSpName::fishMan &&
        lp->GetHaveItem(static_cast<int>(SpecialItemName::fishingNet)))
        _multiNum += 2;
}

// The bonus goes to the cleared card, not to the one clearing it. With foodAdd 1, effNum 5 and the
// matching tool, its total is 3 * (1 + 5) = 18; without the tool it is 6.
void FoodModelObj::beClearNearAdd() {
    setClearedStatus(true);
    const FoodSpName sp = _originCfg->specialName;
    if ((sp == FoodSpName::dig && lp->GetHaveItem(static_cast<int>(SpecialItemName::pickaxe))) ||
        (sp == FoodSpName::monkey && lp->GetHaveItem(static_cast<int>(SpecialItemName::whip)))) {
        _multiNum += 2;
        _addNum += _foodCfg->effNum;
        return;
    }
    if (sp == FoodSpName::hunter && lp->GetHaveItem(static_cast<int>(SpecialItemName::gunSight)))
        _multiNum += 2;
    _addNum += _foodCfg->effNum;
}

// Marking a card also takes it out of the run at once; passing false only resets the mark and does
// not put it back. Needs lp.
void FoodModelObj::setClearedStatus(bool b) {
    _willBeCleared = b;
    if (b) lp->lvlMdl().RemoveFood(this);
}

// The new card is recorded as a target, then this card is removed if asked, and only then does the
// new one join the run.
void FoodModelObj::addCrdDelSelf(int newId, bool clearSelf) {
    LevelModel& run = lp->lvlMdl();
    FoodModelObj* f = run.NewFood(newId);
    _targetList.push_back(f);
    setClearedStatus(clearSelf);
    run.AddNewOwnedCard(f);
}

// Permanent and round bonuses are both multiplied: foodAdd 2, _addNum 3, _foreverAdd 1 and
// multiplier 2 give 12. With a zero total or no view there is nothing to show, so settling is
// scheduled one frame later instead.
void FoodModelObj::countFood() {
    _totalAddFood = _multiNum * (_foodCfg->foodAdd + _addNum + _foreverAdd);
    if (_totalAddFood != 0 && _foodCardSc) {
        _foodCardSc->CountFoodView();
    } else {
        LevelModel* run = &lp->lvlMdl();
        run->After(SomeUtils::WAIT_ONE_FRAME_TIME, [this] { WaitToSettle(); });
    }
}

// Takes the card off the board but keeps its definition and run counters for the next deal. The
// view is told before its pointer is dropped.
void FoodModelObj::drawBack() {
    _targetList.clear();
    if (_foodCardSc) _foodCardSc->drawBack();
    resetRound();
    _posId = 0;
    _foodCardSc = nullptr;
    view = nullptr;
}

// The targets are borrowed pointers, so emptying the list frees no card. The view pointers are
// dropped after CardModel::Kill has run.
void FoodModelObj::Kill() {
    _targetList.clear();
    CardModel::Kill();
    _foodCardSc = nullptr;
    view = nullptr;
}
