#pragma once
// The meal page, the result dialogs, the tip dialog, the level list and the notices. Each dialog
// answers on the game clock, as a player pressing its button would, by the policy set here.
#include <deque>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "rules/GameOverRules.h"
#include "rules/RunScreens.h"

class LevelScreenLogic;

class HeadlessDialogs : public IRunDialogs, public INoticeSink {
  public:
    enum class PassChoice { Endless, Receive, Wait };

    HeadlessDialogs();
    ~HeadlessDialogs() override;

    void Attach(LevelScreenLogic& lp) { lp_ = &lp; }
    // Pour every brewing barrel before eating (the meal page lists them).
    bool pourBarrelsBeforeEat = true;
    // The pass dialog's answer; endless is taken only where the dialog offers it. Wait: the
    // dialog stays open.
    PassChoice passChoice = PassChoice::Receive;
    // False: the meal page waits for EatNow() instead of eating by itself.
    bool autoEat = true;
    void EatNow();

    // IRunDialogs
    void OpenEatPanel() override;
    void CloseEatPanel() override;
    void OpenPassLvlDlg(const LvlCfgObj& lvl) override;
    void OpenEndlessOverDlg(const LvlCfgObj& lvl) override;
    void ShowTipDlg(const std::string& title, const std::string& text, RunAction onClose) override;
    void OpenLevelChoose() override { ++levelChooseOpened; }
    void CloseLevelScreen() override { ++levelScreenClosed; }
    // INoticeSink
    void Show(const std::string& str, float time) override;

    bool eatPanelOpen = false;
    bool eatBtnInteractable = false;
    int eatPanelOpened = 0;
    int passDlgOpened = 0;
    int endlessOverOpened = 0;
    int levelChooseOpened = 0;
    int levelScreenClosed = 0;
    int diamondsGranted = 0;
    int unlockOpened = 0;  // passes that asked for the card unlock dialog
    std::vector<std::string> tipTitles;
    std::deque<std::string> notices;  // the latest notices, oldest first (at most 256 kept)

  private:
    tv::TimerHandle pending_;
    GameOverRules::Reward reward_;
    LevelScreenLogic* lp_ = nullptr;
};
