#pragma once
// The camp page: the food cards of the current run in two tabs, the deck (sorted by card id) and
// the cards cleared in this run (in the order they were cleared), each card once with its count;
// the people button opens the camp's people and food need. A tap on a card opens its detail.
#include <any>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/CardCfg.h"
#include "ui/DialogPanel.h"
#include "ui/SlidePanel.h"
#include "ui/YListSc.h"

namespace tv {
class Text;
}
class FoodCardSc;
class FoodModelObj;
class LevelModel;
class ToggleBtnTxtSc;

// A food definition's row fields and how many of that card there are.
class CampFdCrdObj : public FoodCardCfgObj {
  public:
    CampFdCrdObj() = default;
    explicit CampFdCrdObj(const FoodCardCfg& cfg) : FoodCardCfgObj(cfg, true) {}
    int num = 0;
};

// Cards counted by id, each id once, in the order of first appearance.
class CampCount {
  public:
    void Add(const FoodCardCfg& cfg);
    std::vector<CampFdCrdObj>& cards() { return cards_; }

  private:
    std::vector<CampFdCrdObj> cards_;
    std::unordered_map<int, size_t> at_;
};

class CampFdCrdCell : public YCellSc<CampFdCrdObj> {
    TV_COMPONENT_NOCOPY(CampFdCrdCell)
  public:
    CampFdCrdCell();
    ~CampFdCrdCell() override;
    void Init(const std::any& obj, YListSc* _list) override;
    // The click bounce, then the card's detail.
    void OnClk() override;
    FoodModelObj* model() const { return model_.get(); }

    tv::Text* numTxt = nullptr;
    FoodCardSc* fSc = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::unique_ptr<FoodModelObj> model_;
};

class CampPanel : public SlidePanel {
    TV_COMPONENT_NOCOPY(CampPanel)
  public:
    static constexpr const char* LIST_PATH = "Scroll View/Viewport/Content";
    static constexpr const char* PEOPLE_TEXT_PATH = "PeopleBtn/Text";
    static constexpr const char* EMPTY_TEXT_PATH =
        "emptyTxt";  // shown on the cleared tab while it is empty

    CampPanel() = default;
    void PopUp() override;
    // The base exit; both counts are dropped, so that the next opening counts again.
    void OnExit() override;

    YListSc* list = nullptr;
    tv::Text* peopleText = nullptr;
    // Counted on first use of their tab.
    std::optional<CampCount> ownedCrdDic;
    std::optional<CampCount> clearedCrdDic;

  protected:
    void Awake() override;
    void OnBtnClick() override;

  private:
    // The turn-on action of every tab, by the tab's place among its siblings.
    void isOnAct(ToggleBtnTxtSc* t);
    static const LevelModel* run();
    std::vector<ToggleBtnTxtSc*> tabs_;
};

// The camp's people and the week's food need.
class CampDetailDlg : public DialogPanel {
    TV_COMPONENT(CampDetailDlg)
  public:
    CampDetailDlg() = default;
    CampDetailDlg(const CampDetailDlg& o) : DialogPanel(o) {}
    using DialogPanel::PopUp;
    void PopUp(std::any obj) override;

    tv::Text* peopleNum = nullptr;
    tv::Text* foodNeedNum = nullptr;

  protected:
    void Awake() override;
};

namespace tv {
class ComponentRegistry;
}
// The camp page's and the card details' components, by name, for view templates.
void RegisterCampComponents(tv::ComponentRegistry& r);

// The level screen's camp button opens the camp page; a tap on any card picture with a model
// (board, item row) opens its detail. Per thread, like the hooks it sets.
void InstallCampHooks();

// `thornvale --panel CampPanel` and the details: a run in memory with real sample data.
void RegisterCampPanelPreviews();
