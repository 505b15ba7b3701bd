#pragma once
// The narrow views of the save record that other services use.
#include <string>

class IGameData {
  public:
    virtual ~IGameData() = default;
    virtual void Save() = 0;
};

class IStrnthData {
  public:
    virtual ~IStrnthData() = default;
    virtual int strenCountTime() const = 0;
    virtual void strenCountTime(int value) = 0;
    virtual int currStrenNum() const = 0;
    virtual void currStrenNum(int value) = 0;
    // "yyyy-MM-dd HH:mm:ss"; empty when the record has none.
    virtual std::string getSaveTime() const = 0;
};

class IAdSaveData {
  public:
    virtual ~IAdSaveData() = default;
    virtual int AdTimes() const = 0;
    virtual void AdTimes(int value) = 0;
    virtual std::string SaveTime() const = 0;
    virtual bool CloseAd() const = 0;
    virtual void OnJumpDay() = 0;
    virtual void OnPlayAd() = 0;
};

struct IAdSaveDataExten {
    // The day rollover: when the date of the last save is not the network clock's date, the ad
    // counter goes to 0 and the record's OnJumpDay runs. Without a readable save time nothing
    // changes.
    static void InitAdTimes(IAdSaveData& data);
};
