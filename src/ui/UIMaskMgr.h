#pragma once
// Dims what lies behind a pop-up panel: the full-screen image "UIMaskPanel" in the top layer
// "UIPopUp" of "Canvas", and the depth of the camera object "MainUICamera". No screen of the game
// uses it.
#include "foundation/YSingleton.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "ui/UISysDefine.h"

// The drawing depth of a UI camera object.
class UICamera : public tv::Component {
    TV_COMPONENT(UICamera)
  public:
    UICamera() = default;
    float depth = 0;
    void ApplyProperties(const tv::Json& j) override;
};

class UIMaskMgr : public YSingleton<UIMaskMgr> {
  public:
    UIMaskMgr();
    // Top layer last; the mask in the colour of `lucenyType` (Pentrate hides it); the mask and
    // then the panel last; the camera depth raised by 100.
    void SetMaskWindow(tv::SceneObject* showUIPanel,
                       UIFormsLucenyType lucenyType = UIFormsLucenyType::Lucency);
    // Top layer first, mask hidden, camera depth restored.
    void CancelMaskWindow();

    tv::SceneObject* maskPanel() const { return _maskPanel.get(); }

  private:
    tv::Weak<tv::SceneObject> _canvas, _topPanel, _maskPanel;
    tv::Weak<UICamera> _uiCamera;
    float _originalUICameraDepth = 0;
};
