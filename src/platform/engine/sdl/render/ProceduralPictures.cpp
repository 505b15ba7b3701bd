/*
 * Paints a fixed set of named pictures in code, with no image files. A table maps each path to a
 * function that allocates a surface, paints one or more shapes into it and wraps it in a Picture;
 * Make looks the path up and runs that function. Shapes are signed distance functions, negative
 * inside and measured in pixels, which PaintSdf turns into antialiased coverage. Coordinates here
 * have y pointing down, with pixel centres at half-integers. Helpers pass a null result on when a
 * surface cannot be allocated.
 */
#include "platform/engine/sdl/render/ProceduralPictures.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tv {

namespace {

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Each channel is blended in float and rounded, so 255 to 226 at t = 0.5 gives 240.5 and then 241.
// t has to lie in 0 to 1, since a result outside a byte's range would not survive the cast.
inline Rgba8 Lerp(Rgba8 a, Rgba8 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Source-over blend of a straight colour with coverage onto an ARGB8888 pixel.
inline void BlendPixel(uint32_t& dst, Rgba8 c, float coverage) {
    float sa = c.a / 255.0f * coverage;
    // Zero coverage or a fully transparent colour leaves the pixel as it was.
    if (sa <= 0) return;
    float da = ((dst >> 24) & 0xFF) / 255.0f;
    float dr = ((dst >> 16) & 0xFF), dg = ((dst >> 8) & 0xFF), db = (dst & 0xFF);
    float oa = sa + da * (1 - sa);
    // Pixels hold straight, not premultiplied, alpha, so the weighted sum is divided by the
    // resulting alpha. White at coverage 0.5 on an empty pixel gives 255 * 0.5 / 0.5 = 255 with
    // alpha 128, not a grey.
    auto ch = [&](float s, float d) { return oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0.0f; };
    uint32_t r = static_cast<uint32_t>(std::lround(ch(c.r, dr)));
    uint32_t g = static_cast<uint32_t>(std::lround(ch(c.g, dg)));
    uint32_t b = static_cast<uint32_t>(std::lround(ch(c.b, db)));
    uint32_t a = static_cast<uint32_t>(std::lround(oa * 255));
    dst = (a << 24) | (r << 16) | (g << 8) | b;
}

using Sdf = std::function<float(float, float)>;

// Fills where sdf < 0 with `fill(y01)`, and the band within `borderWidth` of the edge with
// `border`.
void PaintSdf(SDL_Surface* s, const Sdf& sdf, const std::function<Rgba8(float)>& fill,
              float borderWidth, Rgba8 border) {
    SDL_LockSurface(s);
    for (int py = 0; py < s->h; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + py * s->pitch);
        // The first row gets 0 and the last row 1; a surface one row high takes 0 instead of
        // dividing by zero.
        float t = s->h > 1 ? static_cast<float>(py) / (s->h - 1) : 0;
        // The fill is asked for once per row, so a gradient can vary from top to bottom but not
        // sideways.
        Rgba8 f = fill(t);
        for (int px = 0; px < s->w; ++px) {
            float d = sdf(px + 0.5f, py + 0.5f);
            // Coverage ramps over one pixel across the edge: 1 at d = -0.5, 0.5 on the edge itself
            // and 0 at d = 0.5.
            float outer = Clamp01(0.5f - d);
            if (outer <= 0) continue;
            if (borderWidth > 0) {
                // Adding borderWidth moves the fill's edge inward. With a border of 3 the fill
                // reaches half coverage at d = -3, so the border takes its room from inside the
                // shape and the silhouette keeps its size.
                float inner = Clamp01(0.5f - (d + borderWidth));
                // Border colour goes down first and the fill is blended over it, so an opaque fill
                // meets the border without a see-through seam. Swapping the two calls would hide
                // the fill.
                BlendPixel(row[px], border, outer);
                if (inner > 0) BlendPixel(row[px], f, inner);
            } else {
                BlendPixel(row[px], f, outer);
            }
        }
    }
    SDL_UnlockSurface(s);
}

// Measures against a box shrunk by r on each side and then subtracts r, which rounds the corners;
// r must not exceed hw or hh. At the centre of a 96 by 64 box with r = 20, qx is -28 and qy is
// -12, so the result is -12 - 20 = -32, the distance to the nearest edge.
float RoundedBoxSdf(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r);
    float qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the segment and clamps h to its ends, which gives the stroke round caps:
// a segment ending at x = 40 with half-width 6 reaches x = 46. The two end points must differ, or
// the division is by zero.
float SegmentSdf(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float h = Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy) - halfWidth;
}

