#pragma once
#include "platform/engine/core/Math.h"
#include "ui/SpriteInfo.h"

class SpriteExtensions {
  public:
    // The picture's pixel size times `scale`, shrunk to fit maxWidth x maxHeight with its
    // proportions kept (the longer side is fitted first). (0, 0) when the size is unknown.
    static tv::Vec2 GetRatioSizeByMax(const Sprite& sprite, float maxWidth, float maxHeight,
                                      float scale);
    // Pixel size of the picture, when known.
    static tv::Vec2 PixelSize(const Sprite& sprite);
};
