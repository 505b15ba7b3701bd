#pragma once
// What the meal page and the result dialogs do to the run and the save record, whatever form the
// dialogs take (drawn or display-free): they only open, close and draw, and call these for the
// rest, so each write to the record happens in one place and in one order.
#include <functional>
#include <vector>

class ItemModelObj;
class LevelModel;
class LevelScreenLogic;
class LvlCfgObj;

namespace GameOverRules {

// The meal page opens: a run continued after a restart reopens it.
void OpenEat();
// The brewing barrels of the item row, in row order: what the meal page lists.
std::vector<ItemModelObj*> Barrels(const LevelModel& m);

// Diamonds a level pays: its number times LVL_DIA_RATE.
int LevelDiamonds(const LvlCfgObj& lvl);
// The endless bonus: the whole part of week × level × ENDLESS_DIA_RATE (32-bit float), at most
// `base`.
int EndlessBonus(int week, int lvlId, int base);

// The reward of one opening of a result dialog. It is paid at most once, however the buttons and
// the ad's report arrive; once paid it can no longer be doubled.
class Reward {
  public:
    void Reset(int num) {
        num_ = num;
        taken_ = false;
    }
    int num() const { return num_; }
    // Paid or given up: the opening is over.
    bool taken() const { return taken_; }
    // The completed ad: twice the diamonds. False (nothing changes) once paid.
    bool Double();
    // Pays through the diamond rules (DiamondLogic::ChangeNum); false when paid or given up.
    bool Grant();
    // Gives the reward up (the pass dialog's endless button); false when paid or given up.
    bool Forgo();

  private:
    int num_ = 0;
    bool taken_ = true;  // nothing to pay before the first opening
};

// The pass dialog opens: the level's diamonds; passedLvlNum raised by one (capped at
// MAX_LVL_NUM) when this level was not passed before, which asks for the unlock dialog; a level
// that unlocks no food cards offers the endless button instead, and never the unlock dialog.
struct PassOpen {
    int diamondNum = 0;
    bool needUnlock = false;
    bool endlessShown = false;
};
PassOpen OpenPass(const LvlCfgObj& lvl);
// Records the pass: passedLvlNum is at least the current level; the record is saved.
void SaveLvl();
// The receive button (or a completed ad): pays `r`, then `closeDlg`, ends the run through the
// screen's Quit, no run in progress, saves, opens the level list. False (nothing done) when the
// reward was paid already.
bool ReceivePass(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg);
// The endless button: gives `r` up, `closeDlg`, records the pass, endless play, closes the meal
// page. No diamonds. False (nothing done) when the reward was paid or given up already.
bool PassToEndless(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg);

// The endless result opens: the level's diamonds plus the endless bonus; the level's endless
// record keeps the best week.
struct EndlessOpen {
    int diamondNum = 0;
    int week = 0;
};
EndlessOpen OpenEndlessOver(const LvlCfgObj& lvl);
// The receive button (or a completed ad): pays `r`, `closeDlg`, no run in progress, ends the run
// (ClearLvl), opens the level list. False (nothing done) when paid already.
bool ReceiveEndless(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg);

}  // namespace GameOverRules
