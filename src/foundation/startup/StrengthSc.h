#pragma once
// The stamina service on the scene: a single instance on the shared holder object that tells the
// service (rules/meta/StrengthGOSc.h) when the app goes to the background and comes back.
#include "foundation/view/MonoSingletons.h"

class IStrnthData;

class StrengthSc : public tv::MonoSgltnGOPrnt<StrengthSc> {
    TV_COMPONENT(StrengthSc)
  public:
    StrengthSc() = default;
    // The service's InitOnce.
    void InitOnce(int _addStrnTime, int _maxStrnNum, IStrnthData* _iStrnthData);

  protected:
    void OnAppPause() override;
    void OnAppResume() override;
};
