#pragma once
// The talent screen: a slide-in page with two tabs (food cards, item cards), each a list of
// TalentCell, a reset button and the diamond counter. Talents change only while no run is in
// progress; the rules are TalentLogic's.
//
// Template children: "tabs" (toggles "foodTab", "itemTab"), "Scroll View" (its list at
// "Scroll View/Viewport/Content", first child the cell template), "resetBtn", "CloseBtn".
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "rules/meta/TalentLogic.h"
#include "ui/SlidePanel.h"
#include "ui/YListSc.h"

namespace tv {
class ScrollRect;
class Text;
class Toggle;
}  // namespace tv
class ICardCfg;

class TalentCell : public YCellSc<const ICardCfg*> {
    TV_COMPONENT(TalentCell)
  public:
    TalentCell() = default;
    // Each filled cell is named after its card ("tal" and the id), so scripts can reach it.
    static std::string CellName(int id) { return "tal" + std::to_string(id); }

    void Init(const std::any& obj, YListSc* _list) override;
    // price = the next level's price, 0 at the top.
    void updateModel();
    // The level label in its colour, the price, the button only below the top level.
    void updateView();
    // The level-up button.
    void OnInnerBtnClk() override;

    // The card picture (a CardBtnCell: a tap opens the card's detail).
    tv::SceneObject* card = nullptr;
    tv::SceneObject* lvlUpBtn = nullptr;
    tv::Text* lvlNumTxt = nullptr;
    tv::Text* priceTxt = nullptr;
    // "已满级", shown in the button's place at the top level.
    tv::SceneObject* maxTxt = nullptr;
    int lvlNum = 0;
    int price = 0;

  protected:
    TalentCell(const TalentCell& o) : YCellSc<const ICardCfg*>(o) {}
    void Awake() override;
};

class TalentPanel : public SlidePanel {
    TV_COMPONENT(TalentPanel)
  public:
    static constexpr const char* RESET_BTN = "resetBtn";
    enum Tab { FOOD = 0, ITEM = 1 };

    TalentPanel() = default;

    // Slides in with fresh lists (unlocked cards, highest level first) on the food tab.
    void PopUp() override;
    // Fills the list with a tab's cards and scrolls back to the top.
    void ShowTab(int tab);
    int curTab() const { return curTab_; }
    // Rebuilds both lists from the record and shows the current tab again.
    void RefreshLists();
    // The tip dialog refusing changes while a run is in progress.
    void ContinueLvlTip();

    YListSc* list = nullptr;
    std::vector<const FoodCardCfgObj*> foodLst;
    std::vector<const ItemCardCfgObj*> itemLst;

    // The talent rules with this screen's dialogs (TipDlg).
    static TalentLogic& Logic();

  protected:
    TalentPanel(const TalentPanel& o) : SlidePanel(o) {}
    void Awake() override;
    void OnBtnClick() override;

  private:
    tv::Toggle* tab(int i) const;
    void scrollTop();

    int curTab_ = FOOD;
    tv::ScrollRect* scroll_ = nullptr;
    tv::Vec3 contentTop_;
    tv::Toggle* tabs_[2] = {nullptr, nullptr};
};
