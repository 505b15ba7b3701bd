#pragma once
// Buttons and toggles. Both are selectables: interactable (and every CanvasGroup above
// interactable), selected by the event system when pressed, and tinted by their target graphic
// (the graphic on the same object unless set): white when interactable, the disabled colour when
// not.
#include <string>
#include <vector>

#include "platform/ActionList.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"

namespace tv {

class Graphic;
class ToggleGroup;

class Selectable : public Component, public IPointerDownHandler {
    TV_COMPONENT_ABSTRACT(Selectable)
  public:
    bool interactable() const { return interactable_; }
    void interactable(bool i);
    // Own flag and every CanvasGroup above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* g) { target_ = g; }
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerDown(PointerEventData& e) override;
    void ApplyProperties(const Json& j) override;
    void RemapReferences(const CloneMap& m) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

  private:
    bool interactable_ = true;
    Weak<Graphic> target_;
    Weak<Graphic> tinted_;
};

class Button : public Selectable, public IPointerClickHandler {
    TV_COMPONENT(Button)
  public:
    Button() = default;
    // Runs on every click while the button is active, enabled and interactable.
    ActionList<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // As a click would (used by scripted presses).
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
    TV_COMPONENT(Toggle)
  public:
    Toggle() = default;
    bool isOn() const { return isOn_; }
    // Sets the state; with a group, turning on turns the others off. Listeners run on a change.
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void group(ToggleGroup* g);
    // Shown while on (its object is activated/deactivated); may be unset.
    Weak<SceneObject> graphic;
    ActionList<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void ApplyProperties(const Json& j) override;
    void RemapReferences(const CloneMap& m) override;

  protected:
    Toggle(const Toggle& o);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
    TV_COMPONENT(ToggleGroup)
  public:
    ToggleGroup() = default;
    // false: clicking the one toggle that is on keeps it on.
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void ApplyProperties(const Json& j) override;

  protected:
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace tv
