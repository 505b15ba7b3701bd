/*
 * Lays pictures over the gaps that a text label's layout leaves for them. Adding a picture appends
 * it to the list and prepares the label's child of the same index; the layout step later moves
 * that child onto the placeholder with that index. List order, child order and placeholder order
 * must therefore stay in step. Clearing the list hides the children rather than removing them, so
 * a later text can reuse them.
 */
#include "ui/TextPro.h"

#include "foundation/view/ViewHelpers.h"
#include "platform/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Selectable.h"

using tv::Image;
using tv::SceneObject;
using tv::TransformExtensions;

void TextPro::AddImage(const SpriteInfo& spriteInfo) {
    spriteInfoList.push_back(spriteInfo);
    const size_t n = spriteInfoList.size();
    SceneObject& self = gameObject();
    Image* img = nullptr;
    // After a clear the old children are still there: with three of them hidden, the first new
    // picture has n = 1 and takes over child 0 instead of adding a fourth.
    if (self.childCount() < n) {
        img = tv::SceneObjectExtensions::AddChild<Image>(self, false);
    } else {
        SceneObject* child = self.GetChild(n - 1);
        child->SetActive(true);
        img = child->GetComponent<Image>();
        if (!img) img = child->AddComponent<Image>();
        img->sprite("");
    }
    SceneObject& obj = img->gameObject();
    obj.name("Image-" + spriteInfo.sprite.name());
    img->sprite(spriteInfo.sprite.path());
    obj.transform().SetSize(spriteInfo.size);
    // A reused child may still carry the enlarged scale that OnLayoutBuilt gives to centred
    // pictures.
    TransformExtensions::SetScaleXY(obj.transform(), 1.0f);

    tv::Button* btn = obj.GetComponent<tv::Button>();
    if (!spriteInfo.OnClick) {
        if (btn) SceneObject::Destroy(btn);
    } else {
        if (!btn) btn = obj.AddComponent<tv::Button>();
        // The press runs the action of the image now at this place, not of an earlier text.
        btn->onClick.Clear();
        tv::Weak<Image> weakImg(img);
        tv::Weak<TextPro> weakSelf(this);
        const size_t index = n - 1;
        btn->onClick.Add([weakImg, weakSelf, index] {
            TextPro* label = weakSelf.get();
            if (!label || index >= label->spriteInfoList.size()) return;
            auto action = label->spriteInfoList[index].OnClick;  // the action may change the text
            if (!action) return;
            label->CurrentClickImage = weakImg.get();
            action();
            // The action may have destroyed the label, so the weak reference is read again before
            // the field is reset.
            if (TextPro* still = weakSelf.get()) still->CurrentClickImage = nullptr;
        });
    }
    // The child's position comes from OnLayoutBuilt, so a new picture needs a new layout.
    SetLayoutDirty();
}

void TextPro::AddImages(const std::vector<SpriteInfo>& SpriteInfos) {
    for (const SpriteInfo& s : SpriteInfos) AddImage(s);
}

void TextPro::ClearImages() {
    spriteInfoList.clear();
    SceneObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) self.GetChild(i)->SetActive(false);
}

void TextPro::Start() {
    if (horizontalOverflow() != tv::HorizontalOverflow::Wrap) {
        horizontalOverflow(tv::HorizontalOverflow::Wrap);
        tv::Log::Warning("TextPro needs set [horizontalOverflow] to [Wrap].");
    }
    if (verticalOverflow() != tv::VerticalOverflow::Overflow) {
        verticalOverflow(tv::VerticalOverflow::Overflow);
        tv::Log::Warning(
            "TextPro needs set [verticalOverflow] to [Overflow].This can block <quad/> height "
            "caculation error in some cases. ");
    }
}

void TextPro::OnLayoutBuilt(tv::TextLayoutResult& result) {
    if (spriteInfoList.empty()) return;
    SceneObject& self = gameObject();
    const float labelWidth = transform().rect().width;
    // The layout reports each placeholder's quad with its tag index; walk them last to first.
    for (size_t g = result.glyphs.size(); g-- > 0;) {
        tv::GlyphQuad& q = result.glyphs[g];
        if (q.placeholder < 0) continue;
        const size_t i = static_cast<size_t>(q.placeholder);
        if (i >= spriteInfoList.size() || i >= self.childCount()) continue;
        const tv::Vec2 corner = q.corners[3];
        // With all four corners on one point the quad has no area, so the placeholder itself
        // leaves nothing visible under the picture.
        q.corners[0] = q.corners[1] = q.corners[2] = corner;
        const SpriteInfo& info = spriteInfoList[i];
        tv::Transform& tf = self.GetChild(i)->transform();
        float x = corner.x + info.size.x * 0.5f;
        const float y = corner.y + info.size.y * 0.5f;
        if (info.isCenter) {
            // The sum is corner.x plus half the label width: with the corner at 0, a label 400
            // wide and a picture 100 wide, 50 + 150 = 200.
            x += (labelWidth - info.size.x) * 0.5f;
            TransformExtensions::SetScaleXY(tf, SpriteCenterScale);
        }
        TransformExtensions::SetLocalPositionXY(tf, x, y);
    }
}
