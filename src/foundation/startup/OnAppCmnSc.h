#pragma once
// Writes the save record when the app goes to the background and when it quits; returning to the
// foreground writes nothing. On the desktop a window that loses the focus writes it too (the game
// runs on behind the other window). The startup adds it once the game has started.
#include "platform/engine/core/Component.h"

class IGameData;

class OnAppCmnSc : public tv::Component {
    TV_COMPONENT(OnAppCmnSc)
  public:
    OnAppCmnSc() = default;

    // The record to save (not owned; it outlives the scene).
    IGameData* gd = nullptr;
    void Init(IGameData* _gd) { gd = _gd; }

  protected:
    void OnAppPause() override;
    void OnQuit() override;
    void OnAppFocus(bool focused) override;

  private:
    void save();
};
