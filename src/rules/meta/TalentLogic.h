#pragma once
// Diamonds and talents: spending and gaining diamonds with their notices, the talent list (locked
// cards hidden, highest level first), raising a talent, and resetting every talent for a refund.
// Talents change only while no run is in progress.
#include <functional>
#include <string>
#include <vector>

class ICardCfg;
class FoodCardCfgObj;
class ItemCardCfgObj;

// The diamond counter (DiamondSc) without its view.
class DiamondLogic {
  public:
    // Adds (num >= 0, tip "钻石+num") or spends (num < 0) diamonds; spending more than there is
    // shows "钻石不足" and changes nothing.
    static bool ChangeNum(int num);
    static int Num();
    // Called after every change (the counter redraws itself); one per thread.
    static void onChanged(std::function<void()> f);
};

// The tip dialogs the talent screen opens.
class ITalentDialogs {
  public:
    virtual ~ITalentDialogs() = default;
    // TipDlg without a second button.
    virtual void ShowTip(const std::string& title, const std::string& text) = 0;
    // TipDlg with a confirm button; `onConfirm` runs only when it is pressed.
    virtual void Ask(const std::string& title, const std::string& text,
                     std::function<void()> onConfirm) = 0;
};

class TalentLogic {
  public:
    static constexpr int MAX_LVL = 10;
    static constexpr const char* LVL_TXT = "<color=#{0}>Lv.{1}/{2}</color>";

    explicit TalentLogic(ITalentDialogs& dialogs) : dialogs_(dialogs) {}

    // The talent screen's two lists: unlocked cards only, by level (highest first), then by id.
    struct Lists {
        std::vector<const FoodCardCfgObj*> foodLst;
        std::vector<const ItemCardCfgObj*> itemLst;
    };
    static Lists BuildLists();

    static bool IsItem(const ICardCfg& cfg);
    static int Level(const ICardCfg& cfg);
    // The price of the next level; 0 at the top.
    static int Price(int lvlNum);
    static std::string LvlText(int lvlNum);
    // Sum of the prices of every level raised, over both talent maps.
    static int RefundTotal();
    static bool RunInProgress();

    enum class RaiseResult { Raised, RunInProgress, NoDiamonds, AtMax };
    // The cell's level-up button.
    RaiseResult OnInnerBtnClk(const ICardCfg& cfg);
    // The screen's "resetBtn": asks first; the confirmation resets.
    void ResetClk();
    // The reset itself; returns the refund.
    int DoReset();
    void ContinueLvlTip();

  private:
    ITalentDialogs& dialogs_;
};
