/*
 * Shows the diamond count in counters that keep themselves up to date. Enabled counters enter a
 * thread-local list of weak pointers; a change in DiamondLogic redraws them all, and the last one
 * to be disabled removes the shared change handler.
 */
#include "ui/DiamondSc.h"

#include <algorithm>
#include <any>
#include <vector>

#include "foundation/RunNotice.h"
#include "platform/Format.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/meta/TalentLogic.h"
#include "ui/RewardDlgs.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

namespace {

// Enabled counters, in the order they were enabled.
std::vector<tv::Weak<DiamondSc>>& Enabled() {
    thread_local std::vector<tv::Weak<DiamondSc>> list;
    return list;
}

void Prune() {
    std::erase_if(Enabled(), [](const tv::Weak<DiamondSc>& w) { return w.get() == nullptr; });
}

}  // namespace

DiamondSc* DiamondSc::Ins() {
    Prune();
    // The counter enabled last is the current one.
    return Enabled().empty() ? nullptr : Enabled().back().get();
}

// Installs the tip-word sink only where none is set, so a run's own sink stays in place.
MenuNotices::MenuNotices() : borrowed_(RunNotice::sink() == nullptr) {
    if (borrowed_) RunNotice::sink(&TipWordNoticeSink::Ins());
}

MenuNotices::~MenuNotices() {
    // Removes only a sink this object installed, and only if nobody has replaced it since.
    if (borrowed_ && RunNotice::sink() == &TipWordNoticeSink::Ins()) RunNotice::sink(nullptr);
}

bool DiamondSc::ChangeNum(int num) {
    // Must live through the change below, so that a notice raised by it has a sink.
    MenuNotices notices;
    const bool ok = DiamondLogic::ChangeNum(num);
    UpdateAll();
    return ok;
}

void DiamondSc::UpdateAll() {
    Prune();
    const auto list = Enabled();  // a redraw may enable or disable counters
    for (const auto& w : list)
        if (DiamondSc* d = w.get()) d->UpdateView();
}

DiamondSc* DiamondSc::Place(tv::SceneObject* parent, tv::Vec3 localPos) {
    tv::SceneObject* o = tv::ViewTemplate::Instantiate(TEMPLATE, parent);
    if (!o) return nullptr;
    o->transform().localPosition(localPos);
    return o->GetComponent<DiamondSc>();
}

void DiamondSc::UpdateView() {
    if (txt) txt->text(tv::NumToStr(DiamondLogic::Num()));
}

void DiamondSc::Awake() {
    txt = gameObject().GetComponentInChildren<tv::Text>(true);
    addBtn = gameObject().GetComponentInChildren<tv::Button>(true);
}

void DiamondSc::OnEnable() {
    Prune();
    Enabled().push_back(tv::Weak<DiamondSc>(this));
    // The handler captures nothing, so setting it again for each counter changes nothing.
    DiamondLogic::onChanged([] { UpdateAll(); });
    // Handle 0 means not subscribed; the test prevents a second handler on the button, and
    // OnDisable sets it back.
    if (addBtn && addHandle_ == 0)
        addHandle_ = addBtn->onClick.Add([] {
            if (AddDiamondDlg* d = UIMgr::GU<AddDiamondDlg>()) d->PopUp(std::any{});
        });
    UpdateView();
}

void DiamondSc::OnDisable() {
    std::erase_if(Enabled(), [this](const tv::Weak<DiamondSc>& w) {
        return w.get() == nullptr || w.get() == this;
    });
    if (Enabled().empty()) DiamondLogic::onChanged(nullptr);
    if (addBtn && addHandle_ != 0) addBtn->onClick.Remove(addHandle_);
    addHandle_ = 0;
}
