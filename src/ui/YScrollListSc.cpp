/*
 * Fills a list by reusing the holder's children as cells: each entry of dataList takes the child
 * at its own index, and firstCell is copied once the children run out. Enabling the list hides the
 * children, and updateView shows as many as there are entries.
 */
#include "ui/YScrollListSc.h"

#include "foundation/view/ViewHelpers.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"

void YScrollListSc::Awake() {
    firstCell = gameObject().GetChild(0);
}

void YScrollListSc::OnEnable() {
    firstCell = gameObject().GetChild(0);
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        gameObject().GetChild(i)->SetActive(false);
}

void YScrollListSc::updateView() {
    // Cells past the new end stay hidden: after five entries, a list of three shows children 0 to
    // 2 again and leaves 3 and 4 off.
    for (CellSc* c : viewList) c->gameObject().SetActive(false);
    viewList.clear();
    tv::SceneObject& holder = gameObject();
    for (size_t i = 0; i < dataList.size(); ++i) {
        tv::SceneObject* cell = holder.GetChild(i);
        if (!cell) {
            if (!firstCell) throw std::runtime_error("list " + holder.name() + ": no cell");
            cell = tv::SceneObject::Instantiate(*firstCell, &holder, false);
        }
        cell->SetActive(true);
        CellSc* c = cell->GetComponent<CellSc>();
        if (!c) throw std::runtime_error("list " + holder.name() + ": cell without CellSc");
        // The callbacks must be set before init, which calls onInit at its end.
        c->onInit = onInit;
        c->onClk = onCellClk;
        c->init(dataList[i]);
        viewList.push_back(c);
    }
}

void CellSc::init(const std::any& obj) {
    dataObj = obj;
    gameObject().SetActive(true);
    if (onInit) onInit(this);
}

void CellSc::InitInnerBtn() {
    innerBtn = gameObject().GetComponentInChildren<tv::Button>(true);
    if (!innerBtn) return;
    // The weak handle makes a press do nothing once the cell is gone.
    tv::Weak<CellSc> self(this);
    innerBtn->onClick.Add([self] {
        if (CellSc* c = self.get()) c->OnInnerBtnClk();
    });
}

void CellSc::OnInnerBtnClk() {
    if (innerBtn) tv::SomeUtilsVw::BtnClkEff(innerBtn->transform());
}

void CellSc::OnDisable() {
    if (auto* b = gameObject().GetComponentInChildren<tv::Button>(true)) b->onClick.Clear();
    gameObject().SetActive(false);
}
