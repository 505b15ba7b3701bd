#pragma once
// The level detail: the weeks to last, the diamond reward and "challengeBtn", which spends one
// stamina point and starts a new run of the level (or opens the stamina dialog when there is none).
#include <any>
#include <functional>

#include "ui/DialogPanel.h"

class LvlCfgObj;
namespace tv {
class Text;
}

class LvlDetailDlg : public DialogPanel {
    TV_COMPONENT(LvlDetailDlg)
  public:
    LvlDetailDlg() = default;

    tv::Text* passTxt = nullptr;
    tv::Text* diamondNumTxt = nullptr;
    tv::Text* titleTxt = nullptr;
    // The level shown.
    const LvlCfgObj* data = nullptr;

    using DialogPanel::PopUp;
    // `obj` is the level row (const LvlCfgObj*); anything else throws std::invalid_argument and
    // opens nothing.
    void PopUp(std::any obj) override;

  protected:
    LvlDetailDlg(const LvlDetailDlg& o) : DialogPanel(o) {}
    void Awake() override;
    void OnBtnClick() override;

  private:
    void challenge();
    // A challenge was accepted: presses during the close start nothing more.
    bool accepted_ = false;
};
