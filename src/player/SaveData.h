#pragma once
// The player's whole progress: the run in progress, levels, endless records, diamonds, talents,
// stamina and the daily ad counters. One record, written whole under "save".
#include <string>
#include <vector>

#include "platform/ActionList.h"
#include "platform/OrderedMap.h"
#include "player/GameData.h"
#include "player/IGameData.h"

class SaveData : public GameData<SaveData>,
                 public IGameData,
                 public IStrnthData,
                 public IAdSaveData {
  public:
    using IntMap = tv::OrderedMap<int, int>;

    // Stored fields, in this order.
    int passedLvlNum = 0;
    int curLvlNum = 0;
    std::vector<std::vector<int>> curFdCrd;
    std::vector<std::vector<int>> curItmCrd;
    int curWeekNum = 1;
    std::vector<int> clearedCrds;
    int curDrawNum = 0;
    int curStockNum = 0;
    int drawOpen = 1;
    int isAddFoodMdl = 1;
    std::vector<int> curAddCrd;
    int eatOpen = 0;
    int addRdmTms = 0;
    int addFromCfg = 0;
    int addFromType = 0;
    IntMap endlessRec;
    IntMap foodTal;
    IntMap itemTal;
    int diamond = 0;
    int strnCntTime = 0;
    int curStrnNum = 5;
    std::string saveTime;  // empty: never saved
    int adTimes = 0;
    int refreshNum = 0;  // 3 once a new record is created
    int addDiamondTime = 0;

    template <class V>
    void VisitFields(V& v) {
        v("passedLvlNum", passedLvlNum);
        v("curLvlNum", curLvlNum);
        v("curFdCrd", curFdCrd);
        v("curItmCrd", curItmCrd);
        v("curWeekNum", curWeekNum);
        v("clearedCrds", clearedCrds);
        v("curDrawNum", curDrawNum);
        v("curStockNum", curStockNum);
        v("drawOpen", drawOpen);
        v("isAddFoodMdl", isAddFoodMdl);
        v("curAddCrd", curAddCrd);
        v("eatOpen", eatOpen);
        v("addRdmTms", addRdmTms);
        v("addFromCfg", addFromCfg);
        v("addFromType", addFromType);
        v("endlessRec", endlessRec);
        v("foodTal", foodTal);
        v("itemTal", itemTal);
        v("diamond", diamond);
        v("strnCntTime", strnCntTime);
        v("curStrnNum", curStrnNum);
        v("saveTime", saveTime);
        v("adTimes", adTimes);
        v("refreshNum", refreshNum);
        v("addDiamondTime", addDiamondTime);
    }

    // Actions run just before every write (not stored).
    tv::ActionList<> onSaveAct;
    tv::ActionList<>::Handle addOnSave(tv::ActionList<>::Listener act) {
        return onSaveAct.Add(std::move(act));
    }
    bool RemoveOnSave(tv::ActionList<>::Handle h) { return onSaveAct.Remove(h); }

    // Properties.
    bool drawBtnOpen() const { return drawOpen != 0; }
    void drawBtnOpen(bool v) { drawOpen = v ? 1 : 0; }
    bool hasContinueLvl() const { return curLvlNum != 0; }
    bool isAddFoodModel() const { return isAddFoodMdl == 1; }
    void isAddFoodModel(bool v) { isAddFoodMdl = v ? 1 : 0; }
    bool hasCacheAdd() const { return !curAddCrd.empty(); }
    bool isEating() const { return eatOpen == 1; }
    void isEating(bool v) { eatOpen = v ? 1 : 0; }
    bool allowSave() const { return allowSave_; }
    void allowSave(bool v) { allowSave_ = v; }

    // IStrnthData
    int strenCountTime() const override { return strnCntTime; }
    void strenCountTime(int v) override { strnCntTime = v; }
    int currStrenNum() const override { return curStrnNum; }
    void currStrenNum(int v) override { curStrnNum = v; }
    std::string getSaveTime() const override { return saveTime; }

    // IAdSaveData
    int AdTimes() const override { return adTimes; }
    void AdTimes(int v) override { adTimes = v; }
    std::string SaveTime() const override { return saveTime; }
    bool CloseAd() const override { return false; }
    void OnJumpDay() override { addDiamondTime = 0; }
    void OnPlayAd() override {}

    // Rollover, save time, the on-save actions, then the write; nothing while saving is off.
    void Save() override;
    void OnCreateData() override { refreshNum = 3; }
    // Starting values of the run fields when no run is in progress.
    void Init();
    // Init, then the day rollover.
    void InitOnce();

  private:
    bool allowSave_ = true;
};
