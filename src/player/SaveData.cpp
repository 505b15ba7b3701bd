/*
 * Stamps and writes the player's record, resets the daily counters when the date changes, and
 * gives the run fields their starting values.
 */
#include "player/SaveData.h"

#include "foundation/NetworkTime.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

void IAdSaveDataExten::InitAdTimes(IAdSaveData& data) {
    try {
        const std::string saved = data.SaveTime();
        if (saved.empty()) return;  // never saved
        const std::string savedDay = saved.substr(0, saved.find(' '));
        tv::DateTime::Parse(savedDay);  // a malformed save time stops here
        const std::string today = NetworkTime::Ins().Now().ToString("yyyy-MM-dd");
        if (savedDay != today) {
            data.AdTimes(0);
            data.OnJumpDay();
        }
    } catch (const std::exception&) {
    }
}

void SaveData::Save() {
    if (!allowSave_) return;
    // This must come before saveTime is overwritten: the rollover compares the old date with
    // today's, and after the new stamp they would match.
    IAdSaveDataExten::InitAdTimes(*this);
    saveTime = NetworkTime::Ins().Now().ToString("yyyy-MM-dd HH:mm:ss");
    // The actions run before the write, so whatever they change in the record is stored with it.
    if (!onSaveAct.empty()) onSaveAct.Invoke();
    GameData<SaveData>::Save();
    tv::Log::Info("存档！！");
}

void SaveData::Init() {
    // A level number other than 0 means a run is in progress, and its fields are kept.
    if (curLvlNum != 0) return;
    curFdCrd.clear();
    curItmCrd.clear();
    clearedCrds.clear();
    curAddCrd.clear();
    curWeekNum = 1;
    curDrawNum = 0;
    curStockNum = 0;
    drawOpen = 1;
    eatOpen = 0;
    isAddFoodMdl = 1;
    allowSave_ = true;
}

void SaveData::InitOnce() {
    Init();
    IAdSaveDataExten::InitAdTimes(*this);
}
