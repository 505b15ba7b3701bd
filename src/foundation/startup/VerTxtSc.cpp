/*
 * Looks up the label in Awake and writes the version in Start; without a label nothing is written.
 */
#include "foundation/startup/VerTxtSc.h"

#include "platform/engine/core/AppInfo.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"

void VerTxtSc::Awake() {
    txt = gameObject().GetComponent<tv::Text>();
}

void VerTxtSc::Start() {
    if (txt) txt->text("v" + tv::AppVersion());
}
