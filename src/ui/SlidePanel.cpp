/*
 * Moves a page in from one panel width to the right and back out again. PopUp stores the
 * off-screen place that closeView later slides to, and OnExit runs only once the slide-out has
 * finished.
 */
#include "ui/SlidePanel.h"

#include "platform/engine/core/tween/Tween.h"
#include "ui/DialogPanel.h"

void SlidePanel::PopUp() {
    BasePanel::PopUp();
    gameObject().SetActive(true);
    tv::Transform& tf = transform();
    tv::Tweens::Kill(&tf);
    outV = tv::Vec3(tf.rect().width, 0, 0);
    tf.localPosition(outV);
    tv::Tweens::LocalMoveX(tf, 0.0f, 0.4f).SetEase(tv::Ease::OutExpo).SetUpdate(true);
}

void SlidePanel::closeView() {
    isAniLocking = true;
    // The tween may outlast the panel, so its callback holds a weak handle and skips OnExit when
    // the panel is gone.
    tv::Weak<SlidePanel> self(this);
    tv::Tweens::LocalMoveX(transform(), outV.x, 0.2f)
        .SetEase(tv::Ease::InExpo)
        .SetUpdate(true)
        .OnComplete([self] {
            if (SlidePanel* p = self.get()) p->OnExit();
        });
}

void SlidePanel::OnExit() {
    BasePanel::OnExit();
    isAniLocking = false;
}

void SlidePanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (tv::SceneObject* b = curClickBtn.get(); b && b->name() == DialogPanel::CLOSE_BTN_NAME)
        closeView();
}
