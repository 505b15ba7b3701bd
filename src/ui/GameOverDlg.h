#pragma once
// The result dialogs that close a run. GameOverDlg pays the level's diamonds ("receiveBtn"), twice
// as many after a rewarded video ("adBtn"); PassLvlDlg is shown when a level is passed (its
// "endlessBtn" goes on into endless play), EndlessOverDlg when an endless run runs out of food.
// What they write to the run and the record is GameOverRules'; each opening pays once.
//
// The dialogs have no close button: the run goes on only through their reward or endless play.
#include <any>
#include <string>

#include "rules/GameOverRules.h"
#include "ui/DialogPanel.h"

class LvlCfgObj;
class LevelScreenLogic;

namespace tv {
class Text;
}

class GameOverDlg : public DialogPanel {
    TV_COMPONENT(GameOverDlg)
  public:
    GameOverDlg() = default;

    using DialogPanel::PopUp;
    // `obj` holds the level (const LvlCfgObj*); anything else is a programming error
    // (std::invalid_argument).
    void PopUp(std::any obj) override;

    tv::Text* numTxt = nullptr;
    const LvlCfgObj* lvlCfgObj = nullptr;
    int diamondNum() const { return reward_.num(); }
    bool taken() const { return reward_.taken(); }

    // The level a PopUp value holds.
    static const LvlCfgObj& LevelOf(const std::any& obj);

  protected:
    GameOverDlg(const GameOverDlg& o) : DialogPanel(o) {}
    void Awake() override;
    void OnBtnClick() override;
    // Pays the reward (the base: diamonds only).
    virtual void onRecClk();
    void drawNum();
    // Hides the dialog at once (the run it belongs to moves on underneath).
    void closeNow();
    // The level screen the dialog acts on; null when none is open (logged).
    static LevelScreenLogic* screen();

    GameOverRules::Reward reward_;
};

class PassLvlDlg : public GameOverDlg {
    TV_COMPONENT(PassLvlDlg)
  public:
    PassLvlDlg() = default;
    using GameOverDlg::PopUp;
    void PopUp(std::any obj) override;

    tv::SceneObject* endlessBtn = nullptr;
    bool needUnlock = false;

  protected:
    PassLvlDlg(const PassLvlDlg& o) : GameOverDlg(o) {}
    void Awake() override;
    void OnBtnClick() override;
    void onRecClk() override;
};

class EndlessOverDlg : public GameOverDlg {
    TV_COMPONENT(EndlessOverDlg)
  public:
    static constexpr const char* CONTENT = "本次无尽模式坚持到：第{0}周";
    EndlessOverDlg() = default;
    using GameOverDlg::PopUp;
    void PopUp(std::any obj) override;

    tv::Text* contentTxt = nullptr;

  protected:
    EndlessOverDlg(const EndlessOverDlg& o) : GameOverDlg(o) {}
    void Awake() override;
    void onRecClk() override;
};
