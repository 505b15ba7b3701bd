#pragma once
// The base of every screen: its lifecycle operations, the wiring of every button under it to one
// click handler, and the press effect that every click plays.
//
// "Show" and "hide" are activating and deactivating the panel's object. The creation step is the
// engine's Awake: subclasses that override it call the base first, so the buttons are wired before
// they look up their children; OnBtnClick overrides call the base first and then compare the name
// of curClickBtn with their button names.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "ui/UISysDefine.h"

namespace tv {
class Button;
}

class BasePanel : public tv::Component {
    TV_COMPONENT(BasePanel)
  public:
    // Each half of the press effect, in seconds.
    static constexpr float SCALE_TIME = 0.1f;

    BasePanel() = default;

    // Made anew when it is ever found empty.
    UIType& CurrentUIType();

    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnResume();
    virtual void OnPause();
    virtual void PopUp() {}
    // OnExit, then destroys the panel's object.
    virtual void DestoryPanel();

    void ShowPanel() {}

    // Every button under the panel by object name, the first of each name.
    const std::unordered_map<std::string, tv::Button*>& buttonDic() const { return _buttonDic; }

  protected:
    BasePanel(const BasePanel& o);

    void Awake() override { InitBtn(); }
    // Registers OnBtnClick on every button under the panel, inactive ones included.
    virtual void InitBtn();
    // Records the pressed button (the event system's selected object) and plays the press effect
    // on it: scale 1.2 over SCALE_TIME, then back to 1, on unscaled time.
    virtual void OnBtnClick();

    // The button object of the click being handled.
    tv::Weak<tv::SceneObject> curClickBtn;

  private:
    std::unique_ptr<UIType> _currentUIType = std::make_unique<UIType>();
    std::unordered_map<std::string, tv::Button*> _buttonDic;
};
