#pragma once
// A group of toggle buttons labelled from a list of names. SwitchBtnGroupSc sits on the holder;
// each toggle child carries a ToggleBtnTxtSc (plain label) or a ToggleBtnSc (label found anew each
// time it is shown, state re-applied a moment later). The label of the toggle at place i is
// btnNames[i]; its colour follows the toggle's state.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace tv {
class Text;
class Toggle;
}  // namespace tv

class SwitchBtnGroupSc : public tv::Component {
    TV_COMPONENT(SwitchBtnGroupSc)
  public:
    SwitchBtnGroupSc() = default;
    // The label of each toggle, by its place among the holder's children.
    std::vector<std::string> btnNames;
    // Press the first toggle (0.017 s of unscaled time after each showing).
    bool clickFirstBtn = true;
    void ApplyProperties(const tv::Json& j) override;

  protected:
    void OnEnable() override;
};

class ToggleBtnTxtSc : public tv::Component {
    TV_COMPONENT(ToggleBtnTxtSc)
  public:
    using Call = std::function<void(ToggleBtnTxtSc*)>;
    ToggleBtnTxtSc() = default;

    tv::Text* mText = nullptr;
    tv::Color onTxtColor{1, 1, 1, 1};
    tv::Color offTxtColor{1, 1, 1, 1};
    Call onUpdateView, onIsOn, onIsOff;

    void UpdateView() {
        if (onUpdateView) onUpdateView(this);
    }
    // On: onIsOn, then the on colour; off: onIsOff, then the off colour.
    void OnValueChanged(bool value);
    void ApplyProperties(const tv::Json& j) override;

  protected:
    ToggleBtnTxtSc(const ToggleBtnTxtSc& o);
    void Awake() override;
    void OnEnable() override;
};

class ToggleBtnSc : public tv::Component {
    TV_COMPONENT(ToggleBtnSc)
  public:
    using Call = std::function<void(ToggleBtnSc*)>;
    ToggleBtnSc() = default;

    tv::Text* mText = nullptr;
    tv::Color onTxtColor{1, 1, 1, 1};
    tv::Color offTxtColor{1, 1, 1, 1};
    Call onUpdateView, onIsOn, onIsOff;

    void UpdateView() {
        if (onUpdateView) onUpdateView(this);
    }
    void OnValueChanged(bool value);
    void ApplyProperties(const tv::Json& j) override;

  protected:
    ToggleBtnSc(const ToggleBtnSc& o);
    void Awake() override;
    void OnEnable() override;
};
