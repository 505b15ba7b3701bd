#pragma once
// The stamina label: "numTxt" shows the points out of the most ("3/5"), "timeTxt" the time to the
// next point ("09:59", empty when full). It redraws on every update of the stamina service while
// it is enabled.
#include "foundation/EventManager.h"
#include "foundation/view/MonoSingletons.h"

namespace tv {
class Text;
}

class StrenthUITxtSc : public tv::YMonoSingleton<StrenthUITxtSc> {
    TV_COMPONENT(StrenthUITxtSc)
  public:
    StrenthUITxtSc() = default;

    tv::Text* numTxt = nullptr;
    tv::Text* timeTxt = nullptr;

    void Show();

  protected:
    // A clone finds its own labels.
    StrenthUITxtSc(const StrenthUITxtSc& o) : tv::YMonoSingleton<StrenthUITxtSc>(o) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventManager::Handle handle = 0;  // while enabled
};
