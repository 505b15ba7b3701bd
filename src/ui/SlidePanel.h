#pragma once
// A full-screen page that slides in from the right (0.4 s, out-expo) and back out (0.2 s,
// in-expo), both on unscaled time. isAniLocking is set from the start of the slide-out until
// OnExit, so subclasses can refuse clicks meanwhile.
#include "platform/engine/core/Math.h"
#include "ui/BasePanel.h"

class SlidePanel : public BasePanel {
    TV_COMPONENT(SlidePanel)
  public:
    SlidePanel() = default;

    // Activates the page, puts it one panel width to the right and slides it in.
    void PopUp() override;
    // Slides the page out, then OnExit.
    void closeView();
    // Hides the page and clears the lock.
    void OnExit() override;

    bool locked() const { return isAniLocking; }

  protected:
    SlidePanel(const SlidePanel& o) : BasePanel(o) {}
    // The base handling, then closeView for "CloseBtn".
    void OnBtnClick() override;

    // The off-screen place, (panel width, 0, 0), computed at each opening.
    tv::Vec3 outV;
    bool isAniLocking = false;
};
