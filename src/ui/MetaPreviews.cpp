// Previews of the talent screen, the diamond counter and the reward dialogs, on a sample record
// kept in memory (the player's stored record is never touched).
#include <any>
#include <cstdint>
#include <memory>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/DiamondSc.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/SampleRun.h"
#include "ui/TalentPanel.h"
#include "ui/UIMgr.h"

namespace {

// A record part-way through the game: three levels passed, some diamonds and talents.
void SampleRecord() {
    sample::LoadTables();
    SaveData& sd = sample::FreshRecord();
    sd.passedLvlNum = 3;
    sd.diamond = 2860;
    sd.addDiamondTime = 3;
    const auto lists = TalentLogic::BuildLists();
    // A few raised talents, taken from the cards the record has unlocked.
    const int foodLvls[] = {10, 4, 2, 1};
    for (size_t i = 0; i < std::size(foodLvls) && i * 2 < lists.foodLst.size(); ++i)
        sd.foodTal[lists.foodLst[i * 2]->idCfg()] = foodLvls[i];
    if (!lists.itemLst.empty()) sd.itemTal[lists.itemLst.front()->idCfg()] = 3;
}

}  // namespace

void RegisterMetaPanelPreviews() {
    PanelPreviews::Add("TalentPanel", "the talent screen: level 3 passed, some talents raised", [] {
        SampleRecord();
        if (TalentPanel* p = UIMgr::GU<TalentPanel>()) p->PopUp();
    });
    PanelPreviews::Add("DiamondSc", "the diamond counter on a plain screen", [] {
        SampleRecord();
        DiamondSc::Place(UIMgr::Ins().NormalTf.get(), {0, 300, 0});
    });
    PanelPreviews::Add("AddDiamondDlg", "the diamond ad dialog: 3 of 10 taken today", [] {
        SampleRecord();
        if (AddDiamondDlg* d = UIMgr::GU<AddDiamondDlg>()) d->PopUp(std::any{});
    });
    PanelPreviews::Add("AddStrenthDlg", "the stamina ad dialog: no stamina, 07:12 to the next", [] {
        SampleRecord();
        // The stamina service on the sample record, counted from its save time.
        SaveData& sd = SaveData::Ins();
        sd.curStrnNum = 0;
        sd.strnCntTime = 168;
        StrengthGOSc::Dispose();
        const int64_t saved = StrengthGOSc::SaveTimeToSec(sd.saveTime);
        StrengthGOSc::Ins().SetNowFunc([saved] { return saved; });
        StrengthGOSc::Ins().InitOnce(TheUtils::ADD_STRN_TIME, TheUtils::MAX_STRN_NUM, &sd);
        if (AddStrenthDlg* d = UIMgr::GU<AddStrenthDlg>()) d->PopUp(std::any{});
    });
    PanelPreviews::Add("UnlockCardDlg", "the unlock dialog after the first pass of level 3", [] {
        SampleRecord();
        if (UnlockCardDlg* d = UIMgr::GU<UnlockCardDlg>()) d->PopUp(std::any{});
    });
}
