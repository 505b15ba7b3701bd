#pragma once
// The older list: child 0 is both the template and the first cell. No screen fills one.
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"

namespace tv {
class Button;
}
class CellSc;

class YScrollListSc : public tv::Component {
    TV_COMPONENT(YScrollListSc)
  public:
    using Call = std::function<void(CellSc*)>;
    YScrollListSc() = default;

    std::vector<std::any> dataList;
    std::vector<CellSc*> viewList;
    Call onInit, onCellClk;
    tv::SceneObject* firstCell = nullptr;

    void updateView();
    // The i-th cell or entry as T; an index out of range (or a wrong type) throws.
    template <class T>
    T* getCell(size_t i) const;
    template <class T>
    T getData(size_t i) const {
        return std::any_cast<T>(dataList.at(i));
    }

  protected:
    YScrollListSc(const YScrollListSc& o) : tv::Component(o) {}
    void Awake() override;
    void OnEnable() override;
};

class CellSc : public tv::Component, public tv::IPointerClickHandler {
    TV_COMPONENT(CellSc)
  public:
    CellSc() = default;
    YScrollListSc::Call onInit, onClk;
    std::any dataObj;
    tv::Button* innerBtn = nullptr;

    virtual void InitInnerBtn();
    virtual void OnInnerBtnClk();
    virtual void init(const std::any& obj);
    void OnPointerClick(tv::PointerEventData&) override {
        if (onClk) onClk(this);
    }

  protected:
    CellSc(const CellSc& o) : tv::Component(o) {}
    // Drops every click listener of the first button under it and hides itself.
    void OnDisable() override;
};

template <class T>
T* YScrollListSc::getCell(size_t i) const {
    auto* c = dynamic_cast<T*>(viewList.at(i));
    if (!c) throw std::runtime_error(gameObject().name() + ": cell is not of that class");
    return c;
}
