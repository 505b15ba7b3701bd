/*
 * Puts a tinted mask behind one panel by reordering siblings and raising a camera's depth, then
 * undoes it. The constructor looks up the scene objects once and keeps weak handles, so later
 * calls test each for null and skip what is gone. SetMaskWindow and CancelMaskWindow work as a
 * pair around the camera depth saved at construction.
 */
#include "ui/UIMaskMgr.h"

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Image.h"

void UICamera::ApplyProperties(const tv::Json& j) {
    tv::props::Get(j, "depth", depth);
}

UIMaskMgr::UIMaskMgr() {
    tv::SceneObject* canvas = tv::Scene::Ins().Find(UISysDefine::SYS_CANVAS_NODE_NAME);
    _canvas = canvas;
    tv::SceneObject* top = canvas ? canvas->Find(UISysDefine::SYS_CANVAS_POPUP_NODE_NAME) : nullptr;
    _topPanel = top;
    _maskPanel = top ? top->Find(UISysDefine::SYS_CANVAS_UIMASK_NODE_NAME) : nullptr;
    tv::SceneObject* cam = tv::Scene::Ins().Find(UISysDefine::SYS_CANVAS_UICAMERA_NODE_NAME);
    UICamera* c = cam ? cam->GetComponent<UICamera>() : nullptr;
    // Without the camera the mask and panel handles are already set, so masking and reordering
    // still work and just the depth changes are skipped.
    if (!c) {
        tv::Log::Info("UIMaskMgrUICamera is Null!");
        return;
    }
    _uiCamera = c;
    _originalUICameraDepth = c->depth;
}

void UIMaskMgr::SetMaskWindow(tv::SceneObject* showUIPanel, UIFormsLucenyType lucenyType) {
    tv::SceneObject* top = _topPanel.get();
    tv::SceneObject* mask = _maskPanel.get();
    if (top) top->SetAsLastSibling();
    tv::Image* img = mask ? mask->GetComponent<tv::Image>() : nullptr;
    auto show = [&](float grey, float alpha) {
        if (!mask) return;
        mask->SetActive(true);
        if (img) img->color(tv::Color(grey, grey, grey, alpha));
    };
    // Colour channels run from 0 to 1. Lucency leaves the mask active but with alpha 0,
    // Translucence is light grey (about 0.86) at alpha 0.2, and ImPenetrable is dark grey (about
    // 0.2) at alpha 0.78.
    switch (lucenyType) {
        case UIFormsLucenyType::Lucency:
            show(1, 0);
            break;
        case UIFormsLucenyType::Translucence:
            show(220 / 255.0f, 50 / 255.0f);
            break;
        case UIFormsLucenyType::ImPenetrable:
            show(50 / 255.0f, 200 / 255.0f);
            break;
        case UIFormsLucenyType::Pentrate:
            if (mask && mask->activeSelf()) mask->SetActive(false);
            break;
    }
    // The mask moves before the panel so that it ends directly beneath it: siblings [mask, A, B]
    // with A shown become [A, B, mask], then [B, mask, A].
    if (mask) mask->SetAsLastSibling();
    if (showUIPanel) showUIPanel->SetAsLastSibling();
    if (UICamera* c = _uiCamera.get()) c->depth += 100;
}

void UIMaskMgr::CancelMaskWindow() {
    if (tv::SceneObject* top = _topPanel.get()) top->SetAsFirstSibling();
    if (tv::SceneObject* mask = _maskPanel.get(); mask && mask->activeSelf())
        mask->SetActive(false);
    // Assigns the saved depth instead of subtracting 100, so one call undoes however many raises
    // came before.
    if (UICamera* c = _uiCamera.get()) c->depth = _originalUICameraDepth;
}
