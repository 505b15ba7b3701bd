/*
 * Tracks panels by UIPanelType in three containers of weak handles: loaded, currently shown, and
 * stacked. ShowPanel finds or loads a panel and hands it to EnterUIForms, which fills the shown
 * set, while PushPanel fills the stack that the ReverseChange branch of CloseOrReturnUIPanel
 * unwinds. Since the handles are weak, a destroyed panel reads back as null and is treated as
 * absent. Loading takes the template name from the enum member, not from the path table.
 */
#include "ui/UIMgrOld.h"

#include <stdexcept>

#include "platform/JsonRows.h"
#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "ui/PanelLog.h"
#include "ui/YResource.h"

UIMgrOld::UIMgrOld() {
    tv::SceneObject* canvas = tv::Scene::Ins().Find(UISysDefine::SYS_CANVAS_NODE_NAME);
    _canvasTransform = canvas;
    if (canvas) _canTransformNormal = canvas->Find(UISysDefine::SYS_CANVAS_NORMAL_NODE_NAME);
    auto text =
        YResource::LoadRes<std::string>(UISysDefine::UI_JSON_PATH, YResource::MatchMode::Other);
    // The table is required: a missing file, an unknown type or a repeated type ends construction
    // with an exception that names the path.
    if (!text) throw std::runtime_error(std::string(UISysDefine::UI_JSON_PATH) + ": not found");
    for (const UIPanelInfo& row : tv::ParseRows<UIPanelInfo>(*text, UISysDefine::UI_JSON_PATH)) {
        auto t = ParseUIPanelType(row.PanelType);
        if (!t)
            throw std::runtime_error(std::string(UISysDefine::UI_JSON_PATH) + ": \"" +
                                     row.PanelType + "\" is no UIPanelType");
        for (const auto& [k, v] : _dicUIPanelPaths)
            if (k == *t)
                throw std::runtime_error(std::string(UISysDefine::UI_JSON_PATH) + ": \"" +
                                         row.PanelType + "\" is listed twice");
        _dicUIPanelPaths.emplace_back(*t, row.Path);
    }
}

BasePanel* UIMgrOld::Find(const PanelMap& m, UIPanelType t) {
    for (const auto& [k, v] : m)
        if (k == t) return v.get();
    // Null stands both for a type that has no entry and for an entry whose panel has been
    // destroyed.
    return nullptr;
}

void UIMgrOld::Erase(PanelMap& m, UIPanelType t) {
    std::erase_if(m, [t](const auto& e) { return e.first == t; });
}

BasePanel* UIMgrOld::LoadPanel(UIPanelType t) {
    const std::string name = UIPanelTypeName(t);
    auto tmpl = YResource::LoadRes<tv::SceneObject>(name, YResource::MatchMode::UIPanel);
    tv::SceneObject* clone = tmpl ? tv::SceneObject::Attach(std::move(tmpl), nullptr) : nullptr;
    if (!_canvasTransform.get() || !clone) {
        panellog::CloneMissing("UIMgrOld", name);
        if (clone) tv::SceneObject::Destroy(clone);
        return nullptr;
    }
    BasePanel* panel = clone->GetComponent<BasePanel>();
    if (!panel) {
        panellog::NoBasePanel("UIMgrOld", name);
        tv::SceneObject::Destroy(clone);
        return nullptr;
    }
    clone->SetParent(_canTransformNormal.get(), false);
    // An entry for a destroyed panel may still be here. Find stops at the first match, so leaving
    // it in front of the new one would make the panel look unloaded on each later call.
    Erase(_dicAllUIPanel, t);
    _dicAllUIPanel.emplace_back(t, panel);
    return panel;
}

void UIMgrOld::ShowPanel(UIPanelType uiPanelType, IUIBaseData*) {
    BasePanel* panel = Find(_dicAllUIPanel, uiPanelType);
    if (!panel) panel = LoadPanel(uiPanelType);
    if (!panel) return;
    // Clearing drops the handles alone; OnExit is not called on the stacked panels.
    if (panel->CurrentUIType().IsClearReverseChange) _staCurrentUIPanel.clear();
    EnterUIForms(uiPanelType, panel);
}

