/*
 * Labels toggle buttons from a name list on their parent and keeps their callbacks and colours in
 * step with their state. Both toggle components subscribe to the tv::Toggle on their own object in
 * Awake and pass its changes to one shared template function. Names are looked up in OnEnable, so
 * the group's btnNames must be filled before a toggle is enabled. The group itself only holds the
 * names and, if asked to, clicks its first child.
 */
#include "ui/SwitchBtnGroupSc.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/SomeUtils.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

namespace {

// The group's name for the toggle at `self`'s place among its siblings.
const std::string& NameForPlace(tv::SceneObject& self) {
    tv::SceneObject* parent = self.parent();
    auto* group = parent ? parent->GetComponent<SwitchBtnGroupSc>() : nullptr;
    if (!group) throw std::runtime_error(self.name() + ": no SwitchBtnGroupSc on its parent");
    // The index counts every sibling, so a child that is no toggle still uses up a name. With two
    // names, places 0 and 1 are labelled and place 2 throws.
    const size_t i = self.GetSiblingIndex();
    if (i >= group->btnNames.size())
        throw std::out_of_range(self.name() + ": no name in btnNames for place " +
                                std::to_string(i));
    return group->btnNames[i];
}

void GetColours(const tv::Json& j, tv::Color& on, tv::Color& off) {
    tv::props::Get(j, "onTxtColor", on);
    tv::props::Get(j, "offTxtColor", off);
}

// Calls the state's callback, then colours the label for the state.
template <typename T>
void ShowToggleState(T* self, bool value) {
    if (value) {
        // The callback runs before the colouring, so a colour it gives the label is overwritten by
        // the one for the state.
        if (self->onIsOn) self->onIsOn(self);
        if (self->mText) self->mText->color(self->onTxtColor);
    } else {
        if (self->onIsOff) self->onIsOff(self);
        if (self->mText) self->mText->color(self->offTxtColor);
    }
}

// Forwards the toggle's changes on the same object to self->OnValueChanged.
template <typename T>
void FollowToggle(T* self) {
    // Without a tv::Toggle on the object nothing is subscribed, and OnValueChanged runs only when
    // called directly.
    if (auto* t = self->gameObject().template GetComponent<tv::Toggle>()) {
        tv::Weak<T> weak(self);
        t->onValueChanged.Add([weak](bool v) {
            if (T* s = weak.get()) s->OnValueChanged(v);
        });
    }
}

}  // namespace

// ---- SwitchBtnGroupSc ----

void SwitchBtnGroupSc::ApplyProperties(const tv::Json& j) {
    // A missing or non-array value keeps the present names, while an array replaces them all.
    // Entries that are not strings are skipped and leave no gap: ["a", 5, "b"] puts "b" at place
    // 1.
    if (auto it = j.find("btnNames"); it != j.end() && it->is_array()) {
        btnNames.clear();
        for (const auto& n : *it)
            if (n.is_string()) btnNames.push_back(n.get<std::string>());
    }
    tv::props::Get(j, "clickFirstBtn", clickFirstBtn);
}

void SwitchBtnGroupSc::OnEnable() {
    if (!clickFirstBtn) return;
    tv::Weak<SwitchBtnGroupSc> self(this);
    SomeUtils::WaitTimeCall(
        SomeUtils::ONE_FRAME_TIME_NUM,
        [self] {
            // Everything is checked when the delayed call fires, as the group may have been
            // destroyed or disabled, or its first child hidden, since the wait began.
            SwitchBtnGroupSc* g = self.get();
            if (!g || !g->isActiveAndEnabled()) return;
            tv::SceneObject* first = g->gameObject().GetChild(0);
            if (!first || !first->activeInHierarchy()) return;
            // Describes a complete click on the child: pressed and released at the same point,
            // with the child as both the hit and the pressed object.
            tv::PointerEventData e;
            e.position = e.pressPosition = first->transform().position().xy();
            e.hit = e.pointerPress = first;
            e.eligibleForClick = true;
            e.clickCount = 1;
            tv::EventSystem::ExecuteClick(first, e);
        },
        true);
}

// ---- ToggleBtnTxtSc ----

ToggleBtnTxtSc::ToggleBtnTxtSc(const ToggleBtnTxtSc& o)
    : tv::Component(o), onTxtColor(o.onTxtColor), offTxtColor(o.offTxtColor) {}

void ToggleBtnTxtSc::ApplyProperties(const tv::Json& j) {
    GetColours(j, onTxtColor, offTxtColor);
}

void ToggleBtnTxtSc::Awake() {
    // Subscribed here and not in OnEnable, because nothing removes the listener and each showing
    // would add another.
    FollowToggle(this);
    mText = gameObject().GetComponentInChildren<tv::Text>(true);
}

// Sets only the text; the colour is left alone until the toggle next changes.
void ToggleBtnTxtSc::OnEnable() {
    const std::string& name = NameForPlace(gameObject());
    if (mText) mText->text(name);
}

void ToggleBtnTxtSc::OnValueChanged(bool value) {
    ShowToggleState(this, value);
}

// ---- ToggleBtnSc ----

ToggleBtnSc::ToggleBtnSc(const ToggleBtnSc& o)
    : tv::Component(o), onTxtColor(o.onTxtColor), offTxtColor(o.offTxtColor) {}

void ToggleBtnSc::ApplyProperties(const tv::Json& j) {
    GetColours(j, onTxtColor, offTxtColor);
}

void ToggleBtnSc::Awake() {
    FollowToggle(this);
}

void ToggleBtnSc::OnEnable() {
    mText = gameObject().GetComponentInChildren<tv::Text>(true);
    const std::string& name = NameForPlace(gameObject());
    if (mText) mText->text(name);
    tv::Weak<ToggleBtnSc> self(this);
    // Applies the toggle's present state without waiting for a change. It goes through
    // OnValueChanged, so onIsOn or onIsOff also runs after a showing and must cope with being
    // called again for the same state.
    SomeUtils::WaitOneFrame([self] {
        ToggleBtnSc* s = self.get();
        if (!s) return;
        if (auto* t = s->gameObject().GetComponent<tv::Toggle>()) s->OnValueChanged(t->isOn());
    });
}

void ToggleBtnSc::OnValueChanged(bool value) {
    ShowToggleState(this, value);
}
