/*
 * Fills a holder with one cell per entry and forwards cell events to optional callbacks. The
 * list's Init stores the entries and calls updateView, which calls Init on each cell, which in
 * turn calls OnInitCell on the list; an onInit hook must therefore be set before filling.
 */
#include "ui/YListSc.h"

void YListSc::OnInitCell(YCellParSc* c) {
    if (_onInit) _onInit(c);
}
void YListSc::OnCellClk(YCellParSc* c) {
    if (_cellClkCall) _cellClkCall(c);
}
void YListSc::OnInnerBtnClk(YCellParSc* c) {
    if (_innerBtnClkCall) _innerBtnClkCall(c);
}

void YListSc::OnEnable() {
    tv::SceneObject& holder = gameObject();
    if (!_firstCell.get()) _firstCell = holder.GetChild(0);
    for (size_t i = 0; i < holder.childCount(); ++i) holder.GetChild(i)->SetActive(false);
}

void YListSc::updateView() {
    // Hiding the previous cells first keeps the surplus out of sight when the new list is shorter.
    for (YCellParSc* c : _viewList) c->gameObject().SetActive(false);
    _viewList.clear();
    tv::SceneObject& holder = gameObject();
    for (size_t k = 0; k < dataList.size(); ++k) {
        // Child 0 is the template, hence k + 1. With a template, two cells and four entries,
        // children 1 and 2 are reused and two clones become children 3 and 4.
        tv::SceneObject* cell = holder.GetChild(k + 1);
        if (!cell) {
            if (!_firstCell.get()) _firstCell = holder.GetChild(0);
            tv::SceneObject* tmpl = _firstCell.get();
            if (!tmpl) throw std::runtime_error("list " + holder.name() + ": no cell template");
            cell = tv::SceneObject::Instantiate(*tmpl, &holder, false);
        }
        cell->SetActive(true);
        YCellParSc* c = cell->GetComponent<YCellParSc>();
        if (!c)
            throw std::runtime_error("list " + holder.name() + ": cell " + cell->name() +
                                     " has no cell component");
        c->Init(dataList[k], this);
        _viewList.push_back(c);
    }
}

void YCellParSc::Init(const std::any& obj, YListSc* _list) {
    dataObj = obj;
    list = _list;
    if (_list) _list->OnInitCell(this);
}

void StarListSc::setStarNum(int n) {
    starNum = n;
    // Negative counts become 0 before the cast, since a negative int turned into size_t would be
    // enormous.
    Init(std::vector<int>(static_cast<size_t>(n > 0 ? n : 0), 1));
}
