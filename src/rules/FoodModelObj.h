#pragma once
// A food card of a run: its definition plus the round state on the board and the run state
// (foreverAdd, clearCountNum) that is saved with the run.
#include <array>
#include <cstddef>
#include <vector>

#include "config/CardCfg.h"
#include "rules/CardModel.h"
#include "rules/GridCount.h"

class IFoodCardView;

class FoodModelObj : public CardModel {
  public:
    // Neighbours of position i at index i, in the order effects visit them (-1 ends a row).
    static const std::array<std::array<int, 4>, 10> NEAR_P0S_ID;
    static const std::array<int, 9> FULL_POS;

    // `cfgId` <= 0 keeps the current definition and the run counters.
    void Init(int cfgId, int posId, IFoodCardView* foodSc);
    void InitCard(int cfgId, ICardModelView* view) override;
    FoodModelObj* asFood() override { return this; }
    void EffectModel() override;
    void BeEffectModel(const FoodCardCfgObj* originCfg);
    void countFood();
    void drawBack();
    void Kill() override;
    // Back to a blank card (the run recycles models between rounds).
    void ResetForReuse();

    const FoodCardCfgObj* foodCfg() const { return _foodCfg; }
    IFoodCardView* foodCardSc() const { return _foodCardSc; }
    int posId() const { return _posId; }
    int multiNum() const { return _multiNum; }
    const std::vector<FoodModelObj*>& targetList() const { return _targetList; }
    int foreverAdd() const { return _foreverAdd; }
    void foreverAdd(int v) { _foreverAdd = v; }
    int clearCountNum() const { return _clearCountNum; }
    void clearCountNum(int v) { _clearCountNum = v; }
    GridCount::RotateAngle RotateAngle() const { return _rAngle; }
    const FoodCardCfgObj* originCfg() const { return _originCfg; }
    bool isEmptyCard() const { return _foodCfg && _foodCfg->Id == 1; }
    int id() const { return _foodCfg ? _foodCfg->Id : 0; }
    // The definition's effect kind as an int (0: none).
    int effType() const { return _foodCfg ? static_cast<int>(_foodCfg->effEnumType) : 0; }

    // Board positions, at most the whole board; kept in place, nothing allocated.
    class PosList {
      public:
        void push_back(int p) { pos_[n_++] = p; }
        void clear() { n_ = 0; }
        bool empty() const { return n_ == 0; }
        size_t size() const { return n_; }
        const int* begin() const { return pos_.data(); }
        const int* end() const { return pos_.data() + n_; }

      private:
        std::array<int, 9> pos_{};
        size_t n_ = 0;
    };
    // The neighbour positions of `pos` into `out` (the hand map makes it every other position).
    void getNearArr(int pos, PosList& out) const;

  private:
    void resetRound();
    void beAddNear();
    void beClearNearAdd();
    void setClearedStatus(bool b);
    void addCrdDelSelf(int id, bool clearSelf);
    FoodModelObj* cardAt(int pos) const;

    void countClearAdd();
    void clearNearAdd(const PosList& nb);
    void lampRecover();
    void lampFood();
    void lampLucky();
    void lampDouble(const PosList& nb);
    void magicWand();
    void beClearHouse();
    void lampStrawberry();

    const FoodCardCfgObj* _foodCfg = nullptr;
    IFoodCardView* _foodCardSc = nullptr;
    int _posId = 0;
    int _multiNum = 1;
    std::vector<FoodModelObj*> _targetList;
    int _foreverAdd = 0;
    int _clearCountNum = -1;
    GridCount::RotateAngle _rAngle = GridCount::RotateAngle::Right;
    const FoodCardCfgObj* _originCfg = nullptr;
};
