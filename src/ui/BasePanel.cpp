/*
 * Wires each button under a panel to one overridable click handler, shows and hides the panel by
 * switching its object on and off, and keeps a UIType record per panel.
 */
#include "ui/BasePanel.h"

#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"

// A copied panel gets a UIType of its own, so changing one does not alter the other; the button
// map and the pressed button are not copied and start empty.
BasePanel::BasePanel(const BasePanel& o)
    : tv::Component(o),
      _currentUIType(o._currentUIType ? std::make_unique<UIType>(*o._currentUIType) : nullptr) {}

UIType& BasePanel::CurrentUIType() {
    if (!_currentUIType) _currentUIType = std::make_unique<UIType>();
    return *_currentUIType;
}

void BasePanel::OnEnter() {
    gameObject().SetActive(true);
}
void BasePanel::OnExit() {
    gameObject().SetActive(false);
}
void BasePanel::OnResume() {
    gameObject().SetActive(true);
}
void BasePanel::OnPause() {
    gameObject().SetActive(false);
}

void BasePanel::DestoryPanel() {
    OnExit();
    tv::SceneObject::Destroy(&gameObject());
}

void BasePanel::InitBtn() {
    _buttonDic.clear();
    std::vector<tv::Button*> buttons;
    gameObject().GetComponentsInChildren(buttons, true);
    tv::Weak<BasePanel> self(this);
    for (tv::Button* b : buttons) {
        // A second button with a taken name stays out of the map, yet its click is still
        // registered below.
        _buttonDic.try_emplace(b->gameObject().name(), b);
        b->onClick.Add([self] {
            if (BasePanel* p = self.get()) p->OnBtnClick();
        });
    }
}

void BasePanel::OnBtnClick() {
    curClickBtn = tv::EventSystem::Ins().currentSelectedGameObject();
    tv::SceneObject* btn = curClickBtn.get();
    if (!btn) return;
    tv::Transform& tf = btn->transform();
    tv::Tweens::Scale(tf, 1.2f, SCALE_TIME).SetUpdate(true).OnComplete([&tf] {
        tv::Tweens::Scale(tf, 1.0f, SCALE_TIME).SetUpdate(true);
    });
}
