/*
 * Scrolls a content rectangle by changing its local position, measuring everything in the
 * viewport's local space. Drag, wheel, inertia and the normalized position setters all go through
 * ScrollBy, which limits the move, applies it and tells the listeners. The drag handlers leave a
 * velocity behind, and Update spends it frame by frame once the drag is over. No scroll offset is
 * stored: it is worked out from the current rectangles on each request.
 */
#include "platform/engine/core/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"

namespace tv {

SceneObject& ScrollRect::View() const {
    SceneObject* v = viewport.get();
    return v ? *v : gameObject();
}

namespace {
// Bounds of `o`'s rectangle in the local space of `space`.
void BoundsIn(const SceneObject& o, const SceneObject& space, Vec2& mn, Vec2& mx) {
    // All four corners go through world space, so a rotated or scaled object still gets an upright
    // box around it.
    Vec3 c[4];
    o.transform().GetWorldCorners(c);
    const Mat4 inv = space.transform().worldToLocalMatrix();
    // Starting from a real corner matters: starting from zero would pull the origin into the
    // bounds.
    mn = mx = inv.MultiplyPoint(c[0]).xy();
    for (auto& w : c) {
        const Vec2 p = inv.MultiplyPoint(w).xy();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
}

// Along one axis: how far the content reaches past the viewport, and how far it is scrolled from
// the axis start (the top when vertical, the left otherwise).
struct AxisScroll {
    float hidden = 0;
    float offset = 0;
};

AxisScroll AxisOf(const SceneObject& content, const SceneObject& view, bool vertical) {
    const Rect vr = view.transform().rect();
    Vec2 cmin, cmax;
    BoundsIn(content, view, cmin, cmax);
    // With a viewport from -50 to 50 and content from -170 to 130, hidden is 300 - 100 = 200 and
    // offset is 130 - 50 = 80.
    if (vertical) return {(cmax.y - cmin.y) - vr.height, cmax.y - (vr.y + vr.height)};
    return {(cmax.x - cmin.x) - vr.width, vr.x - cmin.x};
}
}  // namespace

void ScrollRect::Limits(Vec2& lo, Vec2& hi) const {
    lo = hi = {};
    SceneObject* box = content.get();
    if (!box) return;
    const SceneObject& view = View();
    const Rect vr = view.transform().rect();
    Vec2 cmin, cmax;
    BoundsIn(*box, view, cmin, cmax);
    const float vl = vr.x, vrt = vr.x + vr.width, vb = vr.y, vt = vr.y + vr.height;
    // Content that fits gets equal limits, so the one move left is the one that lines its top up
    // with the viewport's top.
    if ((cmax.y - cmin.y) <= vr.height) {
        lo.y = hi.y = vt - cmax.y;
    } else {
        // For a viewport from -50 to 50 and content from -170 to 130, the content may go down by
        // 80 (lo = -80) or up by 120 (hi = 120). Here hi exceeds lo by the hidden length, which
        // keeps the range valid for std::clamp.
        lo.y = vt - cmax.y;
        hi.y = vb - cmin.y;
    }
    if ((cmax.x - cmin.x) <= vr.width) {
        lo.x = hi.x = vl - cmin.x;
    } else {
        lo.x = vrt - cmax.x;
        hi.x = vl - cmin.x;
    }
}

Vec2 ScrollRect::Clamp(Vec2 d) const {
    Vec2 lo, hi;
    Limits(lo, hi);
    return {horizontal ? std::clamp(d.x, lo.x, hi.x) : 0.0f,
            vertical ? std::clamp(d.y, lo.y, hi.y) : 0.0f};
}

void ScrollRect::ScrollBy(Vec2 delta) {
    SceneObject* box = content.get();
    if (!box) return;
    // Clamping can turn a zero delta into a real move when the content lies outside its limits. A
    // move cut down to nothing returns below without calling the listeners.
    const Vec2 d = Clamp(delta);
    if (d.x == 0 && d.y == 0) return;
    // From the viewport's space to the content's parent space.
    const Vec3 world = View().transform().localToWorldMatrix().MultiplyVector(Vec3(d));
    SceneObject* parent = box->parent();
    const Vec3 local =
        parent ? parent->transform().worldToLocalMatrix().MultiplyVector(world) : world;
    box->transform().localPosition(box->transform().localPosition() + local);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
    SceneObject* box = content.get();
    if (!box) return 1;
    const AxisScroll a = AxisOf(*box, View(), true);
    if (a.hidden <= 0) return 1;
    // An offset of 80 out of 200 hidden gives 1 - 0.4 = 0.6. The clamp covers content that lies
    // outside its limits.
    return std::clamp(1 - a.offset / a.hidden, 0.0f, 1.0f);
}

void ScrollRect::verticalNormalizedPosition(float v) {
    SceneObject* box = content.get();
    if (!box) return;
    const AxisScroll a = AxisOf(*box, View(), true);
    if (a.hidden <= 0) return;
    // ScrollBy obeys the axis flags, so they are switched for this one call: the setter then works
    // on a disabled axis and leaves the other axis still.
    const bool h = horizontal, vv = vertical;
    horizontal = false;
    vertical = true;
    // The move is the wanted offset minus the current one: v = 0.25 with 200 hidden and an offset
    // of 80 gives 150 - 80 = 70 upwards.
    ScrollBy({0, (1 - std::clamp(v, 0.0f, 1.0f)) * a.hidden - a.offset});
    horizontal = h;
    vertical = vv;
}

float ScrollRect::horizontalNormalizedPosition() const {
    SceneObject* box = content.get();
    if (!box) return 0;
    const AxisScroll a = AxisOf(*box, View(), false);
    // Content that fits reads as 0 here, the left end, while the vertical getter gives 1, the top.
    if (a.hidden <= 0) return 0;
    return std::clamp(a.offset / a.hidden, 0.0f, 1.0f);
}

void ScrollRect::horizontalNormalizedPosition(float v) {
    SceneObject* box = content.get();
    if (!box) return;
    const AxisScroll a = AxisOf(*box, View(), false);
    if (a.hidden <= 0) return;
    const bool h = horizontal, vv = vertical;
    horizontal = true;
    vertical = false;
    // Negated because the content moves left as the view goes right: v = 0.5 with 200 hidden and
    // an offset of 30 gives -70.
    ScrollBy({-(std::clamp(v, 0.0f, 1.0f) * a.hidden - a.offset), 0});
    horizontal = h;
    vertical = vv;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    // Taking hold of the content stops any coasting left from an earlier drag.
    velocity_ = {};
    lastDragPos_ = e.position;
    lastDragTime_ = GameClock::Ins().realtimeSinceStartup();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    const Vec2 d = e.position - lastDragPos_;
    lastDragPos_ = e.position;
    const double now = GameClock::Ins().realtimeSinceStartup();
    const double dt = now - lastDragTime_;
    lastDragTime_ = now;
    ScrollBy(d);
    // Two events at nearly the same time keep the previous velocity, since dividing by such a
    // small dt would give a huge one. A move of 12 units in 0.02 s gives 600 units per second.
    if (dt > 1e-4) velocity_ = d / static_cast<float>(dt);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    velocity_ = {};
    const float d = e.scrollDelta * scrollSensitivity;
    // The wheel drives one axis, vertical first. A positive delta moves the content down, towards
    // its top end.
    if (vertical)
        ScrollBy({0, -d});
    else if (horizontal)
        ScrollBy({d, 0});
}

void ScrollRect::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = Scene::Ins().unscaledDeltaTime();
    if (dt <= 0) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a second
    // leaves about 0.37 of the speed however many frames it took.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    const Vec2 want = velocity_ * dt;
    // Must be read before ScrollBy moves the content, because the limits are measured from its
    // current place. A difference from the wanted move means an edge was reached, and that axis
    // then stops.
    const Vec2 got = Clamp(want);
    ScrollBy(want);
    if (std::fabs(got.x - want.x) > 1e-3f || !horizontal) velocity_.x = 0;
    if (std::fabs(got.y - want.y) > 1e-3f || !vertical) velocity_.y = 0;
    // The decay alone only approaches zero, so speeds under one unit per second are cut off.
    if (velocity_.magnitude() < 1.0f) velocity_ = {};
}

void ScrollRect::OnDisable() {
    // Without this, an OnDrag after the component is enabled again would carry on from the old
    // pointer position.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::ApplyProperties(const Json& j) {
    std::string path;
    if (props::Get(j, "content", path)) content = props::Resolve(gameObject(), path);
    if (props::Get(j, "viewport", path)) viewport = props::Resolve(gameObject(), path);
    props::Get(j, "horizontal", horizontal);
    props::Get(j, "vertical", vertical);
    props::Get(j, "inertia", inertia);
    props::Get(j, "decelerationRate", decelerationRate);
    props::Get(j, "scrollSensitivity", scrollSensitivity);
}

void ScrollRect::RemapReferences(const CloneMap& m) {
    content = m.Map(content.raw());
    viewport = m.Map(viewport.raw());
}

}  // namespace tv
