#pragma once
// The stamina service: points, the countdown to the next point, the once-a-second step on real
// time, catching up on time spent away, and spending or gaining points.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

class IStrnthData;

class StrengthGOSc {
  public:
    static constexpr const char* UPDATE_VIEW_EVT = "StrnGOSc_UD_VW_EVT";

    // One service per thread, made on first use; it lives as long as the thread.
    static StrengthGOSc& Ins();
    // Forgets this thread's service (tests and the simulator start from a fresh one).
    static void Dispose();

    StrengthGOSc() = default;
    ~StrengthGOSc();
    StrengthGOSc(const StrengthGOSc&) = delete;
    StrengthGOSc& operator=(const StrengthGOSc&) = delete;

    void InitOnce(int _addStrnTime, int _maxStrnNum, IStrnthData* _iStrnthData);
    void initTimeByGap(int64_t _timeGap);
    // Spends (negative) or gains points; false and no change when the points would go below 0.
    bool changeStrenNum(int num);

    // The engine's pause and resume notifications.
    void OnApplicationPause(bool pause);

    int CurrStrenNum() const { return currStrenNum; }
    int MaxStrenNum() const { return maxStrenNum; }
    int StrenCountTime() const { return strenCountTime; }
    bool HaveInited() const { return haveInited; }
    // The stamina label's texts: "3/5", and the time to the next point ("06:40"; empty when full).
    std::string NumTxt() const;
    std::string TimeTxt() const;

    // Now in whole seconds; the network clock's stamp unless replaced (tests).
    using NowFunc = std::function<int64_t()>;
    void SetNowFunc(NowFunc f) { nowFunc = std::move(f); }
    int64_t NowSec() const;
    // The save time "yyyy-MM-dd HH:mm:ss" in whole seconds on the same scale as NowSec; 0 when
    // absent or unreadable.
    static int64_t SaveTimeToSec(const std::string& saveTime);

  private:
    void step();
    void writeData();
    void sendUpdate();

    bool haveInited = false;
    int maxStrenNum = 5;
    int addStrenTime = 600;
    int currStrenNum = 0;
    int strenCountTime = 0;
    IStrnthData* iStrnthData = nullptr;
    int64_t lastPauseTime = 0;
    bool isPaused = false;
    tv::TimerHandle stepTimer;
    NowFunc nowFunc;
};
