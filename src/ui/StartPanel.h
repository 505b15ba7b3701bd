#pragma once
// The start screen: "startBtn" continues the stored run or opens the level list, "talentBtn"
// (shown once a level is passed) opens the talent screen, and "testBtn" (hidden unless the dev
// flag shows it) plays a rewarded ad whose reward is a floating tip.
#include "ui/BasePanel.h"

namespace tv {
class Text;
class ComponentRegistry;
}  // namespace tv

class StartPanel : public BasePanel {
    TV_COMPONENT(StartPanel)
  public:
    StartPanel() = default;

    tv::SceneObject* startBtn = nullptr;
    tv::Text* startTxt = nullptr;
    tv::SceneObject* talentBtn = nullptr;

    void OnEnter() override;
    void updateView();

    // Shows "testBtn" (the dev flag --test-btn). Per thread.
    static bool& showTestBtn();

  protected:
    StartPanel(const StartPanel& o) : BasePanel(o) {}
    void Awake() override;
    void OnBtnClick() override;
};

// The start screen, the level list and its cells, the level detail, the settings dialog and the
// stamina label, by name for view templates.
void RegisterStartMenuComponents(tv::ComponentRegistry& r);
// Wires the menus into the level screen (its settings button opens SettingDlg). Once per thread,
// before the level screen is made; safe to call again.
void RegisterStartMenus();
// `thornvale --panel StartPanel|LevelChoosePanel|LvlDetailDlg|SettingDlg` with sample records.
void RegisterStartMenuPreviews();
