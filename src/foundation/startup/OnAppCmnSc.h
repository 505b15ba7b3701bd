#pragma once
// Writes the save record when the app goes to the background and when it quits; returning to the
// foreground writes nothing. The startup adds it once the game has started.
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

  private:
    void save();
};