// The slice value serves as all four nine-slice insets. Keep it at least as large as the radius,
// so that the rounded corners stay within the unstretched corner pieces; 0 makes the picture
// stretch as a whole, as the toggles do.
PictureRef Framed(std::string_view name, int w, int h, float radius, Rgba8 top, Rgba8 bottom,
                  float borderWidth, Rgba8 border, int slice) {
    SDL_Surface* s = NewArgbSurface(w, h);
    if (!s) return nullptr;
    PaintRoundedRect(s, 0, 0, static_cast<float>(w), static_cast<float>(h), radius, top, bottom,
                     borderWidth, border);
    return std::make_shared<Picture>(std::string(name), s,
                                     PictureBorder{slice, slice, slice, slice});
}

PictureRef Button(std::string_view name, Rgba8 top, Rgba8 bottom, Rgba8 border) {
    return Framed(name, 96, 64, 20, top, bottom, 3, border, 24);
}

PictureRef CardFrame(std::string_view name, Rgba8 top, Rgba8 bottom, Rgba8 border, Rgba8 inner) {
    const int w = 160, h = 200;
    SDL_Surface* s = NewArgbSurface(w, h);
    if (!s) return nullptr;
    PaintRoundedRect(s, 0, 0, w, h, 22, top, bottom, 6, border);
    // A thin inner line a little inside the border, as on a printed card.
    PaintRoundedRect(s, 11, 11, w - 22, h - 22, 13, Rgba8{0, 0, 0, 0}, Rgba8{0, 0, 0, 0}, 2, inner);
    // The 32-pixel insets contain both sets of corners: the outer radius is 22, and the inner
    // rectangle's corners end at 11 + 13 = 24 pixels.
    return std::make_shared<Picture>(std::string(name), s, PictureBorder{32, 32, 32, 32});
}

PictureRef Solid(std::string_view name, Rgba8 c) {
    SDL_Surface* s = NewArgbSurface(8, 8);
    if (!s) return nullptr;
    // SDL_FillRect writes the value without blending, so the alpha is stored as given. Being one
    // flat colour, the picture looks the same however it is sliced or stretched.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return std::make_shared<Picture>(std::string(name), s, PictureBorder{2, 2, 2, 2});
}

// Paints one flat-coloured shape. No nine-slice border is set, so AddPictureQuads draws the result
// as a single quad; the function's coordinates must fit the w by h canvas.
PictureRef Shape(std::string_view name, int w, int h, const Sdf& sdf, Rgba8 fill, float bw = 0,
                 Rgba8 border = {}) {
    SDL_Surface* s = NewArgbSurface(w, h);
    if (!s) return nullptr;
    PaintSdf(
        s, sdf, [fill](float) { return fill; }, bw, border);
    return std::make_shared<Picture>(std::string(name), s);
}

// A right-pointing arrow: a shaft and a two-stroke head.
PictureRef Arrow(std::string_view name, Rgba8 fill, Rgba8 border) {
    return Shape(
        name, 64, 40,
        [](float x, float y) {
            float shaft = SegmentSdf(x, y, 4, 20, 40, 20, 6);
            float head =
                std::min(SegmentSdf(x, y, 58, 20, 40, 6, 5), SegmentSdf(x, y, 58, 20, 40, 34, 5));
            // The minimum of two distances is the union of their shapes, so shaft and head share
            // one outline and no border is drawn where they overlap.
            return std::min(shaft, head);
        },
        fill, 2, border);
}

