#pragma once
// The enum-keyed panel manager: panels by UIPanelType, a panel-path table read from
// "Ferrox/JsonCfg/UIPanelType", a stack of panels and the show modes. No screen of the game uses
// it; UIMgr is the one the game uses.
#include <string>
#include <utility>
#include <vector>

#include "foundation/YSingleton.h"
#include "platform/engine/core/SceneObject.h"
#include "ui/BasePanel.h"
#include "ui/IUIBaseData.h"
#include "ui/UISysDefine.h"

class UIMgrOld : public YSingleton<UIMgrOld> {
  public:
    // Finds "Canvas" and "UINormal" and reads the path table; a row whose PanelType is repeated or
    // is no UIPanelType member throws std::runtime_error.
    UIMgrOld();

    // Loads the panel when needed; IsClearReverseChange empties the stack; then, unless it is
    // shown already, adds it to the shown set, OnEnter and moves it to the top of its layer.
    // `data` is not used.
    void ShowPanel(UIPanelType uiPanelType, IUIBaseData* data = nullptr);
    // Closes or returns a loaded panel by its show mode.
    void CloseOrReturnUIPanel(UIPanelType uiPanelType);

    // The loaded panel named like T (T's class name parsed as a UIPanelType); null on any failure.
    template <class T>
    T* GetPanel() {
        auto t = ParseUIPanelType(T::kTypeName);
        if (!t) return nullptr;
        return dynamic_cast<T*>(Find(_dicAllUIPanel, *t));
    }
    BasePanel* GetBasePanel(UIPanelType) { return nullptr; }
    tv::SceneObject* GetUICamera() { return _uICamera.get(); }

    const std::vector<std::pair<UIPanelType, std::string>>& panelPaths() const {
        return _dicUIPanelPaths;
    }
    size_t stackCount() const { return _staCurrentUIPanel.size(); }
    bool IsShown(UIPanelType t) const { return Find(_dicCurrentShowUIPanel, t) != nullptr; }

  private:
    using PanelMap = std::vector<std::pair<UIPanelType, tv::Weak<BasePanel>>>;
    static BasePanel* Find(const PanelMap& m, UIPanelType t);
    static void Erase(PanelMap& m, UIPanelType t);

    BasePanel* LoadPanel(UIPanelType t);
    void EnterUIForms(UIPanelType t, BasePanel* panel);
    void PushPanel(UIPanelType t);
    void EnterUIFormsAndHideOther(UIPanelType t);

    std::vector<std::pair<UIPanelType, std::string>> _dicUIPanelPaths;
    PanelMap _dicAllUIPanel;
    std::vector<tv::Weak<BasePanel>> _staCurrentUIPanel;
    PanelMap _dicCurrentShowUIPanel;
    tv::Weak<tv::SceneObject> _canvasTransform, _canTransformNormal, _canTransformFixed,
        _canTransformPopUp, _uICamera;
};
