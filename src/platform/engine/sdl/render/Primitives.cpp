/*
 * Turns pictures and laid-out text into textured quads in a draw list. The public functions work
 * out local rectangles, texture coordinates and colours, and LocalQuad carries each rectangle
 * through the matrix and the letterbox to target pixels. Local y points up while texture v runs
 * down from the top, so the top edge of a rectangle is paired with the smaller v. Text goes
 * through Fonts::Ink first, because a glyph has no page or drawn size until then.
 */
#include "platform/engine/sdl/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The affine transform of a point (column-major matrix), kept inline: this runs per vertex.
inline Vec3 Apply(const Mat4& m, const Vec3& p) {
    const float* a = m.m;
    return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12],
            a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
}

// One axis-aligned local sub-rectangle [x0,x1]×[y0,y1] (y up) with texture coordinates.
void LocalQuad(DrawList& list, const Letterbox& lb, const Mat4& m, float x0, float y0, float x1,
               float y1, const Picture* pic, float u0, float v0, float u1, float v1,
               SDL_Color colour) {
    // Empty rectangles add nothing, so a nine-slice with a zero inset on one side simply loses
    // that row or column.
    if (x1 <= x0 || y1 <= y0) return;
    // Corners run top-left, top-right, bottom-right, bottom-left; the snapping test below relies
    // on this order, comparing the ends of the top edge (0, 1) and of the left edge (0, 3).
    const Vec3 local[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    SDL_FPoint c[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 w = Apply(m, local[i]);
        c[i] = {lb.TargetX(w.x), lb.TargetY(w.y)};
    }
    // Unrotated quads snap to whole pixels, so that neighbouring slices share their edges exactly
    // (the software rasteriser leaves hairline gaps between fractional edges).
    if (std::fabs(c[0].y - c[1].y) < 1e-3f && std::fabs(c[0].x - c[3].x) < 1e-3f) {
        for (SDL_FPoint& p : c) {
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
    }
    list.AddQuad(pic, c, u0, v0, u1, v1, colour);
}

}  // namespace

void AddPictureQuads(DrawList& list, const Letterbox& lb, const Mat4& m, const Rect& r,
                     const Picture* pic, SDL_Color colour, bool sliced, bool preserveAspect) {
    if (colour.a == 0 || r.width <= 0 || r.height <= 0) return;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (!pic) {
        LocalQuad(list, lb, m, x0, y0, x1, y1, nullptr, 0, 0, 1, 1, colour);
        return;
    }
    const PictureBorder& b = pic->border();
    if (!sliced || !b.any()) {
        if (preserveAspect && pic->width() > 0 && pic->height() > 0) {
            // The smaller ratio fits both sides. A 50 by 50 picture in a 200 by 100 rectangle gets
            // k = min(4, 2) = 2, so it is drawn 100 by 100 and centred, from 50 to 150 across.
            float k = std::min(r.width / pic->width(), r.height / pic->height());
            float w = pic->width() * k, h = pic->height() * k;
            float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
            x0 = cx - w * 0.5f;
            x1 = cx + w * 0.5f;
            y0 = cy - h * 0.5f;
            y1 = cy + h * 0.5f;
        }
        LocalQuad(list, lb, m, x0, y0, x1, y1, pic, 0, 0, 1, 1, colour);
        return;
    }
    // Nine-slice: corners keep their pixel size (one pixel one unit), shrunk together when the
    // rectangle is smaller than the two borders.
    float pw = static_cast<float>(pic->width()), ph = static_cast<float>(pic->height());
    float l = static_cast<float>(b.left), rt = static_cast<float>(b.right);
    float bt = static_cast<float>(b.bottom), tp = static_cast<float>(b.top);
    // With insets of 24 and 24 in a rectangle 32 wide, kx is 32 / 48, so each corner is drawn 16
    // wide and the middle column shrinks to nothing.
    float kx = (l + rt) > r.width ? r.width / (l + rt) : 1;
    float ky = (bt + tp) > r.height ? r.height / (bt + tp) : 1;
    const float xs[4] = {x0, x0 + l * kx, x1 - rt * kx, x1};
    const float ys[4] = {y1, y1 - tp * ky, y0 + bt * ky, y0};  // top to bottom
    // Texture cuts ignore kx and ky, so a shrunken corner still shows its whole source area. A
    // picture 96 wide with insets of 24 is cut at 0, 0.25, 0.75 and 1.
    const float us[4] = {0, l / pw, 1 - rt / pw, 1};
    const float vs[4] = {0, tp / ph, 1 - bt / ph, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            LocalQuad(list, lb, m, xs[col], ys[row + 1], xs[col + 1], ys[row], pic, us[col],
                      vs[row], us[col + 1], vs[row + 1], colour);
}

void AddTextQuads(DrawList& list, const Letterbox& lb, const Mat4& m, const Rect& r,
                  const FontLayoutResult& layout, const Color& base, float alphaMul) {
    const float top = r.y + r.height;
    Fonts& fonts = Fonts::Ins();
    for (const LaidGlyph& g : layout.glyphs) {
        // The first draw of a glyph renders its pixels here; page, w, h and the source rectangle
        // must be read after this call, not before.
        const Glyph& gl = fonts.Ink(*g.glyph);
        const Picture* page = gl.page;
        if (!page) continue;
        float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
        SDL_Color c;
        if (gl.colour) {
            // White leaves an emoji's own colours untinted. A tag's alpha still counts: g.a of 128
            // with a base alpha of 0.5 gives about 0.25 before alphaMul.
            c = ToSdlColor(Color(1, 1, 1, (g.base ? 1.0f : g.a / 255.0f) * base.a), alphaMul);
        } else if (g.base) {
            c = ToSdlColor(base, alphaMul);
        } else {
            c = ToSdlColor(Color(g.r / 255.0f, g.g / 255.0f, g.b / 255.0f, g.a / 255.0f * base.a),
                           alphaMul);
        }
        float gx0 = r.x + g.x, gx1 = gx0 + gl.w;
        // Layout y grows downward from the top of the rectangle, so it is subtracted to get the
        // local y of the glyph's top edge.
        float gy1 = top - g.y, gy0 = gy1 - gl.h;
        LocalQuad(list, lb, m, gx0, gy0, gx1, gy1, page, gl.sx / pw, gl.sy / ph,
                  (gl.sx + gl.sw) / pw, (gl.sy + gl.sh) / ph, c);
    }
}

void AddTextOutlineQuads(DrawList& list, const Letterbox& lb, const Mat4& m, const Rect& r,
                         const FontLayoutResult& layout, const Color& colour, float width,
                         float alphaMul) {
    const SDL_Color c = ToSdlColor(colour, alphaMul);
    if (c.a == 0 || width <= 0) return;
    const float top = r.y + r.height;
    // The factor 0.7071 is 1 / sqrt(2), which keeps the diagonal copies as far from the centre as
    // the straight ones: a width of 2 moves them about 1.41 on each axis.
    const float d = width, k = width * 0.7071f;
    const float offsets[8][2] = {{-d, 0},  {d, 0},  {0, -d}, {0, d},
                                 {-k, -k}, {k, -k}, {-k, k}, {k, k}};
    Fonts& fonts = Fonts::Ins();
    for (const auto& o : offsets)
        for (const LaidGlyph& g : layout.glyphs) {
            const Glyph& gl = fonts.Ink(*g.glyph);
            if (gl.colour || !gl.page) continue;
            const Picture* page = gl.page;
            float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
            float gx0 = r.x + g.x + o[0], gx1 = gx0 + gl.w;
            float gy1 = top - g.y + o[1], gy0 = gy1 - gl.h;
            LocalQuad(list, lb, m, gx0, gy0, gx1, gy1, page, gl.sx / pw, gl.sy / ph,
                      (gl.sx + gl.sw) / pw, (gl.sy + gl.sh) / ph, c);
        }
}

}  // namespace tv