// Signed distance to a five-pointed star of outer radius r centred at (cx, cy), point up.
float Star5Sdf(float px, float py, float cx, float cy, float r, float rf) {
    // These are cos 36° and -sin 36°. Together with the mirroring by fabs, the two reflections
    // fold the plane until one edge of the star stands for all ten.
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    float x = std::fabs(px - cx), y = cy - py;  // y up
    float d1 = std::max(k1x * x + k1y * y, 0.0f);
    x -= 2 * d1 * k1x;
    y -= 2 * d1 * k1y;
    float d2 = std::max(k2x * x + k2y * y, 0.0f);
    x -= 2 * d2 * k2x;
    y -= 2 * d2 * k2y;
    x = std::fabs(x);
    // Moves the origin to the star's tip, so that the edge starts at (0, 0).
    y -= r;
    // Direction from the tip to the inner corner, per unit of r; rf is the inner radius as a share
    // of r. With r = 30 and rf = 0.45 the inner corner lies 13.5 from the centre, and the centre
    // itself evaluates to -13.5.
    float bax = rf * -k1y, bay = rf * k1x - 1;
    float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0f, r);
    float dx = x - bax * h, dy = y - bay * h;
    // The cross product tells which side of the edge the point is on; it is negative towards the
    // centre, which makes the inside negative as PaintSdf expects.
    float side = y * bax - x * bay;
    return std::sqrt(dx * dx + dy * dy) * (side > 0 ? 1.0f : -1.0f);
}

// A path and the function that paints its picture. The function is handed the path again, so that
// the Picture carries it as its name.
struct Entry {
    const char* name;
    std::function<PictureRef(std::string_view)> make;
};

