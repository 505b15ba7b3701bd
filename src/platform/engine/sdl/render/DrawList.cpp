/*
 * Collects quads as vertices, indices and batches in drawing order, and holds the stack of clip
 * rectangles that applies to them. A quad takes the clip on top of the stack when it is added, so
 * PushClip and PopClip must bracket the AddQuad calls they are meant for. Letterbox supplies the
 * scale and offsets between canvas and target pixels.
 */
#include "platform/engine/sdl/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tv {

// The smaller ratio wins and the rest becomes equal bars: 1080×1280 gives min(1.5, 1) = 1 and
// offsetX = 180. Sizes below 1 are raised to 1, which keeps the scale above zero for the divisions
// in CanvasX and CanvasY.
Letterbox Letterbox::Fit(int w, int h) {
    Letterbox lb;
    lb.targetW = w < 1 ? 1 : w;
    lb.targetH = h < 1 ? 1 : h;
    lb.scale = std::min(lb.targetW / kCanvasW, lb.targetH / kCanvasH);
    lb.offsetX = (lb.targetW - kCanvasW * lb.scale) * 0.5f;
    lb.offsetY = (lb.targetH - kCanvasH * lb.scale) * 0.5f;
    return lb;
}

// Rounds the edges and subtracts, since rounding the width on its own could put the far edge a
// pixel off.
SDL_Rect Letterbox::canvasRect() const {
    int x0 = static_cast<int>(std::lround(offsetX)), y0 = static_cast<int>(std::lround(offsetY));
    int x1 = static_cast<int>(std::lround(offsetX + kCanvasW * scale));
    int y1 = static_cast<int>(std::lround(offsetY + kCanvasH * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

void DrawList::PushClip(float x0, float y0, float x1, float y1) {
    // Rounds outwards so that partly covered pixels stay visible: 10.3 to 20.2 becomes 10 to 21.
    int ix0 = static_cast<int>(std::floor(std::min(x0, x1)));
    int iy0 = static_cast<int>(std::floor(std::min(y0, y1)));
    int ix1 = static_cast<int>(std::ceil(std::max(x0, x1)));
    int iy1 = static_cast<int>(std::ceil(std::max(y0, y1)));
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        ix0 = std::max(ix0, c.x);
        iy0 = std::max(iy0, c.y);
        ix1 = std::min(ix1, c.x + c.w);
        iy1 = std::min(iy1, c.y + c.h);
    }
    // Rectangles that do not meet give a size of zero, which is still pushed so that each PopClip
    // matches its PushClip.
    clips_.push_back({ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)});
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddQuad(const Picture* pic, const SDL_FPoint c[4], float u0, float v0, float u1,
                       float v1, SDL_Color colour) {
    if (colour.a == 0 || clipEmpty()) return;
    bool clipped = !clips_.empty();
    SDL_Rect clip = clipped ? clips_.back() : SDL_Rect{0, 0, 0, 0};
    if (clipped) {  // quads wholly outside the clip are dropped here
        float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (maxX <= clip.x || minX >= clip.x + clip.w || maxY <= clip.y || minY >= clip.y + clip.h)
            return;
    }
    // Only the last batch is compared, because joining an earlier one would change the painting
    // order: pictures A, B, A make three batches.
    if (batches_.empty() || batches_.back().picture != pic || batches_.back().clipped != clipped ||
        (clipped && !SDL_RectEquals(&batches_.back().clip, &clip))) {
        DrawBatch b;
        b.picture = pic;
        b.clip = clip;
        b.clipped = clipped;
        b.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(b);
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({c[0], colour, {u0, v0}});
    vertices_.push_back({c[1], colour, {u1, v0}});
    vertices_.push_back({c[2], colour, {u1, v1}});
    vertices_.push_back({c[3], colour, {u0, v1}});
    // Two triangles sharing the diagonal from corner 0 to corner 2; base makes the indices count
    // from the start of the whole vertex list.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    batches_.back().indexCount += 6;
}

}  // namespace tv
