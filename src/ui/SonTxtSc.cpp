/*
 * Finds the labels and the image under an object once and then works through the kept pointers.
 */
#include "ui/SonTxtSc.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"

void SonTxtSc::Awake() {
    Txt = gameObject().GetComponentInChildren<tv::Text>(true);
}

void SonTxtSc::SetTxt(const std::string& s) {
    // Looks again if Awake has not run yet or found nothing; with still no label the text is
    // dropped.
    if (!Txt) Txt = gameObject().GetComponentInChildren<tv::Text>(true);
    if (Txt) Txt->text(s);
}

void ImgAndTxtSc::Awake() {
    txt = gameObject().GetComponentInChildren<tv::Text>(true);
    img = gameObject().GetComponentInChildren<tv::Image>(true);
}

void ImgAndTxtSc::OnDisable() {
    if (txt) txt->alpha(1);
    if (img) img->alpha(1);
    transform().localScale(tv::Vec3::one());
}
