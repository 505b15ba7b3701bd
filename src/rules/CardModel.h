#pragma once
// The base of every card model of a run: the definition, the view, and the round's yield.
#include "rules/CardModelViews.h"

class FoodModelObj;
class ICardCfg;
class ItemModelObj;
class LevelScreenLogic;

class CardModel {
  public:
    virtual ~CardModel() = default;

    // The model as a food or item card; null when it is not one (cheaper than a cast).
    virtual FoodModelObj* asFood() { return nullptr; }
    virtual ItemModelObj* asItem() { return nullptr; }
    // The card's effect; empty in the base.
    virtual void EffectModel() {}
    // Remembers the level screen and, when a view is given, binds it (the view's Init).
    virtual void InitCard(int cfgId, ICardModelView* view);
    // Hands the yield over: through the view when there is one, else at once.
    virtual void Settle();
    // LevelPanel.AddFood(totalAddFood), then totalAddFood = 0.
    virtual void AddToLvLFood();
    // The view drops its tips and tweens.
    virtual void Kill();
    // This card has shown its yield (the level screen's settle gate).
    void WaitToSettle();

    const ICardCfg* cfg() const { return _cfg; }
    ICardModelView* crdView() const { return view; }
    int addNum() const { return _addNum; }
    void addNum(int v) { _addNum = v; }
    int totalAddFood() const { return _totalAddFood; }
    void totalAddFood(int v) { _totalAddFood = v; }
    bool willBeCleard() const { return _willBeCleared; }
    LevelScreenLogic* levelScreen() const { return lp; }

  protected:
    LevelScreenLogic* lp = nullptr;
    const ICardCfg* _cfg = nullptr;
    ICardModelView* view = nullptr;
    int _addNum = 0;
    int _totalAddFood = 0;
    bool _willBeCleared = false;

  private:
    friend class LevelScreenLogic;
    // Where the level screen last put this card among the cards it waits for; the screen checks
    // it against its list, so a stale place means nothing.
    int waitSlot_ = -1;
};
