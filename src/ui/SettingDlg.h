#pragma once
// The in-run settings: the speed toggles ("正常", "快进"), "AbandonBtn" (the run ends, the level
// list opens) and "BackBtn" (the run is kept for later, the start screen opens).
#include <any>

#include "ui/DialogPanel.h"

class ToggleBtnTxtSc;

class SettingDlg : public DialogPanel {
    TV_COMPONENT(SettingDlg)
  public:
    static constexpr const char* FAST_TXT = "快进";

    SettingDlg() = default;

    // The speed of the toggle's label: raised for "快进", normal for any other.
    static void OnSpeedToggle(ToggleBtnTxtSc* t);

    using DialogPanel::PopUp;
    void PopUp(std::any obj) override;

  protected:
    SettingDlg(const SettingDlg& o) : DialogPanel(o) {}
    void Awake() override;
    void OnBtnClick() override;

  private:
    // The run was left (abandoned or kept): presses during the close do nothing more.
    bool left_ = false;
};