const std::vector<Entry>& Table() {
    // Built on the first call and kept for the rest of the run, so the references and name
    // pointers taken from it stay valid.
    static const std::vector<Entry> table = {
        {"Img/other/foodCard",
         [](std::string_view n) {
             return CardFrame(n, {255, 248, 226, 255}, {246, 226, 180, 255}, {176, 118, 58, 255},
                              {214, 170, 110, 255});
         }},
        {"Img/other/ItemCard",
         [](std::string_view n) {
             return CardFrame(n, {236, 240, 255, 255}, {196, 208, 246, 255}, {86, 96, 176, 255},
                              {140, 152, 220, 255});
         }},
        {"Img/ui/btnYellow",
         [](std::string_view n) {
             return Button(n, {255, 222, 96, 255}, {246, 170, 40, 255}, {176, 104, 20, 255});
         }},
        {"Img/ui/btnGreen",
         [](std::string_view n) {
             return Button(n, {132, 220, 112, 255}, {64, 168, 72, 255}, {30, 104, 44, 255});
         }},
        {"Img/ui/btnBlue",
         [](std::string_view n) {
             return Button(n, {120, 190, 255, 255}, {56, 120, 220, 255}, {28, 70, 150, 255});
         }},
        {"Img/ui/btnRed",
         [](std::string_view n) {
             return Button(n, {255, 140, 120, 255}, {220, 70, 60, 255}, {140, 30, 30, 255});
         }},
        {"Img/ui/btnGrey",
         [](std::string_view n) {
             return Button(n, {210, 210, 210, 255}, {160, 160, 160, 255}, {100, 100, 100, 255});
         }},
        {"Img/ui/panel",
         [](std::string_view n) {
             return Framed(n, 128, 128, 28, {252, 244, 222, 255}, {240, 224, 190, 255}, 5,
                           {150, 104, 60, 255}, 40);
         }},
        {"Img/ui/panelDark",
         [](std::string_view n) {
             return Framed(n, 96, 96, 20, {40, 36, 52, 235}, {24, 22, 32, 235}, 2,
                           {120, 110, 150, 255}, 28);
         }},
        {"Img/ui/cell",
         [](std::string_view n) {
             return Framed(n, 96, 64, 14, {255, 252, 240, 255}, {236, 228, 206, 255}, 2,
                           {190, 160, 120, 255}, 20);
         }},
        {"Img/ui/tip",
         [](std::string_view n) {
             // With a border width of 0 PaintSdf uses the fill alone and the border colour is
             // never read.
             return Framed(n, 64, 64, 18, {30, 30, 30, 210}, {30, 30, 30, 210}, 0, {}, 22);
         }},
        {"Img/ui/bg",
         [](std::string_view n) -> PictureRef {
             // The gradient runs down the picture and columns are identical, so 32 pixels of width
             // are enough to stretch sideways. Radius 0 gives the edge pixels full coverage too,
             // leaving no transparent rim.
             SDL_Surface* s = NewArgbSurface(32, 256);
             if (!s) return nullptr;
             PaintRoundedRect(s, 0, 0, 32, 256, 0, {120, 178, 128, 255}, {62, 112, 84, 255}, 0, {});
             return std::make_shared<Picture>(std::string(n), s);
         }},
        {"Img/ui/mask",
         [](std::string_view n) {
             // Black at alpha 160 lets through about 37 percent of what lies behind it.
             return Solid(n, {0, 0, 0, 160});
         }},
        {"Img/ui/white",
         [](std::string_view n) {
             return Solid(n, {255, 255, 255, 255});
         }},
        {"Img/ui/circle",
         [](std::string_view n) {
             return Shape(n, 64, 64,
                          [](float x, float y) {
                              // A radius of 31 rather than 32 leaves room for the soft edge inside
                              // the 64-pixel canvas.
                              return std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32)) - 31;
                          },
                          {255, 255, 255, 255});
         }},
        {"Img/ui/toggleOff",
         [](std::string_view n) {
             return Framed(n, 48, 48, 10, {255, 255, 255, 255}, {226, 226, 226, 255}, 3,
                           {120, 120, 120, 255}, 0);
         }},
        {"Img/ui/toggleOn",
         [](std::string_view n) -> PictureRef {
             PictureRef p = Framed(n, 48, 48, 10, {140, 220, 120, 255}, {70, 170, 70, 255}, 3,
                                   {30, 100, 40, 255}, 0);
             if (!p) return nullptr;
             // The tick is blended over the finished frame in the same surface. No Touch is
             // needed, because the picture has not been returned yet and nobody has seen its first
             // version.
             PaintSdf(
                 p->surface(),
                 [](float x, float y) {
                     // Both strokes share the point (21, 34), where their round caps merge into a
                     // smooth bend.
                     return std::min(SegmentSdf(x, y, 12, 25, 21, 34, 3.5f),
                                     SegmentSdf(x, y, 21, 34, 37, 14, 3.5f));
                 },
                 [](float) {
                     return Rgba8{255, 255, 255, 255};
                 },
                 0, {});
             return p;
         }},
        {"Img/ui/dialog",
         [](std::string_view n) {
             return Framed(n, 96, 96, 16, {43, 46, 69, 245}, {43, 46, 69, 245}, 2,
                           {78, 83, 118, 245}, 24);
         }},
        {"Img/ui/btnPrimary",
         [](std::string_view n) {
             return Framed(n, 96, 64, 18, {245, 180, 60, 255}, {232, 162, 44, 255}, 4,
                           {184, 110, 18, 255}, 24);
         }},
        {"Img/ui/btnSecondary",
         [](std::string_view n) {
             return Framed(n, 96, 64, 18, {58, 63, 92, 255}, {50, 54, 80, 255}, 3,
                           {106, 112, 152, 255}, 24);
         }},
        {"Img/ui/forest",
         [](std::string_view n) -> PictureRef {
             SDL_Surface* s = NewArgbSurface(32, 256);
             if (!s) return nullptr;
             PaintRoundedRect(s, 0, 0, 32, 256, 0, {111, 163, 107, 255}, {62, 107, 74, 255}, 0, {});
             return std::make_shared<Picture>(std::string(n), s);
         }},
        {"Img/ui/star",
         [](std::string_view n) {
             // The centre sits at y = 34 because a star reaches further up than down: its tip is
             // at y = 4 and its lower points are near 34 + 30 * 0.809 = 58, which leaves similar
             // margins.
             return Shape(n, 64, 64,
                          [](float x, float y) { return Star5Sdf(x, y, 32, 34, 30, 0.45f); },
                          {242, 193, 78, 255}, 2.5f, {168, 118, 30, 255});
         }},
        {"Img/other/greenArrow",
         [](std::string_view n) {
             return Arrow(n, {70, 200, 80, 255}, {20, 100, 30, 255});
         }},
        {"Img/other/redArrow",
         [](std::string_view n) {
             return Arrow(n, {230, 60, 50, 255}, {120, 20, 20, 255});
         }},
        {"Img/other/redCross",
         [](std::string_view n) {
             return Shape(n, 96, 96,
                          [](float x, float y) {
                              // Two diagonal strokes joined by the minimum; their ends lie 14
                              // pixels from the canvas edges, which leaves room for the half-width
                              // of 8.
                              return std::min(SegmentSdf(x, y, 14, 14, 82, 82, 8),
                                              SegmentSdf(x, y, 82, 14, 14, 82, 8));
                          },
                          {230, 40, 40, 255}, 2, {120, 10, 10, 255});
         }},
        {"Img/other/greenOutLine",
         [](std::string_view n) {
             return Framed(n, 160, 200, 24, {0, 0, 0, 0}, {0, 0, 0, 0}, 8, {90, 230, 90, 255}, 36);
         }},
    };
    return table;
}

}  // namespace

