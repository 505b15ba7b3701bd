#pragma once
// A scroll view: `content` moves inside `viewport` (its own object when unset) by drag, wheel or
// code, clamped so the content never leaves a gap at its edges. After a drag the content keeps
// its velocity for a while (inertia, decelerating on real time). Clipping is the viewport's
// RectMask.
#include "platform/ActionList.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"

namespace tv {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    TV_COMPONENT(ScrollRect)
  public:
    ScrollRect() = default;
    // Weak: a destroyed content or viewport reads as unset.
    Weak<SceneObject> content;
    Weak<SceneObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1.0f;

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0 = bottom/left, 1 = top/right; 1 when the content fits.
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void horizontalNormalizedPosition(float v);
    // Moves the content by `delta` canvas units (only the enabled axes), clamped.
    void ScrollBy(Vec2 delta);
    bool dragging() const { return dragging_; }
    ActionList<Vec2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void ApplyProperties(const Json& j) override;
    void RemapReferences(const CloneMap& m) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    SceneObject& View() const;
    // How far the content may move from its current place: [min, max] per axis.
    void Limits(Vec2& lo, Vec2& hi) const;
    Vec2 Clamp(Vec2 delta) const;
    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 lastDragPos_;
    double lastDragTime_ = 0;
};

}  // namespace tv
