#pragma once
// The reward dialogs: AddDiamondDlg (an ad for 100 diamonds, at most 10 a day), AddStrenthDlg (an
// ad for a full stamina bar) and UnlockCardDlg (after a first pass: the cards the level unlocks,
// added to the offer pools, and one stamina point). Each opens with PopUp(std::any{}).
#include <any>
#include <functional>
#include <vector>

#include "ui/DialogPanel.h"
#include "ui/YListSc.h"

namespace tv {
class Text;
}
class ICardCfg;

class AddDiamondDlg : public DialogPanel {
    TV_COMPONENT(AddDiamondDlg)
  public:
    static constexpr const char* AD_BTN = "adBtn";
    static constexpr const char* LIMIT_TIP = "今日恰饭次数已满";

    AddDiamondDlg() = default;

    using DialogPanel::PopUp;
    void PopUp(std::any obj) override;
    // "+100" and "taken/10".
    void updateView();

    tv::Text* diamondNumTxt = nullptr;
    tv::Text* todayTimes = nullptr;

  protected:
    AddDiamondDlg(const AddDiamondDlg& o) : DialogPanel(o) {}
    void Awake() override;
    void OnBtnClick() override;
};

class AddStrenthDlg : public DialogPanel {
    TV_COMPONENT(AddStrenthDlg)
  public:
    static constexpr const char* AD_BTN = "adBtn";
    static constexpr const char* FULL_TIP = "体力已回满";

    AddStrenthDlg() = default;

  protected:
    AddStrenthDlg(const AddStrenthDlg& o) : DialogPanel(o) {}
    void OnBtnClick() override;
};

class UnlockCardDlg : public DialogPanel {
    TV_COMPONENT(UnlockCardDlg)
  public:
    static constexpr int MIN_FOOD_PLACES = 3;
    static constexpr float TIP_DELAY = 0.5f;
    static constexpr const char* STRN_TIP = "体力+1";

    UnlockCardDlg() = default;

    using DialogPanel::PopUp;
    // Lists the cards of the level just passed (the record's passedLvlNum) in CardBtnCell cells
    // (a tap opens the card's detail), adds them to the offer pools and gives one stamina point.
    // The grants are made once per passed level: opening it again for the same pass only shows
    // the list.
    void PopUp(std::any obj) override;

    // The list's entries for a level: its food cards, empty entries up to MIN_FOOD_PLACES, then
    // its item cards.
    static std::vector<const ICardCfg*> Entries(int lvlId);

    // Adds unlocked ids to the offer screen's pools; the offer screen installs it. When none is
    // installed the pools are rebuilt from the record at the next offer.
    using PoolFn = std::function<void(const std::vector<int>& food, const std::vector<int>& item)>;
    static PoolFn& offerPool();

    YListSc* btnList = nullptr;

  protected:
    UnlockCardDlg(const UnlockCardDlg& o) : DialogPanel(o) {}
    static constexpr size_t ROW_CELLS = 3;
    // The notices' lane under the dialog: from this far below its bottom edge up to that far.
    static constexpr float NOTICE_FROM = 215, NOTICE_TO = 55;
    static constexpr float NOTICE_SPACING = 0.65f;  // of the lane, between two notices
    static constexpr float CELL_W = 130, CELL_H = 150, GAP_X = 44, GAP_Y = 30;
    void placeCells(size_t foodPart);
    void Awake() override;

  private:
    int grantedLvl_ = 0;
};

namespace tv {
class ComponentRegistry;
}
// The components of the talent screen, the diamond counter and the reward dialogs.
void RegisterMetaComponents(tv::ComponentRegistry& r);
// Their previews (thornvale --panel NAME).
void RegisterMetaPanelPreviews();
