#pragma once
// What the level run needs of the screens around it: the card offer screen and the dialogs it
// opens (the floating notice is RunNotice, foundation/RunNotice.h). The level screen itself is
// LevelScreenLogic (LevelScreenLogic.h). The real panels implement these; Headless*.h holds the
// implementations without a display.
#include <functional>
#include <string>

#include "foundation/RunNotice.h"
#include "platform/Action.h"

class ICardCfg;
class LvlCfgObj;

using RunAction = tv::Action;

enum class AddCardType : int { Food = 0, Item = 1 };

// The card offer screen (AddCardPanel) as the run and the card models see it.
// The offer rules behind it call back into LevelScreenLogic::ins(): AddCard, NewRound,
// addFoodDirectly, findSameItem, GetHaveItem, ShowOfferBtn, and RunNotice::Show.
class IOfferScreen {
  public:
    virtual ~IOfferScreen() = default;
    // Opens an offer of kind `aType`; `cfg` is the card that opened it (a statue) or null;
    // `isContinue` shows the stored three; `onCloseCall` runs when the offer closes for good.
    virtual void PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
                       RunAction onCloseCall) = 0;
    // A clover card on the board adds its factor (cloverMultiNum += f).
    virtual void AddCloverMulti(float f) = 0;
    // The screen closes without running anything (the run is closed).
    virtual void ClosePanel() = 0;
    // The slid-away offer comes back (the level screen's offer button).
    virtual void Recover() {}
};

// The dialogs and banners the run opens.
class IRunDialogs {
  public:
    virtual ~IRunDialogs() = default;
    // EatPanel.PopUp: the meal page; it sets SaveData.isEating and its eat button calls Eat.
    virtual void OpenEatPanel() = 0;
    virtual void CloseEatPanel() = 0;
    // PassLvlDlg.PopUp: endless button -> record the pass, OpenEndless, close the meal page;
    // receive button -> the reward, LevelScreenLogic::Quit, level list.
    virtual void OpenPassLvlDlg(const LvlCfgObj& lvl) = 0;
    // EndlessOverDlg.PopUp: receive -> reward, ClearLvl, level list.
    virtual void OpenEndlessOverDlg(const LvlCfgObj& lvl) = 0;
    // TipDlg with one button; `onClose` runs when it closes.
    virtual void ShowTipDlg(const std::string& title, const std::string& text,
                            RunAction onClose) = 0;
    // LevelChoosePanel.PopUp.
    virtual void OpenLevelChoose() = 0;
    // Closes the level screen (the run is closed).
    virtual void CloseLevelScreen() = 0;
};
