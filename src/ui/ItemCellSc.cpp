/*
 * Each item row cell passes its model to the card view on its own object, and detaches that view
 * when the entry is null or the cell is released.
 */
#include "ui/ItemCellSc.h"

#include "rules/ItemModelObj.h"

void ItemCellSc::Awake() {
    view = gameObject().GetComponent<ItemCrdCellVwSc>();
    if (!view) view = gameObject().AddComponent<ItemCrdCellVwSc>();
}

void ItemCellSc::Init(const std::any& obj, YListSc* _list) {
    YCellSc<ItemModelObj*>::Init(obj, _list);
    // Covers an Init that runs before Awake, since binding needs the view.
    if (!view) Awake();
    if (ItemModelObj* m = data())
        m->InitCard(-1, view);
    else
        Release();
}

void ItemCellSc::Release() {
    if (!view) return;
    view->KillCard();
    view->Init(nullptr);
}

void ItemCellSc::OnPointerClick(tv::PointerEventData& e) {
    if (list) list->OnCellClk(this);
    if (view) view->OnPointerClick(e);
}
