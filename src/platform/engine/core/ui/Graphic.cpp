/*
 * Works out how a graphic is drawn and hit by walking up its parents: CanvasGroups multiply into
 * the alpha and RectMasks limit the hit area. It also reads graphic, group and image properties
 * from JSON, and asks an installed provider for picture sizes.
 */
#include "platform/engine/core/ui/Graphic.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Image.h"

namespace tv {

float Graphic::EffectiveAlpha() const {
    float a = color_.a;
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

// The walk starts at the graphic's own object, so a group beside it counts too. Colour alpha 0.8,
// tint alpha 1 and two groups of 0.5 give 0.2.
Color Graphic::DrawColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) c.a *= g->alpha;
    return c;
}

bool Graphic::HitTest(Vec2 p) const {
    const Transform& tf = gameObject().transform();
    const Vec3 local = tf.InverseTransformPoint(Vec3(p));
    if (!tf.rect().Contains(local.xy())) return false;
    // Starts at the parent, so a mask does not limit hits on its own object's graphic. The
    // graphic's rectangle is tested in local space, the masks in world space.
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* m = o->GetComponent<RectMask>())
            if (m->enabled() && !m->WorldRect().Contains(p)) return false;
    return true;
}

void Graphic::ApplyProperties(const Json& j) {
    Color c = color_;
    if (props::Get(j, "color", c)) color(c);
    float a;
    // Applied after the colour, so an explicit alpha overrides the one that came with it.
    if (props::Get(j, "alpha", a)) alpha(a);
    props::Get(j, "raycastTarget", raycastTarget_);
}

void CanvasGroup::ApplyProperties(const Json& j) {
    props::Get(j, "alpha", alpha);
    props::Get(j, "interactable", interactable);
    props::Get(j, "blocksRaycasts", blocksRaycasts);
}

// For a rotated mask the box is larger than the mask: a 100 by 100 square turned by 45 degrees
// gives about 141 by 141.
Rect RectMask::WorldRect() const {
    Vec3 c[4];
    gameObject().transform().GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- Image ----

namespace {
// Kept per thread, so a provider is seen only on the thread that installed it.
Image::SpriteSizeProvider& SizeProvider() {
    thread_local Image::SpriteSizeProvider p;
    return p;
}
}  // namespace

void Image::SetSpriteSizeProvider(SpriteSizeProvider p) {
    SizeProvider() = std::move(p);
}

std::optional<Vec2> Image::SpriteSize(const std::string& path) {
    auto& p = SizeProvider();
    if (!p || path.empty()) return std::nullopt;
    return p(path);
}

void Image::SetNativeSize() {
    if (auto s = SpriteSize(sprite_)) gameObject().transform().SetSize(*s);
}

void Image::ApplyProperties(const Json& j) {
    Graphic::ApplyProperties(j);
    std::string s;
    if (props::Get(j, "sprite", s)) sprite(s);
    if (props::Get(j, "material", s)) material(s);
    bool b;
    if (props::Get(j, "grey", b)) grey(b);
    if (props::Get(j, "preserveAspect", b)) preserveAspect(b);
    // Read last, so the size is that of the sprite set above.
    if (props::Get(j, "nativeSize", b) && b) SetNativeSize();
}

}  // namespace tv