// Blends onto what the surface already holds, so calls can be layered. The surface must be
// ARGB8888, since PaintSdf writes its pixels as 32-bit words in that layout.
void PaintRoundedRect(SDL_Surface* s, float x, float y, float w, float h, float radius, Rgba8 top,
                      Rgba8 bottom, float borderWidth, Rgba8 border) {
    if (!s || w <= 0 || h <= 0) return;
    // Caps the radius at half the shorter side, the limit RoundedBoxSdf needs; a larger request
    // gives fully rounded ends.
    float r = std::min(radius, std::min(w, h) * 0.5f);
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // PaintSdf's t spans the whole surface, so the rectangle's top and bottom are turned into the
    // same fractions. For rows 50 to 150 of a 200-pixel surface they are 0.25 and 0.75, and the
    // gradient starts at the rectangle's top instead of the surface's.
    float y0 = y / s->h, y1 = (y + h) / s->h;
    PaintSdf(
        s, [=](float px, float py) { return RoundedBoxSdf(px, py, cx, cy, w * 0.5f, h * 0.5f, r); },
        [=](float t) {
            float k = y1 > y0 ? Clamp01((t - y0) / (y1 - y0)) : 0;
            return Lerp(top, bottom, k);
        },
        borderWidth, border);
}

// Compares the full path exactly, case included, and gives nullptr for an unknown one. Each call
// paints a new picture with its own id, so a caller that needs it repeatedly should keep the
// result.
PictureRef ProceduralPictures::Make(std::string_view path) {
    for (const Entry& e : Table())
        if (path == e.name) return e.make(path);
    return nullptr;
}

// The list is copied from the table once, in table order, and the returned reference stays valid
// between calls.
const std::vector<std::string>& ProceduralPictures::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : Table()) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

}  // namespace tv
