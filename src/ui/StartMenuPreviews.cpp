// Previews of the start screen, the level list, the level detail and the settings dialog, on an
// in-memory record.
#include <any>
#include <memory>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LvlDetailDlg.h"
#include "ui/PanelPreviews.h"
#include "ui/SampleRun.h"
#include "ui/SettingDlg.h"
#include "ui/StartPanel.h"
#include "ui/UIMgr.h"

namespace {

// A player who passed `passed` levels, with 3 stamina points and 100 s counted to the next.
SaveData& SampleRecord(int passed) {
    sample::LoadTables();
    SaveData& sd = sample::FreshRecord();
    sd.passedLvlNum = passed;
    sd.curStrnNum = 3;
    sd.strnCntTime = 100;
    sd.saveTime.clear();  // no time away to catch up on
    // The service is disposed before it is set up again, so that each preview starts it on its own
    // record and not on what an earlier one left.
    StrengthGOSc::Dispose();
    // This clock stands still at 0, so time measured by it never advances and the sample does not
    // depend on when it is shown.
    StrengthGOSc::Ins().SetNowFunc([] { return int64_t{0}; });
    StrengthGOSc::Ins().InitOnce(TheUtils::ADD_STRN_TIME, TheUtils::MAX_STRN_NUM, &sd);
    return sd;
}

}  // namespace

// Each preview is a callback that makes its own record before it opens a panel, so the previews
// can be opened in any order.
void RegisterStartMenuPreviews() {
    PanelPreviews::Add("StartPanel", "the start screen: level 3 in progress, 2 passed", [] {
        SaveData& sd = SampleRecord(2);
        // Set before the panel is shown, because StartPanel reads the record in OnEnter: a level
        // number other than 0 gives the continue label.
        sd.curLvlNum = 3;
        UIMgr::Ins().ShowPanel<StartPanel>();
    });
    PanelPreviews::Add("StartPanelNew", "the start screen of a new player", [] {
        // With 0 levels passed the talent button stays hidden.
        SampleRecord(0);
        UIMgr::Ins().ShowPanel<StartPanel>();
    });
    PanelPreviews::Add("LevelChoosePanel",
                       "the level list: 2 passed, endless record week 7 on level 2", [] {
                           SaveData& sd = SampleRecord(2);
                           sd.endlessRec[2] = 7;
                           if (auto* p = UIMgr::GU<LevelChoosePanel>()) p->PopUp();
                       });
    PanelPreviews::Add("LvlDetailDlg", "the level detail of level 3 over the level list", [] {
        SaveData& sd = SampleRecord(2);
        sd.endlessRec[2] = 7;
        // The list opens first so that the detail dialog comes up over it.
        if (auto* p = UIMgr::GU<LevelChoosePanel>()) p->PopUp();
        // The dialog is handed the address of the table's own entry, so that entry has to outlive
        // it. If the tables have no level 3, only the list opens.
        const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
        if (auto it = lvls.find(3); it != lvls.end())
            if (auto* d = UIMgr::GU<LvlDetailDlg>()) d->PopUp(std::any(&it->second));
    });
    PanelPreviews::Add("SettingDlg", "the in-run settings dialog", [] {
        SampleRecord(1);
        if (auto* d = UIMgr::GU<SettingDlg>()) d->PopUp(std::any{});
    });
}
