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

}  // namespace

// ---- SwitchBtnGroupSc ----

void SwitchBtnGroupSc::ApplyProperties(const tv::Json& j) {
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
            SwitchBtnGroupSc* g = self.get();
            if (!g || !g->isActiveAndEnabled()) return;
            tv::SceneObject* first = g->gameObject().GetChild(0);
            if (!first || !first->activeInHierarchy()) return;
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
    if (auto* t = gameObject().GetComponent<tv::Toggle>()) {
        tv::Weak<ToggleBtnTxtSc> self(this);
        t->onValueChanged.Add([self](bool v) {
            if (ToggleBtnTxtSc* s = self.get()) s->OnValueChanged(v);
        });
    }
    mText = gameObject().GetComponentInChildren<tv::Text>(true);
}

void ToggleBtnTxtSc::OnEnable() {
    const std::string& name = NameForPlace(gameObject());
    if (mText) mText->text(name);
}

void ToggleBtnTxtSc::OnValueChanged(bool value) {
    if (value) {
        if (onIsOn) onIsOn(this);
        if (mText) mText->color(onTxtColor);
    } else {
        if (onIsOff) onIsOff(this);
        if (mText) mText->color(offTxtColor);
    }
}

// ---- ToggleBtnSc ----

ToggleBtnSc::ToggleBtnSc(const ToggleBtnSc& o)
    : tv::Component(o), onTxtColor(o.onTxtColor), offTxtColor(o.offTxtColor) {}

void ToggleBtnSc::ApplyProperties(const tv::Json& j) {
    GetColours(j, onTxtColor, offTxtColor);
}

void ToggleBtnSc::Awake() {
    if (auto* t = gameObject().GetComponent<tv::Toggle>()) {
        tv::Weak<ToggleBtnSc> self(this);
        t->onValueChanged.Add([self](bool v) {
            if (ToggleBtnSc* s = self.get()) s->OnValueChanged(v);
        });
    }
}

void ToggleBtnSc::OnEnable() {
    mText = gameObject().GetComponentInChildren<tv::Text>(true);
    const std::string& name = NameForPlace(gameObject());
    if (mText) mText->text(name);
    tv::Weak<ToggleBtnSc> self(this);
    SomeUtils::WaitOneFrame([self] {
        ToggleBtnSc* s = self.get();
        if (!s) return;
        if (auto* t = s->gameObject().GetComponent<tv::Toggle>()) s->OnValueChanged(t->isOn());
    });
}

void ToggleBtnSc::OnValueChanged(bool value) {
    if (value) {
        if (onIsOn) onIsOn(this);
        if (mText) mText->color(onTxtColor);
    } else {
        if (onIsOff) onIsOff(this);
        if (mText) mText->color(offTxtColor);
    }
}
