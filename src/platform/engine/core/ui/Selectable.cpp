/*
 * Turns pointer clicks into button callbacks and toggle changes, and tints a graphic to match the
 * control's own interactable flag. An enabled Toggle is listed in its ToggleGroup, and both sides
 * hold plain pointers, so a toggle must leave the list when it is disabled, destroyed or moved to
 * another group. Turning one on goes through Set to the group's NotifyToggleOn, which calls back
 * into the others to turn them off.
 */
#include "platform/engine/core/ui/Selectable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Graphic.h"

namespace tv {

// ---- Selectable ----

void Selectable::interactable(bool i) {
    if (interactable_ == i) return;
    interactable_ = i;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The walk starts at the object itself, so a CanvasGroup beside the control counts as well. A
    // disabled group blocks nothing.
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

Graphic* Selectable::targetGraphic() const {
    Graphic* t = target_.get();
    return t ? t : gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    // If the target has changed since the last tint, the former graphic goes back to white, or it
    // would keep the disabled colour.
    if (Graphic* old = tinted_.get(); old && old != g) old->tint(Color::white());
    tinted_ = g;
    // The tint follows the control's own flag. A CanvasGroup above can block input without
    // changing it.
    if (g) g->tint(interactable_ ? Color::white() : disabledColor);
}

void Selectable::OnDisable() {
    if (Graphic* g = tinted_.get()) g->tint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    EventSystem::Ins().SetSelectedGameObject(&gameObject());
}

void Selectable::ApplyProperties(const Json& j) {
    bool b;
    if (props::Get(j, "interactable", b)) interactable(b);
    std::string path;
    if (props::Get(j, "targetGraphic", path))
        if (SceneObject* o = props::Resolve(gameObject(), path))
            target_ = o->GetComponent<Graphic>();
    Color c;
    if (props::Get(j, "disabledColor", c)) disabledColor = c;
}

void Selectable::RemapReferences(const CloneMap& m) {
    target_ = m.Map(target_.raw());
    // The copied pointer still names the graphic of the object this was cloned from, and the next
    // ApplyTint would reset that one to white.
    tinted_.reset();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    // Checked here rather than in the click handler, so scripted presses obey the same conditions.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

Toggle::Toggle(const Toggle& o)
    : Selectable(o), graphic(o.graphic), isOn_(o.isOn_), group_(o.group_) {}

void Toggle::group(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    // A disabled toggle just remembers its group and is registered by OnEnable. One that joins
    // while on turns the group's other toggles off.
    if (group_ && isActiveAndEnabled()) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
}

void Toggle::isOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // In a group that does not allow all off, the last one on stays on.
    if (!on && group_ && isActiveAndEnabled() && !group_->allowSwitchOff) {
        // With A on and B off, turning A off finds no other toggle on and returns, so A stays on
        // and no listener runs.
        bool otherOn = false;
        for (Toggle* t : group_->toggles())
            if (t != this && t->isOn_) otherOn = true;
        if (!otherOn) return;
    }
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on. Its own graphic and listeners follow after that.
    isOn_ = on;
    if (on && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (SceneObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) {
        group_->RegisterToggle(this);
        // When several toggles of a group start out on, each one enabled turns off those before
        // it, so the last one enabled stays on.
        if (isOn_) group_->NotifyToggleOn(this);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    // The group holds a plain pointer that would dangle after this. Unregistering a second time
    // after OnDisable does nothing.
    if (group_) group_->UnregisterToggle(this);
    group_ = nullptr;
}

void Toggle::ApplyProperties(const Json& j) {
    Selectable::ApplyProperties(j);
    // Written straight to the field, without listeners or group rules. OnEnable later brings the
    // group and the graphic into line.
    props::Get(j, "isOn", isOn_);
    std::string path;
    if (props::Get(j, "group", path))
        if (SceneObject* o = props::Resolve(gameObject(), path))
            group_ = o->GetComponent<ToggleGroup>();
    if (props::Get(j, "graphic", path)) graphic = props::Resolve(gameObject(), path);
}

void Toggle::RemapReferences(const CloneMap& m) {
    Selectable::RemapReferences(m);
    graphic = m.Map(graphic.raw());
    group_ = m.Map(group_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Works on a copy because isOn(false) runs listeners, and these may enable or disable toggles
    // and so change toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) {
            // Others go off even when switching off is not allowed: one of them is on.
            t->group_ = nullptr;
            t->isOn(false);
            t->group_ = this;
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool old = allowSwitchOff;
    // Lifts the rule in Set for the length of the loop, otherwise the last toggle on would refuse
    // to go off.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->isOn(false);
    allowSwitchOff = old;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::ApplyProperties(const Json& j) {
    props::Get(j, "allowSwitchOff", allowSwitchOff);
}

}  // namespace tv
