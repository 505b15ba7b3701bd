#pragma once
// Two label holders. SonTxtSc: the first text label under it. ImgAndTxtSc: the first text label
// and the first image under it; whenever it is hidden both go back to full opacity and the object
// to scale 1, so an animation that faded or shrank it starts from rest next time.
#include <string>

#include "platform/engine/core/Component.h"

namespace tv {
class Text;
class Image;
}  // namespace tv

class SonTxtSc : public tv::Component {
    TV_COMPONENT(SonTxtSc)
  public:
    SonTxtSc() = default;
    tv::Text* Txt = nullptr;
    void SetTxt(const std::string& s);

  protected:
    SonTxtSc(const SonTxtSc& o) : tv::Component(o) {}
    void Awake() override;
};

class ImgAndTxtSc : public tv::Component {
    TV_COMPONENT(ImgAndTxtSc)
  public:
    ImgAndTxtSc() = default;
    tv::Text* txt = nullptr;
    tv::Image* img = nullptr;

  protected:
    ImgAndTxtSc(const ImgAndTxtSc& o) : tv::Component(o) {}
    void Awake() override;
    void OnDisable() override;
};
