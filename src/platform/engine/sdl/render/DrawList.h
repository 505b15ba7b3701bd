#pragma once
// A frame's drawing as textured triangles in target pixels (y down), batched by picture and clip
// rectangle. Built by SceneRenderer, drawn by a backend; kept separate so that building can be
// measured without any display. Clearing keeps the storage, so a steady frame allocates nothing.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/engine/sdl/render/Picture.h"

namespace tv {

// Canvas (720×1280 design units, origin at the centre, y up) to target pixels (letterboxed).
struct Letterbox {
    static constexpr float kCanvasW = 720, kCanvasH = 1280;
    float scale = 1, offsetX = 0, offsetY = 0;  // target pixels
    int targetW = 720, targetH = 1280;

    // The largest canvas that fits a target of w×h pixels, centred.
    static Letterbox Fit(int w, int h);
    float TargetX(float cx) const { return offsetX + (cx + kCanvasW * 0.5f) * scale; }
    float TargetY(float cy) const { return offsetY + (kCanvasH * 0.5f - cy) * scale; }
    float CanvasX(float tx) const { return (tx - offsetX) / scale - kCanvasW * 0.5f; }
    float CanvasY(float ty) const { return kCanvasH * 0.5f - (ty - offsetY) / scale; }
    SDL_Rect canvasRect() const;  // where the canvas lies on the target
};

struct DrawBatch {
    const Picture* picture = nullptr;  // nullptr: untextured (solid colour)
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    int firstIndex = 0, indexCount = 0;
};

class DrawList {
  public:
    void Clear();

    // Clip rectangles nest: each push intersects with the one above it.
    void PushClip(float x0, float y0, float x1, float y1);
    void PopClip();
    bool clipEmpty() const {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    }

    // A quad with corners in order top-left, top-right, bottom-right, bottom-left (target pixels)
    // and texture coordinates u0,v0 (top-left) to u1,v1 (bottom-right).
    void AddQuad(const Picture* pic, const SDL_FPoint corners[4], float u0, float v0, float u1,
                 float v1, SDL_Color colour);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t quadCount() const { return vertices_.size() / 4; }

  private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace tv
