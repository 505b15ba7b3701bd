#pragma once
// Pictures that no font supplies, painted at run time by our own code: card frames, buttons,
// panels, backgrounds, the dim mask and a few effect shapes. A PNG under the assets root with the
// same path wins over these (Resources looks there first).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/sdl/render/Picture.h"

namespace tv {

class ProceduralPictures {
  public:
    // Paints the picture of that extension-less path, or nullptr when none is known.
    static PictureRef Make(std::string_view path);
    // Every path Make knows, for tests and the gallery.
    static const std::vector<std::string>& Names();
};

// Straight (not premultiplied) 8-bit colour used by the painters.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Paints a rounded rectangle with a vertical gradient (top to bottom) and a border, anti-aliased,
// composited over what the surface holds. Coordinates in pixels, y down.
void PaintRoundedRect(SDL_Surface* s, float x, float y, float w, float h, float radius, Rgba8 top,
                      Rgba8 bottom, float borderWidth, Rgba8 border);

}  // namespace tv
