/*
 * Passes setup and the app's pause and resume on to the one StrengthGOSc instance, keeping no
 * state of its own.
 */
#include "foundation/startup/StrengthSc.h"

#include "rules/meta/StrengthGOSc.h"

void StrengthSc::InitOnce(int _addStrnTime, int _maxStrnNum, IStrnthData* _iStrnthData) {
    StrengthGOSc::Ins().InitOnce(_addStrnTime, _maxStrnNum, _iStrnthData);
}

void StrengthSc::OnAppPause() {
    StrengthGOSc::Ins().OnApplicationPause(true);
}

void StrengthSc::OnAppResume() {
    StrengthGOSc::Ins().OnApplicationPause(false);
}
