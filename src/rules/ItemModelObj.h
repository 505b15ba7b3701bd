#pragma once
// An item card of a run: its definition and the counters saved with the run.
#include "rules/CardModel.h"

class ItemCardCfgObj;
class IItemCardView;

class ItemModelObj : public CardModel {
  public:
    void InitCard(int cfgId, ICardModelView* view) override;
    // Registers a passive item with the level screen and notes its row index.
    void AddToLevel();
    // The player took another copy: the pickle ripens, any other item piles up.
    void AddNum();
    ItemModelObj* asItem() override { return this; }
    void EffectModel() override;
    // The pickle ripens; every item plays its trigger animation.
    void TriggerEff();
    void Settle() override;
    void AddToLvLFood() override;
    void OnInitList() {}
    // The most board cards sharing one id, empty cards not counted.
    int theSameNum() const;

    const ItemCardCfgObj* itemCfg() const { return _itemCfg; }
    IItemCardView* itemView() const { return _itemView; }
    int id() const;
    int pileUpNum() const { return _pileUpNum; }
    void pileUpNum(int v) { _pileUpNum = v; }
    int itemIndex = -1;
    bool inLevel() const { return itemIndex >= 0; }
    int roundNum() const { return _roundNum; }
    void roundNum(int v) { _roundNum = v; }
    double picklePer() const { return _picklePer; }
    void picklePer(double v) { _picklePer = v; }
    int totalCutFood() const { return _totalCutFood; }
    void totalCutFood(int v) { _totalCutFood = v; }
    void markCleared(bool b) { _willBeCleared = b; }
    // Back to a blank item (the run recycles models).
    void ResetForReuse();
    // Forget the view (its list cell was disabled).
    void DetachView();

  private:
    const ItemCardCfgObj* _itemCfg = nullptr;
    IItemCardView* _itemView = nullptr;
    int _pileUpNum = 1;
    int _roundNum = 0;
    double _picklePer = 0.25;
    int _totalCutFood = 0;
};
