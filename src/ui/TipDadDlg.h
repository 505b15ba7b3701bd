#pragma once
// The message dialog: a title, a text, a close button and an optional confirm button, each with an
// optional callback. The game always asks the panel manager for TipDlg.
//
// Template children: "okBtn" (a label inside), "titleTxt", "contentTxt", "CloseBtn" (a label
// inside). What is scaled and moved is the parent of each button's label.
#include <functional>
#include <optional>
#include <string>

#include "ui/DialogPanel.h"

namespace tv {
class Text;
}

class TipDadDlg : public DialogPanel {
    TV_COMPONENT(TipDadDlg)
  public:
    TipDadDlg() = default;

    using DialogPanel::PopUp;
    // Opens the dialog. `_btnName` labels the close button ("确定" when absent). With
    // `_secondConfirmUI` the confirm button shows and the close button moves to x 150 as "取消";
    // without, the close button sits at x 0 and the confirm button is scaled to 0.
    void PopUp(const std::string& _titleTxt, const std::string& _contentTxt,
               const std::optional<std::string>& _btnName, bool _secondConfirmUI);

    // Run when the close button is pressed. Both callbacks are cleared whenever the dialog's
    // object is deactivated, so none survives to the next opening.
    void callBack(std::function<void()> f) { _callBack = std::move(f); }
    // Run when the confirm button is pressed.
    void okCallBack(std::function<void()> f) { _okCallBack = std::move(f); }

    // The child "CloseBtn", looked up on each read.
    tv::SceneObject* GetCloseBtn() const;

    tv::Text* okTxt = nullptr;
    tv::Text* closeTxt = nullptr;
    tv::Text* titleTxt = nullptr;
    tv::Text* contentTxt = nullptr;
    tv::SceneObject* okBtn = nullptr;

  protected:
    TipDadDlg(const TipDadDlg& o) : DialogPanel(o) {}
    void Awake() override;
    void OnDisable() override;
    void OnBtnClick() override;

  private:
    std::function<void()> _callBack;
    std::function<void()> _okCallBack;
};

class TipDlg : public TipDadDlg {
    TV_COMPONENT(TipDlg)
  public:
    TipDlg() = default;
};