void UIMgrOld::EnterUIForms(UIPanelType t, BasePanel* panel) {
    // A panel already in the shown set is left as it is: no second OnEnter and no move to the top.
    if (Find(_dicCurrentShowUIPanel, t)) return;
    _dicCurrentShowUIPanel.emplace_back(t, panel);
    panel->OnEnter();
    panel->transform().SetAsLastSibling();
}

void UIMgrOld::CloseOrReturnUIPanel(UIPanelType uiPanelType) {
    BasePanel* panel = Find(_dicAllUIPanel, uiPanelType);
    if (!panel) return;
    switch (panel->CurrentUIType().uiFormsShowMode) {
        case UIFormsShowMode::Normal:
            if (BasePanel* shown = Find(_dicCurrentShowUIPanel, uiPanelType)) {
                shown->OnExit();
                Erase(_dicCurrentShowUIPanel, uiPanelType);
            }
            break;
        case UIFormsShowMode::ReverseChange:
            // This mode acts on the top of the stack, whichever panel was named. With [A, B], B is
            // popped and exits, then A resumes and stays as the single entry. With [A], A exits
            // and nothing is left to resume.
            if (_staCurrentUIPanel.size() >= 2) {
                BasePanel* top = _staCurrentUIPanel.back().get();
                _staCurrentUIPanel.pop_back();
                if (top) top->OnExit();
                if (BasePanel* next = _staCurrentUIPanel.back().get()) next->OnResume();
            } else if (_staCurrentUIPanel.size() == 1) {
                BasePanel* top = _staCurrentUIPanel.back().get();
                _staCurrentUIPanel.pop_back();
                if (top) top->OnExit();
            }
            break;
        case UIFormsShowMode::HideOther: {
            panel->OnExit();
            // Erased before the copy below is taken, so the panel being closed is not resumed
            // along with the others.
            Erase(_dicCurrentShowUIPanel, uiPanelType);
            // The loops run over copies because OnResume is panel code: if it opened or closed a
            // panel, the live vector could reallocate and invalidate the iteration.
            PanelMap shown = _dicCurrentShowUIPanel;
            for (auto& [k, p] : shown)
                if (BasePanel* b = p.get()) b->OnResume();
            auto stack = _staCurrentUIPanel;
            for (auto& p : stack)
                if (BasePanel* b = p.get()) b->OnResume();
            break;
        }
    }
}

void UIMgrOld::PushPanel(UIPanelType t) {
    if (!_staCurrentUIPanel.empty())
        if (BasePanel* top = _staCurrentUIPanel.back().get()) top->OnPause();
    // PushPanel does not load anything; the panel must already be in the loaded set, for example
    // through an earlier ShowPanel.
    BasePanel* panel = Find(_dicAllUIPanel, t);
    if (!panel) {
        tv::Log::Info(std::string("UIMgrOld/PushPanel()/ basePanel==null! 核心错误，请检查 "
                                  "uIPanelType=") +
                      UIPanelTypeName(t) + " ");
        return;
    }
    panel->OnEnter();
    panel->transform().SetAsLastSibling();
    _staCurrentUIPanel.emplace_back(panel);
}

void UIMgrOld::EnterUIFormsAndHideOther(UIPanelType t) {
    if (Find(_dicCurrentShowUIPanel, t)) return;
    BasePanel* panel = Find(_dicAllUIPanel, t);
    if (!panel) return;
    // The other panels get OnExit but keep their entries in the shown set and the stack, which is
    // how the HideOther branch of CloseOrReturnUIPanel later finds them to resume. Both loops use
    // copies, as there, and run before the new panel is added so that it is not exited with the
    // rest.
    for (auto& [k, p] : PanelMap(_dicCurrentShowUIPanel))
        if (BasePanel* b = p.get()) b->OnExit();
    for (auto& p : std::vector<tv::Weak<BasePanel>>(_staCurrentUIPanel))
        if (BasePanel* b = p.get()) b->OnExit();
    _dicCurrentShowUIPanel.emplace_back(t, panel);
    panel->OnEnter();
    panel->transform().SetAsLastSibling();
}
