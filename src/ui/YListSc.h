#pragma once
// Lists: a holder whose first child is a cell template and whose other children are cells made
// from it. Filling keeps one cell per entry, in child order: cell k lives in child k + 1, cells
// already made are reused, the template is cloned only when the list runs short, and no child is
// ever destroyed. Showing the holder hides every child until the list is filled again.
//
// Cells derive from YCellParSc through YCellSc<T>, which gives the typed entry, a click on the
// whole cell and an optional inner button. Callers subclass the cell or hook the list's three
// callbacks (onInit, cellClkCall, innerBtnClkCall).
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/view/ViewHelpers.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"

class YCellParSc;

class YListSc : public tv::Component {
    TV_COMPONENT(YListSc)
  public:
    using CellCall = std::function<void(YCellParSc*)>;

    YListSc() = default;

    // The cell template: the holder's first child.
    tv::SceneObject* firstCell() const { return _firstCell.get(); }
    // The entries shown, as given to Init.
    std::vector<std::any> dataList;
    // The cells in use, in entry order.
    const std::vector<YCellParSc*>& viewList() const { return _viewList; }

    void onInit(CellCall f) { _onInit = std::move(f); }
    void cellClkCall(CellCall f) { _cellClkCall = std::move(f); }
    void innerBtnClkCall(CellCall f) { _innerBtnClkCall = std::move(f); }

    // Each runs the matching callback when it is set.
    virtual void OnInitCell(YCellParSc* c);
    virtual void OnCellClk(YCellParSc* c);
    virtual void OnInnerBtnClk(YCellParSc* c);

    // Makes sure the template carries a cell component of class T (for a bare template). Cells
    // cloned earlier keep what they had.
    template <class T>
    void InitFirstCell() {
        if (!_firstCell.get()) _firstCell = gameObject().GetChild(0);
        tv::SceneObject* t = _firstCell.get();
        if (!t) throw std::runtime_error("list " + gameObject().name() + ": no cell template");
        if (!t->GetComponent<T>()) t->AddComponent<T>();
    }

    // Shows the entries of `list`, replacing what was shown.
    template <class T>
    void Init(const std::vector<T>& list) {
        dataList.clear();
        dataList.reserve(list.size());
        for (const T& e : list) dataList.emplace_back(e);
        updateView();
    }

    // Rebuilds the cells from dataList. A holder without a template, or a template without a cell
    // component, is an error (std::runtime_error); cells filled before it stay filled.
    void updateView();

  protected:
    YListSc(const YListSc& o) : tv::Component(o) {}
    void OnEnable() override;

  private:
    tv::Weak<tv::SceneObject> _firstCell;
    std::vector<YCellParSc*> _viewList;
    CellCall _onInit, _cellClkCall, _innerBtnClkCall;
};

class YCellParSc : public tv::Component {
    TV_COMPONENT(YCellParSc)
  public:
    YCellParSc() = default;
    const std::any& getDataObj() const { return dataObj; }
    // Stores the entry and the list, then the list's OnInitCell.
    virtual void Init(const std::any& obj, YListSc* _list);
    virtual void OnClk() {}

  protected:
    YCellParSc(const YCellParSc& o) : tv::Component(o) {}
    YListSc* list = nullptr;
    std::any dataObj;
};

// A cell whose entry is a T. An entry of another type fails the fill of that cell
// (std::runtime_error); an empty entry gives T{} (null for pointers).
template <class T>
class YCellSc : public YCellParSc, public tv::IPointerClickHandler {
  public:
    static constexpr const char* kTypeName = "YCellSc";
    const char* typeName() const override { return kTypeName; }
    std::unique_ptr<tv::Component> CloneComponent() const override {
        return std::unique_ptr<tv::Component>(new YCellSc(*this));
    }

    YCellSc() = default;
    const T& data() const { return _data; }

    void Init(const std::any& obj, YListSc* _list) override {
        if (!obj.has_value()) {
            _data = T{};
        } else if (const T* p = std::any_cast<T>(&obj)) {
            _data = *p;
        } else {
            throw std::runtime_error("cell " + gameObject().name() + ": an entry of type " +
                                     obj.type().name() + " is not a " + typeid(T).name());
        }
        YCellParSc::Init(obj, _list);
    }

    // The list's OnCellClk, then the click bounce on the cell.
    void OnClk() override {
        if (list) list->OnCellClk(this);
        tv::SomeUtilsVw::BtnClkEff(transform());
    }

    // The first button under the cell becomes the inner button, with OnInnerBtnClk as its
    // listener; once per cell, however often it is filled.
    virtual void InitInnerBtn() {
        if (innerBtn) return;
        innerBtn = gameObject().template GetComponentInChildren<tv::Button>(true);
        if (!innerBtn) return;
        tv::Weak<YCellSc> self(this);
        innerBtn->onClick.Add([self] {
            if (YCellSc* c = self.get()) c->OnInnerBtnClk();
        });
    }
    // The list's OnInnerBtnClk, then the click bounce on the inner button.
    virtual void OnInnerBtnClk() {
        if (list) list->OnInnerBtnClk(this);
        if (innerBtn) tv::SomeUtilsVw::BtnClkEff(innerBtn->transform());
    }
    void OnPointerClick(tv::PointerEventData&) override { OnClk(); }

  protected:
    // A clone is wired anew: the inner button and the entry are not copied.
    YCellSc(const YCellSc& o) : YCellParSc(o) {}

    T _data{};
    tv::Button* innerBtn = nullptr;
};

// A row of stars: setStarNum(n) fills the list with n entries. The star cells only need a
// YCellParSc.
class StarListSc : public YListSc {
    TV_COMPONENT(StarListSc)
  public:
    StarListSc() = default;
    int starNum = 0;
    void setStarNum(int n);
};
