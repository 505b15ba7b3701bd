#pragma once
// A text label with inline images: each <quad/> placeholder of its laid-out text gets an image
// child placed over it, in tag order (TextProQuad fills the placeholders and the image list).
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/SpriteInfo.h"

class TextPro : public tv::Text {
    TV_COMPONENT(TextPro)
  public:
    static constexpr float SpriteCenterScale = 1.35f;

    TextPro() = default;

    std::vector<SpriteInfo> spriteInfoList;
    // The image being clicked; set only while its click action runs.
    tv::Image* CurrentClickImage = nullptr;

    void AddImage(const SpriteInfo& spriteInfo);
    void AddImages(const std::vector<SpriteInfo>& SpriteInfos);
    // Forgets every image and hides every child of the label.
    void ClearImages();

  protected:
    TextPro(const TextPro& o) : tv::Text(o), spriteInfoList(o.spriteInfoList) {}
    void Start() override;
    // The mesh step: collapses each placeholder's quad and puts its image over it.
    void OnLayoutBuilt(tv::TextLayoutResult& result) override;
};
