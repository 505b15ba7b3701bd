#pragma once
// A pop-up panel: it opens over a dim mask taken from the UI pool with a bounce (unscaled time, so
// it opens at the same speed whatever the game speed) and shrinks away when closed (scaled time).
// Each opening has exactly one mask; closing returns it once.
#include <any>
#include <cstdint>

#include "ui/BasePanel.h"

class DialogPanel : public BasePanel {
    TV_COMPONENT(DialogPanel)
  public:
    // The pool template of the dim mask.
    static constexpr const char* BLK_MSK = "BlackMask";
    // The button that closes dialogs and slide pages.
    static constexpr const char* CLOSE_BTN_NAME = "CloseBtn";

    DialogPanel() = default;

    using BasePanel::PopUp;
    // Opens with mask and bounce; `obj` is the dialog's data (ignored here).
    virtual void PopUp(std::any obj);
    // Scale to 0 over 0.2 s (out-bounce, scaled time), then OnExit.
    virtual void CloseView();
    // Stops the dialog's tweens, hides it and returns its mask to the pool.
    void OnExit() override;

    // The mask of the current opening (null when closed).
    tv::SceneObject* mask() const { return backGround.get(); }
    // Counts the openings; a handler can tell whether a callback reopened the dialog.
    uint64_t openings() const { return _openings; }

  protected:
    DialogPanel(const DialogPanel& o) : BasePanel(o) {}
    // The base handling, then CloseView for "CloseBtn".
    void OnBtnClick() override;

    tv::Weak<tv::SceneObject> backGround;

  private:
    uint64_t _openings = 0;
};
