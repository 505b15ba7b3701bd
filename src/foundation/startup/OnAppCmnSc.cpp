#include "foundation/startup/OnAppCmnSc.h"

#include "player/IGameData.h"

void OnAppCmnSc::OnAppPause() {
    save();
}

void OnAppCmnSc::OnQuit() {
    save();
}

void OnAppCmnSc::OnAppFocus(bool focused) {
    if (!focused) save();
}

// A failed write throws; the engine logs it as an error of this hook and the app goes on.
void OnAppCmnSc::save() {
    if (gd) gd->Save();
}
