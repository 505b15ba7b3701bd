/*
 * Keeps the stamina label in step with the stamina service by listening for its update event
 * between OnEnable and OnDisable. The event is only a signal: Show reads both texts from the
 * service itself.
 */
#include "ui/StrenthUITxtSc.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/meta/StrengthGOSc.h"

namespace {
tv::Text* ChildText(tv::SceneObject& o, const char* name) {
    tv::SceneObject* c = o.Find(name);
    return c ? c->GetComponent<tv::Text>() : nullptr;
}
}  // namespace

void StrenthUITxtSc::Awake() {
    numTxt = ChildText(gameObject(), "numTxt");
    timeTxt = ChildText(gameObject(), "timeTxt");
}

void StrenthUITxtSc::OnEnable() {
    YMonoSingleton::OnEnable();
    tv::Weak<StrenthUITxtSc> self(this);
    handle = EventManager::AddListener(StrengthGOSc::UPDATE_VIEW_EVT, [self](EventMsg*) {
        if (StrenthUITxtSc* s = self.get()) s->Show();
    });
    // Draws at once, because updates sent while the label was disabled were not heard and the next
    // one may be some time away.
    Show();
}

void StrenthUITxtSc::OnDisable() {
    YMonoSingleton::OnDisable();
    EventManager::RemoveListener(StrengthGOSc::UPDATE_VIEW_EVT, handle);
    handle = 0;
}

void StrenthUITxtSc::Show() {
    const StrengthGOSc& s = StrengthGOSc::Ins();
    if (numTxt) numTxt->text(s.NumTxt());
    if (timeTxt) timeTxt->text(s.TimeTxt());
}
