#pragma once
// The meal page that closes a week: the camp's need against the stock, the brewing barrels of the
// item row (each can still be poured before eating) and the eat button. It slides in over the
// lower part of the level screen, so the counters and the meal tip above stay in sight.
//
// Pouring goes through the level screen's own operation (LevelScreenLogic::PourBarrel); the page
// redraws whenever an item leaves the row. The page has no close button: the week ends by eating.
#include <vector>

#include "platform/ActionList.h"
#include "ui/SlidePanel.h"
#include "ui/YListSc.h"

class ItemModelObj;
class LevelScreenLogic;
class CardViewSc;

namespace tv {
class Button;
class Text;
}  // namespace tv

// One barrel of the meal page: its card, what it holds and its pour button ("pourBtn"). A tap on
// the cell opens the barrel's item detail; the pour button asks first, as the detail does.
class BarrelCellSc : public YCellSc<ItemModelObj*> {
  public:
    static constexpr const char* kTypeName = "BarrelCellSc";
    static constexpr const char* HOLD_TXT = "已酿{0}份\n倒出可得{1}份[food]";
    const char* typeName() const override { return kTypeName; }
    std::unique_ptr<tv::Component> CloneComponent() const override {
        return std::unique_ptr<tv::Component>(new BarrelCellSc(*this));
    }
    BarrelCellSc() = default;

    void Init(const std::any& obj, YListSc* _list) override;
    void OnClk() override;
    void OnInnerBtnClk() override;

  protected:
    BarrelCellSc(const BarrelCellSc& o) : YCellSc<ItemModelObj*>(o) {}
};

class EatPanel : public SlidePanel {
    TV_COMPONENT(EatPanel)
  public:
    static constexpr const char* TITLE = "第{0}周结束";
    static constexpr const char* NEED_TXT = "{0}人需要{1}份[food]，库存{2}份";
    // Once the camp has eaten, the line tells what the meal did, from the numbers at the press.
    static constexpr const char* FED_TXT = "{0}人吃掉{1}份[food]，库存剩{2}份";
    static constexpr const char* SHORT_TXT = "{0}人需要{1}份[food]，库存只有{2}份";

    EatPanel() = default;
    ~EatPanel() override;

    // The base slide-in; the eat button interactable; the run marked eating; the list follows
    // the item row from now on.
    void PopUp() override;
    // Unsubscribes from the item row, after the base exit.
    void OnExit() override;
    // Lists the brewing barrels of the run, in row order.
    void updateView();

    tv::Button* eatBtn = nullptr;
    YListSc* itemList = nullptr;
    const std::vector<ItemModelObj*>& items() const { return items_; }

  protected:
    EatPanel(const EatPanel& o) : SlidePanel(o) {}
    void Awake() override;
    // Redraws the need line when the stock, the need or the camp changed (a pour, the meal).
    void Update() override;
    void OnBtnClick() override;

  private:
    void unsubscribe();
    void drawNeed();
    int shown_[3] = {-1, -1, -1};
    // Camp, need and stock when the eat button was pressed; need < 0 until then.
    int atMeal_[3] = {0, -1, 0};
    std::vector<ItemModelObj*> items_;
    LevelScreenLogic* subscribed_ = nullptr;
    tv::ActionList<>::Handle onItemClear_{};
    tv::Text *titleTxt_ = nullptr, *needTxt_ = nullptr;
    tv::SceneObject *emptyTxt_ = nullptr, *barrelTxt_ = nullptr;
};
