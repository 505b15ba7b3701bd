#pragma once
// A cell of the level screen's item row: an item model shown by the item card view on the cell's
// own object (added when the template has none).
#include "level_screen/CardViewSc.h"
#include "ui/YListSc.h"

class ItemModelObj;

class ItemCellSc : public YCellSc<ItemModelObj*>, public ICardView {
    TV_COMPONENT(ItemCellSc)
  public:
    ItemCellSc() = default;
    ItemCrdCellVwSc* view = nullptr;

    tv::Transform& gTransf() override { return transform(); }
    // The base cell init, then the model binds the view (an empty entry unbinds it).
    void Init(const std::any& obj, YListSc* _list) override;
    // The cell leaves the row: its view lets go of the model and its waits.
    void Release();
    // A tap is the card's: the list hears of it and the card view opens its detail.
    void OnPointerClick(tv::PointerEventData& e) override;

  protected:
    ItemCellSc(const ItemCellSc& o) : YCellSc<ItemModelObj*>(o), ICardView() {}
    void Awake() override;
};
