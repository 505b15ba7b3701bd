#pragma once
// What a card model needs of the view that shows it. The bookkeeping every view shares (end
// reports, shake guard, shared multiplier tip, flights) is in CardViewLogic.h; real views and the
// headless ones only play the visual steps.

class CardModel;
class FoodModelObj;
class ItemModelObj;
class IFoodCardView;
class IItemCardView;

class ICardModelView {
  public:
    virtual ~ICardModelView() = default;
    // Bind the model and draw it.
    virtual void Init(CardModel* model) = 0;
    // Show the yield tip, then report the model to the settle gate.
    virtual void CountFoodView() = 0;
    // Carry the yield tip to the round counter, then the model's AddToLvLFood.
    virtual void SettleView() = 0;
    // Drop tips and tweens; a board card goes back to the pool.
    virtual void KillCard() = 0;
    // The view as a food or item card's view; null when it is not one (cheaper than a cast).
    virtual IFoodCardView* asFoodView() { return nullptr; }
    virtual IItemCardView* asItemView() { return nullptr; }
};

// A food card on the board (FoodCardSc).
class IFoodCardView : public ICardModelView {
  public:
    IFoodCardView* asFoodView() override { return this; }
    // The entry animation; at its end the model's EffectModel.
    virtual void InitPosView() = 0;
    virtual void EffectView() = 0;
    virtual void BeEffectView() = 0;
    // The card leaves the board at the next draw.
    virtual void drawBack() = 0;
    // Duration of the entry animation (1.4 s).
    virtual float beforeEffTime() const = 0;
};

// An item card in the item row (ItemCrdViewSc / ItemCrdCellVwSc).
class IItemCardView : public ICardModelView {
  public:
    IItemCardView* asItemView() override { return this; }
    virtual void EffectView() = 0;
    virtual void TriggerEffView() = 0;
    // Redraw the pile counter.
    virtual void UpdateView() = 0;
};
