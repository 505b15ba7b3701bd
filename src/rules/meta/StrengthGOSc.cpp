/*
 * Keeps a stock of points that regains one every addStrenTime seconds until it reaches
 * maxStrenNum. InitOnce loads the saved values, credits the time since the save and starts a
 * one-second timer; from then on the step, the resume after a pause and changeStrenNum all work on
 * the same two counters. Changed counters go to the data record before the update event is sent.
 */
#include "rules/meta/StrengthGOSc.h"

#include <algorithm>
#include <memory>

#include "foundation/EventManager.h"
#include "foundation/NetworkTime.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "player/IGameData.h"

namespace {
thread_local std::unique_ptr<StrengthGOSc> tIns;
}

StrengthGOSc& StrengthGOSc::Ins() {
    if (!tIns) tIns = std::make_unique<StrengthGOSc>();
    return *tIns;
}

void StrengthGOSc::Dispose() {
    tIns.reset();
}

StrengthGOSc::~StrengthGOSc() {
    // The timer's callback holds a bare this, so a pending one must not outlive the object.
    if (stepTimer) tv::GameClock::Ins().Cancel(stepTimer);
}

int64_t StrengthGOSc::NowSec() const {
    if (nowFunc) return nowFunc();
    return NetworkTime::Ins().NowStamp();
}

int64_t StrengthGOSc::SaveTimeToSec(const std::string& saveTime) {
    if (saveTime.empty()) return 0;
    try {
        const tv::DateTime t = tv::DateTime::Parse(saveTime);
        return static_cast<int64_t>(t.SecondsSince(tv::DateTime::LocalEpoch()));
    } catch (const std::exception&) {
        return 0;
    }
}

void StrengthGOSc::InitOnce(int _addStrnTime, int _maxStrnNum, IStrnthData* _iStrnthData) {
    maxStrenNum = _maxStrnNum;
    // At least 1, because initTimeByGap divides by it.
    addStrenTime = std::max(1, _addStrnTime);
    iStrnthData = _iStrnthData;
    // A repeated call only replaces the limits and the record; going on would credit the time gap
    // again and start a second timer.
    if (haveInited) return;
    haveInited = true;
    int64_t saved = 0;
    if (iStrnthData) {
        saved = SaveTimeToSec(iStrnthData->getSaveTime());
        strenCountTime = iStrnthData->strenCountTime();
        currStrenNum = iStrnthData->currStrenNum();
    }
    // Without a readable save time saved is 0, so the gap is the whole current stamp, which
    // normally fills the stock.
    initTimeByGap(NowSec() - saved);
    stepTimer = tv::GameClock::Ins().Schedule(1.0, true, [this] { step(); });
    writeData();
    sendUpdate();
}

void StrengthGOSc::initTimeByGap(int64_t _timeGap) {
    // A negative gap counts as 0, so a clock set back takes nothing away. With addStrenTime 600,
    // 100 seconds already counted and a gap of 1300, g is 1400: two points are gained and 200
    // seconds stay on the counter.
    const int64_t g =
        static_cast<int64_t>(std::max(0, strenCountTime)) + std::max<int64_t>(0, _timeGap);
    strenCountTime = static_cast<int>(g % addStrenTime);
    if (currStrenNum < maxStrenNum) {
        const int64_t n = currStrenNum + g / addStrenTime;
        if (n >= maxStrenNum) {
            currStrenNum = maxStrenNum;
            strenCountTime = 0;
        } else {
            currStrenNum = static_cast<int>(n);
        }
    } else {
        strenCountTime = 0;
    }
}

void StrengthGOSc::step() {
    // Each step books the next one and replaces the handle, so the destructor has the current
    // timer to cancel.
    stepTimer = tv::GameClock::Ins().Schedule(1.0, true, [this] { step(); });
    if (currStrenNum < maxStrenNum) {
        strenCountTime += 1;
        if (strenCountTime >= addStrenTime) {
            currStrenNum += 1;
            strenCountTime = 0;
        }
        writeData();
    }
    sendUpdate();
}

void StrengthGOSc::OnApplicationPause(bool pause) {
    if (pause) {
        isPaused = true;
        lastPauseTime = NowSec();
        return;
    }
    if (!isPaused) return;  // a resume without a pause before it counts nothing
    isPaused = false;
    initTimeByGap(NowSec() - lastPauseTime);
    // The record must hold the caught-up values: the next save stamps a fresh time on it.
    writeData();
    sendUpdate();
}

bool StrengthGOSc::changeStrenNum(int num) {
    const int n = currStrenNum + num;
    if (n < 0) return false;
    currStrenNum = n;
    // Gains beyond the maximum are dropped, yet the call still succeeds. The cleared counter makes
    // the first point spent from a full stock take a whole interval to return.
    if (n >= maxStrenNum) {
        currStrenNum = maxStrenNum;
        strenCountTime = 0;
    }
    writeData();
    sendUpdate();
    return true;
}

void StrengthGOSc::writeData() {
    if (!iStrnthData) return;
    iStrnthData->strenCountTime(strenCountTime);
    iStrnthData->currStrenNum(currStrenNum);
}

std::string StrengthGOSc::NumTxt() const {
    return tv::Fmt("{0}/{1}", currStrenNum, maxStrenNum);
}

std::string StrengthGOSc::TimeTxt() const {
    if (currStrenNum >= maxStrenNum) return "";
    // With an interval of 600 and 200 seconds counted, 400 remain, shown as 06:40.
    const int r = addStrenTime - strenCountTime;
    return tv::Fmt("{0:d2}:{1:d2}", r / 60, r % 60);
}

void StrengthGOSc::sendUpdate() {
    EventManager::SendMessage(UPDATE_VIEW_EVT);
}
