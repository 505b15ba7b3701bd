#pragma once
// The level run's dialogs on screen: the meal page, the result dialogs, the tip dialog and the
// level list, from the panel manager. What each does to the run and the record is GameOverRules',
// shared with the display-free dialogs.
#include <string>

#include "rules/RunScreens.h"

class LevelDialogs : public IRunDialogs {
  public:
    // The one of this thread.
    static LevelDialogs& Ins();

    void OpenEatPanel() override;
    void CloseEatPanel() override;
    void OpenPassLvlDlg(const LvlCfgObj& lvl) override;
    void OpenEndlessOverDlg(const LvlCfgObj& lvl) override;
    void ShowTipDlg(const std::string& title, const std::string& text, RunAction onClose) override;
    // LevelChoosePanel.PopUp().
    void OpenLevelChoose() override;
    void CloseLevelScreen() override;
};

namespace tv {
class ComponentRegistry;
}
// The dialogs' components, for view templates (called by RegisterUIComponents).
void RegisterLevelDialogComponents(tv::ComponentRegistry& r);
// Every level screen made from now on talks to LevelDialogs::Ins() (a LevelPanel setup).
void RegisterLevelDialogs();
// `thornvale --panel EatPanel | PassLvlDlg | PassLvlDlgEndless | EndlessOverDlg`.
void RegisterLevelDialogPreviews();
