/*
 * Looks up a picture's pixel size and shrinks the scaled result into a box.
 */
#include "ui/SpriteExtensions.h"

#include "platform/engine/core/ui/Image.h"

tv::Vec2 SpriteExtensions::PixelSize(const Sprite& sprite) {
    if (sprite.empty()) return {};
    if (auto s = tv::Image::SpriteSize(sprite.path())) return *s;
    return {};
}

tv::Vec2 SpriteExtensions::GetRatioSizeByMax(const Sprite& sprite, float maxWidth, float maxHeight,
                                             float scale) {
    const tv::Vec2 px = PixelSize(sprite);
    float w = px.x * scale, h = px.y * scale;
    auto fitWidth = [&] {
        if (w > maxWidth) {
            h = h * maxWidth / w;
            w = maxWidth;
        }
    };
    auto fitHeight = [&] {
        if (h > maxHeight) {
            w = w * maxHeight / h;
            h = maxHeight;
        }
    };
    // A 200 x 100 picture at scale 1 in a 100 x 40 box becomes 100 x 50 by width, then 80 x 40 by
    // height. The second fit only shrinks, so the first limit still holds.
    if (w >= h) {
        fitWidth();
        fitHeight();
    } else {
        fitHeight();
        fitWidth();
    }
    return {w, h};
}
