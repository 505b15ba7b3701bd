/*
 * Fills and runs a message dialog with one or two buttons. Awake looks up the labels once, PopUp
 * writes the texts and arranges the buttons, and OnBtnClick runs the callback of the pressed one.
 * A missing label is logged in Awake and skipped by PopUp. Callbacks serve a single opening: a
 * press takes its own out, and disabling the dialog drops both.
 */
#include "ui/TipDadDlg.h"

#include <utility>

#include "platform/Log.h"
#include "platform/engine/core/ui/Text.h"

namespace {
tv::Text* LabelUnder(tv::SceneObject& root, const char* child) {
    tv::SceneObject* o = root.Find(child);
    tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
    if (!t) tv::Log::Error(root.name() + ": no text label under \"" + child + "\"");
    return t;
}
// The object that is scaled and moved for a button: its label's parent.
tv::Transform* LabelParent(tv::Text* label) {
    if (!label) return nullptr;
    tv::Transform* p = label->transform().parent();
    return p ? p : &label->transform();
}
}  // namespace

void TipDadDlg::Awake() {
    DialogPanel::Awake();
    okBtn = gameObject().Find("okBtn");
    okTxt = LabelUnder(gameObject(), "okBtn");
    titleTxt = LabelUnder(gameObject(), "titleTxt");
    contentTxt = LabelUnder(gameObject(), "contentTxt");
    closeTxt = LabelUnder(gameObject(), CLOSE_BTN_NAME);
}

tv::SceneObject* TipDadDlg::GetCloseBtn() const {
    return gameObject().Find(CLOSE_BTN_NAME);
}

void TipDadDlg::PopUp(const std::string& _titleTxt, const std::string& _contentTxt,
                      const std::optional<std::string>& _btnName, bool _secondConfirmUI) {
    DialogPanel::PopUp(std::any());
    if (titleTxt) titleTxt->text(_titleTxt);
    if (contentTxt) contentTxt->text(_contentTxt);
    if (closeTxt) closeTxt->text(_btnName ? *_btnName : std::string("确定"));
    tv::Transform* ok = LabelParent(okTxt);
    tv::Transform* close = LabelParent(closeTxt);
    // The same object serves later openings, so each branch sets both the confirm button's scale
    // and the close button's x, undoing what the other branch left.
    if (_secondConfirmUI) {
        if (ok) ok->localScale(tv::Vec3::one());
        if (close) {
            tv::Vec3 p = close->localPosition();
            close->localPosition({150, p.y, p.z});
        }
        // Replaces the text set above, so _btnName is seen only when there is no confirm button.
        if (closeTxt) closeTxt->text("取消");
    } else {
        if (close) {
            tv::Vec3 p = close->localPosition();
            close->localPosition({0, p.y, p.z});
        }
        if (ok) ok->localScale(tv::Vec3());
    }
}

void TipDadDlg::OnDisable() {
    DialogPanel::OnDisable();
    _callBack = nullptr;
    _okCallBack = nullptr;
}

void TipDadDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b) return;
    // A callback is taken out before it runs: one that opens this dialog again sets its own.
    if (b->name() == CLOSE_BTN_NAME) {
        if (auto cb = std::exchange(_callBack, nullptr)) cb();
    } else if (b->name() == "okBtn") {
        // If the callback calls PopUp and the count goes from 4 to 5, the two values differ and
        // the new opening stays up.
        const uint64_t opening = openings();
        if (auto cb = std::exchange(_okCallBack, nullptr)) cb();
        // Unless the callback opened the dialog again.
        if (openings() == opening) CloseView();
    }
}
