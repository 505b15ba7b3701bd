#pragma once
// Builds the draw list of the scene: active objects only, parents before children, child order as
// drawing order; images (picture, colour, alpha, grey material), text labels, and RectMask
// clipping of descendants. Picture lookups and text layouts are cached per component and redone
// only when the component changes, so a steady frame allocates nothing.
#include <unordered_map>

#include "platform/engine/core/Scene.h"
#include "platform/engine/sdl/render/DrawList.h"
#include "platform/engine/sdl/render/TextLayout.h"

namespace tv {

class Image;
class Text;

class SceneRenderer {
  public:
    void Build(const Scene& scene, const Letterbox& lb, DrawList& out);
    // One subtree (the object itself must be active in the hierarchy).
    void BuildSubtree(const SceneObject& root, const Letterbox& lb, DrawList& out);
    // Forgets cached entries of components that no longer exist.
    void Prune();
    size_t cachedTextCount() const { return texts_.size(); }

  private:
    void Walk(const SceneObject& obj, const Letterbox& lb, DrawList& out);
    void DrawImage(const Image& img, const Letterbox& lb, DrawList& out);
    void DrawText(Text& txt, const Letterbox& lb, DrawList& out);

    struct ImageEntry {
        const Image* owner = nullptr;
        uint64_t version = 0;
        PictureRef picture;
        uint64_t lastFrame = 0;
    };
    struct TextEntry {
        const Text* owner = nullptr;
        std::string text;
        TextStyle style;
        FontLayoutResult layout;
        bool valid = false;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, ImageEntry> images_;
    std::unordered_map<uint64_t, TextEntry> texts_;
    uint64_t frame_ = 0;
};

}  // namespace tv
