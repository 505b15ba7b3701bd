/*
 * Opens a dialog over a pooled mask and shrinks it away again. PopUp first returns a mask still
 * held, CloseView only starts the shrink, and OnExit runs when that ends.
 */
#include "ui/DialogPanel.h"

#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/tween/Tween.h"
#include "ui/UIMgr.h"

namespace {
void ReturnToPool(tv::SceneObject* o) {
    if (!o) return;
    if (tv::ObjectPool* pool = UIMgr::Ins().uiPool) pool->Despawn(o);
}
}  // namespace

void DialogPanel::PopUp(std::any) {
    ++_openings;
    UIMgr& mgr = UIMgr::Ins();
    tv::SceneObject* layer = mgr.dialogUI.get();
    ReturnToPool(backGround.get());
    backGround.reset();
    if (mgr.uiPool) {
        if (tv::SceneObject* m = mgr.uiPool->Spawn(BLK_MSK, layer)) {
            backGround = m;
            // The mask goes to the end of the layer first and the dialog after it, so the mask
            // covers what was open before but not the dialog.
            m->transform().SetAsLastSibling();
            m->transform().localPosition(tv::Vec3());
            m->SetActive(true);
        }
    }
    tv::Transform& tf = transform();
    // A close still shrinking from an earlier opening must not hide this one.
    tv::Tweens::Kill(&tf);
    gameObject().SetActive(true);
    tf.localPosition(tv::Vec3());
    tf.SetAsLastSibling();
    tf.localScale(tv::Vec3(0.8f, 0.8f, 0.8f));
    tv::Tweens::Scale(tf, 1.0f, 0.3f).SetEase(tv::Ease::OutBounce).SetUpdate(true);
}

void DialogPanel::CloseView() {
    // Held weakly, as the dialog may be destroyed before the shrink ends.
    tv::Weak<DialogPanel> self(this);
    tv::Tweens::Scale(transform(), 0.0f, 0.2f).SetEase(tv::Ease::OutBounce).OnComplete([self] {
        if (DialogPanel* d = self.get()) d->OnExit();
    });
}

void DialogPanel::OnExit() {
    tv::Tweens::Kill(&transform());
    BasePanel::OnExit();
    tv::SceneObject* m = backGround.get();
    // Cleared before the mask is handed over, so a second exit finds none to return.
    backGround.reset();
    ReturnToPool(m);
}

void DialogPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (tv::SceneObject* b = curClickBtn.get(); b && b->name() == CLOSE_BTN_NAME) CloseView();
}
