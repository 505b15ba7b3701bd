/*
 * Walks the scene tree depth first and turns its images and labels into a draw list. Walk draws an
 * object's own components, then its children, inside a clip when the object has an enabled mask.
 * DrawImage and DrawText keep an entry per component, keyed by instance id and stamped with the
 * current frame number. Build and BuildSubtree advance that number but do not call Prune, so the
 * owner has to call it to let old entries go.
 */
#include "platform/engine/sdl/render/SceneRenderer.h"

#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/Primitives.h"
#include "platform/engine/sdl/render/Resources.h"

namespace tv {

namespace {

// One difference makes DrawText lay the label out again. A new style field that affects positions
// must be compared here, or labels keep a stale layout.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    // The colour is applied when drawing, so it is left out.
    return a.width == b.width && a.height == b.height && a.fontSize == b.fontSize &&
           a.bold == b.bold && a.richText == b.richText && a.wrap == b.wrap &&
           a.truncate == b.truncate && a.lineSpacing == b.lineSpacing && a.hAlign == b.hAlign &&
           a.vAlign == b.vAlign;
}

}  // namespace

void SceneRenderer::Build(const Scene& scene, const Letterbox& lb, DrawList& out) {
    ++frame_;
    out.Clear();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (const SceneObject* root = scene.GetRoot(i)) Walk(*root, lb, out);
}

void SceneRenderer::BuildSubtree(const SceneObject& root, const Letterbox& lb, DrawList& out) {
    ++frame_;
    out.Clear();
    Walk(root, lb, out);
}

void SceneRenderer::Walk(const SceneObject& obj, const Letterbox& lb, DrawList& out) {
    // An inactive or destroyed object hides its whole subtree.
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
    const RectMask* mask = nullptr;
    for (size_t i = 0; i < obj.componentCount(); ++i) {
        Component* c = obj.GetComponentAt(i);
        if (!c || c->isDestroyed()) continue;
        if (auto* img = dynamic_cast<const Image*>(c)) {
            if (img->enabled()) DrawImage(*img, lb, out);
        } else if (auto* txt = dynamic_cast<Text*>(c)) {
            if (txt->enabled()) DrawText(*txt, lb, out);
        } else if (auto* m = dynamic_cast<const RectMask*>(c)) {
            // The mask is applied after this loop, so it clips the children but not the object's
            // own image or text. With several enabled masks the last one counts.
            if (m->enabled()) mask = m;
        }
    }
    if (obj.childCount() == 0) return;
    if (mask) {
        Rect r = mask->WorldRect();
        // World y grows upwards and target y downwards, so the rect's upper edge, r.y + r.height,
        // is passed first.
        out.PushClip(lb.TargetX(r.x), lb.TargetY(r.y + r.height), lb.TargetX(r.x + r.width),
                     lb.TargetY(r.y));
        // Nothing below an empty clip can show, so the children are skipped, but the clip is still
        // popped to keep pushes and pops paired.
        if (!out.clipEmpty())
            for (size_t i = 0; i < obj.childCount(); ++i) Walk(*obj.GetChild(i), lb, out);
        out.PopClip();
        return;
    }
    for (size_t i = 0; i < obj.childCount(); ++i) Walk(*obj.GetChild(i), lb, out);
}

void SceneRenderer::DrawImage(const Image& img, const Letterbox& lb, DrawList& out) {
    // The draw colour carries the tint of disabled buttons and toggles and the groups' alpha.
    const Color c = img.DrawColor();
    if (c.a <= 0) return;
    ImageEntry& e = images_[img.instanceId()];
    e.lastFrame = frame_;
    // A new entry has a null owner, so the first draw always does the lookup. A missing picture is
    // remembered as well, until the image's version changes.
    if (e.owner != &img || e.version != img.version()) {
        e.owner = &img;
        e.version = img.version();
        e.picture = nullptr;
        if (!img.sprite().empty()) {
            e.picture = Resources::Ins().LoadPicture(img.sprite());
            if (e.picture && img.grey()) e.picture = Resources::Ins().GreyOf(e.picture);
        }
    }
    if (!img.sprite().empty() && !e.picture) return;  // a missing picture draws nothing
    const Transform& t = img.transform();
    AddPictureQuads(out, lb, t.localToWorldMatrix(), t.rect(), e.picture.get(), ToSdlColor(c), true,
                    img.preserveAspect());
}

void SceneRenderer::DrawText(Text& txt, const Letterbox& lb, DrawList& out) {
    // Brings the label's own layout up to date first: a label that places children over its
    // placeholders does so when it is rebuilt, and its children are drawn after it.
    txt.layout();
    if (txt.text().empty()) return;
    const Color base = txt.DrawColor();
    const float alpha = base.a;
    if (alpha <= 0) return;
    const Transform& t = txt.transform();
    Rect r = t.rect();
    TextEntry& e = texts_[txt.instanceId()];
    e.lastFrame = frame_;
    TextStyle style = StyleOf(txt, r.size());
    if (!e.valid || e.owner != &txt || !SameStyle(style, e.style) || e.text != txt.text()) {
        e.owner = &txt;
        e.style = style;
        e.text = txt.text();
        LayoutText(e.text, e.style, e.layout);
        e.valid = true;
    }
    // The outline goes into the list before the glyphs, so that they are painted over it.
    if (txt.outlineWidth() > 0) {
        const Color& o = txt.outlineColor();
        AddTextOutlineQuads(out, lb, t.localToWorldMatrix(), r, e.layout, o, txt.outlineWidth(),
                            alpha);
    }
    // The alpha is passed as its own argument, so the colour carries 1 here rather than the same
    // alpha twice.
    AddTextQuads(out, lb, t.localToWorldMatrix(), r, e.layout, Color(base.r, base.g, base.b, 1),
                 alpha);
}

void SceneRenderer::Prune() {
    // An entry last used in frame 10 survives through frame 130 and goes at 131. Skipped or fully
    // transparent components are not stamped, so theirs age too.
    for (auto it = images_.begin(); it != images_.end();)
        it = frame_ - it->second.lastFrame > 120 ? images_.erase(it) : std::next(it);
    for (auto it = texts_.begin(); it != texts_.end();)
        it = frame_ - it->second.lastFrame > 120 ? texts_.erase(it) : std::next(it);
}

}  // namespace tv
