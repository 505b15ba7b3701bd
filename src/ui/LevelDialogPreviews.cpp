// The meal page and the result dialogs over a sample run, for `thornvale --panel NAME`.
#include <memory>

#include "config/LevelCfg.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/SampleRun.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kBarrelId = 9;

// A new run of `lvl` (levels below it passed) on a record in memory, on the level screen.
LevelPanel* SampleRun(int lvl) {
    sample::LoadTables();
    // The level shown is the next one to pass: SampleRun(3) records two levels as passed.
    sample::RunRecord(lvl).passedLvlNum = lvl - 1;
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    if (!p) return nullptr;
    // Set before OnEnter, so the screen already has its dialogs when it is entered.
    p->runDialogs(&LevelDialogs::Ins());
    p->OnEnter(false);
    return p;
}

void ShowEat() {
    LevelPanel* p = SampleRun(1);
    if (!p) return;
    // Two different amounts, so that each barrel's cell shows its own count.
    const int cut[] = {4, 7};
    for (int c : cut)
        if (ItemModelObj* b = p->lvlMdl().creatNewItem(kBarrelId)) b->totalCutFood(c);
    p->lvlMdl().creatNewItem(4);
    p->lvlMdl().currStockNum(12);
    // The items and the stock were changed directly on the model, so the screen is redrawn before
    // the page opens over it.
    p->updateView();
    LevelDialogs::Ins().OpenEatPanel();
}

void ShowPass(int lvl) {
    LevelPanel* p = SampleRun(lvl);
    if (!p) return;
    // Set after SampleRun, because that call sets up the record this line writes to.
    SaveData::Ins().curWeekNum = p->lvlMdl().lvlCfgObj()->passLvlNum;
    p->updateView();
    LevelDialogs::Ins().OpenPassLvlDlg(*p->lvlMdl().lvlCfgObj());
}

void ShowEndless() {
    LevelPanel* p = SampleRun(2);
    if (!p) return;
    SaveData::Ins().curWeekNum = 20;
    p->updateView();
    LevelDialogs::Ins().OpenEndlessOverDlg(*p->lvlMdl().lvlCfgObj());
}

}  // namespace

// PassLvlDlg and PassLvlDlgEndless share ShowPass and differ only in the level, 3 or 10; the
// dialog works out from it whether the endless button shows.
void RegisterLevelDialogPreviews() {
    PanelPreviews::Add("EatPanel", "the meal page: level 1, two brewing barrels", ShowEat);
    PanelPreviews::Add("PassLvlDlg", "the pass dialog of level 3 (unlocks cards)",
                       [] { ShowPass(3); });
    PanelPreviews::Add("PassLvlDlgEndless", "the pass dialog of level 10 (endless button)",
                       [] { ShowPass(10); });
    PanelPreviews::Add("EndlessOverDlg", "the endless result of level 2 in week 20", ShowEndless);
}
