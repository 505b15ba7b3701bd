#pragma once
// Geometry for the draw list: pictures (stretched or nine-sliced), solid rectangles and laid-out
// text, from a local rectangle (y up) through a local-to-world matrix and the letterbox.
#include "platform/engine/core/Math.h"
#include "platform/engine/sdl/render/DrawList.h"
#include "platform/engine/sdl/render/TextLayout.h"

namespace tv {

inline SDL_Color ToSdlColor(const Color& c, float alphaMul = 1) {
    auto ch = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<Uint8>(v * 255.0f + 0.5f);
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alphaMul)};
}

// `pic` null draws a solid rectangle. `sliced` uses the picture's nine-slice border when it has
// one. `preserveAspect` fits the picture inside the rectangle keeping its proportions.
void AddPictureQuads(DrawList& list, const Letterbox& lb, const Mat4& localToWorld,
                     const Rect& local, const Picture* pic, SDL_Color colour, bool sliced = true,
                     bool preserveAspect = false);

// Draws a layout whose coordinates start at the top-left of `local`. Glyphs in the style's colour
// take `base`; glyphs coloured by a tag keep theirs with the alpha of `base`; both are then
// multiplied by `alphaMul`. Colour emoji take only the alpha.
void AddTextQuads(DrawList& list, const Letterbox& lb, const Mat4& localToWorld, const Rect& local,
                  const FontLayoutResult& layout, const Color& base, float alphaMul = 1);

// The rim under a layout: every glyph but the colour emoji in `colour`, drawn at eight offsets
// `width` units around its place. Drawn before AddTextQuads of the same layout.
void AddTextOutlineQuads(DrawList& list, const Letterbox& lb, const Mat4& localToWorld,
                         const Rect& local, const FontLayoutResult& layout, const Color& colour,
                         float width, float alphaMul = 1);

}  // namespace tv
