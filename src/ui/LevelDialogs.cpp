/*
 * Carries out the run's dialog requests by fetching the matching panel from UIMgr and opening it.
 * When a panel to open cannot be had, the failure is logged and the request dropped, except that
 * ShowTipDlg still runs its close action. The class keeps no state of its own;
 * RegisterLevelDialogs adds the setup that gives the shared object to level screens.
 */
#include "ui/LevelDialogs.h"

#include <any>
#include <optional>

#include "config/LevelCfg.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "ui/EatPanel.h"
#include "ui/GameOverDlg.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"
#include "ui/TipDadDlg.h"
#include "ui/UIMgr.h"

LevelDialogs& LevelDialogs::Ins() {
    // Each thread gets its own object, which lives until that thread ends, so a pointer given to
    // runDialogs must not be used after that.
    thread_local LevelDialogs d;
    return d;
}

void LevelDialogs::OpenEatPanel() {
    if (EatPanel* p = UIMgr::GU<EatPanel>())
        p->PopUp();
    else
        tv::Log::Error("LevelDialogs: no meal page");
}

void LevelDialogs::CloseEatPanel() {
    // A run that never reached a meal has no page to close.
    if (UIMgr::Ins().IsCached(EatPanel::kTypeName)) UIMgr::Ins().ClosePanel<EatPanel>();
}

// The any must hold exactly const LvlCfgObj*, the type GameOverDlg::LevelOf casts to. The dialog
// keeps the address, so the level has to outlive its use there.
void LevelDialogs::OpenPassLvlDlg(const LvlCfgObj& lvl) {
    if (PassLvlDlg* d = UIMgr::GU<PassLvlDlg>())
        d->PopUp(std::any(&lvl));
    else
        tv::Log::Error("LevelDialogs: no pass dialog");
}

void LevelDialogs::OpenEndlessOverDlg(const LvlCfgObj& lvl) {
    if (EndlessOverDlg* d = UIMgr::GU<EndlessOverDlg>())
        d->PopUp(std::any(&lvl));
    else
        tv::Log::Error("LevelDialogs: no endless result dialog");
}

void LevelDialogs::ShowTipDlg(const std::string& title, const std::string& text,
                              RunAction onClose) {
    TipDlg* d = UIMgr::GU<TipDlg>();
    if (!d) {
        // Without the dialog the run still has to close.
        tv::Log::Error("LevelDialogs: no tip dialog");
        if (onClose) onClose();
        return;
    }
    d->PopUp(title, text, std::nullopt, false);
    d->callBack(std::move(onClose));
}

void LevelDialogs::OpenLevelChoose() {
    if (LevelChoosePanel* p = UIMgr::GU<LevelChoosePanel>())
        p->PopUp();
    else
        tv::Log::Error("LevelDialogs: no level list");
}

void LevelDialogs::CloseLevelScreen() {
    if (UIMgr::Ins().IsCached(LevelPanel::kTypeName)) UIMgr::Ins().ClosePanel<LevelPanel>();
}

void RegisterLevelDialogComponents(tv::ComponentRegistry& r) {
    r.Register<EatPanel>();
    r.Register<BarrelCellSc>();
    r.Register<GameOverDlg>();
    r.Register<PassLvlDlg>();
    r.Register<EndlessOverDlg>();
}

void RegisterLevelDialogs() {
    LevelPanel::AddSetup([](LevelPanel& p) { p.runDialogs(&LevelDialogs::Ins()); });
}
