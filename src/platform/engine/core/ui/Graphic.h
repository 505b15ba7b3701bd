#pragma once
// Base of everything drawn on the canvas: a colour (alpha included) and whether it takes pointer
// hits. CanvasGroup multiplies the alpha of everything under it and can block hits; RectMask
// clips everything under it to its own rectangle (scroll views use it on their viewport).
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace tv {

class Graphic : public Component {
    TV_COMPONENT_ABSTRACT(Graphic)
  public:
    Color color() const { return color_; }
    void color(Color c) {
        color_ = c;
        ++version_;
    }
    float alpha() const { return color_.a; }
    void alpha(float a) {
        color_.a = a;
        ++version_;
    }
    // Multiplied into the colour when drawn; buttons and toggles set it (disabled tint).
    Color tint() const { return tint_; }
    void tint(Color t) {
        tint_ = t;
        ++version_;
    }
    // What to draw with: colour x tint, alpha x every CanvasGroup above.
    Color DrawColor() const;
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool r) { raycastTarget_ = r; }
    // Alpha times the alpha of every CanvasGroup above.
    float EffectiveAlpha() const;
    // True when the world point lies inside this graphic's rectangle (and inside every RectMask
    // above it).
    virtual bool HitTest(Vec2 worldPoint) const;
    // Bumped on every visual change (for caches of the renderer).
    uint64_t version() const { return version_; }

    void ApplyProperties(const Json& j) override;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void Touch() { ++version_; }

  private:
    Color color_{};
    Color tint_{};
    bool raycastTarget_ = true;
    uint64_t version_ = 1;
};

class CanvasGroup : public Component {
    TV_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    void ApplyProperties(const Json& j) override;
};

// Clips the drawing and the pointer hits of its descendants to its own rectangle.
class RectMask : public Component {
    TV_COMPONENT(RectMask)
  public:
    // The clipping rectangle in world space (its world corners' bounding box).
    Rect WorldRect() const;
};

}  // namespace tv
