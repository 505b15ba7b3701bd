/*
 * Puts one screen of sample content under the scene's canvas, using small helpers that each create
 * a positioned object and attach the component it needs. BuildGallery works through the sections,
 * starts the endless tweens, wires the button to the click counter, and rebuilds the layouts
 * before it returns the root. Tweens carry a target, so that a touch on the list or a fresh click
 * on the button can end the running motion before anything else writes the same value. Object
 * names matter here, because scripts and ToggleRow look objects up by them.
 */
#include "platform/engine/sdl/app/Gallery.h"

#include <string>
#include <vector>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/Resources.h"

namespace tv {

namespace {

// One counter per thread: the button's handler raises it and BuildGallery resets it, so
// GalleryClickCount gives the right number only on the thread that runs the gallery.
thread_local int clickCount = 0;

// The base of the other helpers: the position is local to the parent, so moving a parent such as a
// card or a toggle row carries its parts along.
SceneObject* Node(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().sizeDelta(size);
    o->transform().localPosition(Vec3(pos));
    return o;
}

// Returns the component rather than its object, so a caller can go on setting the picture up, as
// Card does with preserveAspect and grey.
Image* Pic(const char* name, SceneObject* parent, Vec2 pos, Vec2 size, std::string sprite,
           Color c = Color::white()) {
    SceneObject* o = Node(name, parent, pos, size);
    Image* img = o->AddComponent<Image>();
    img->sprite(std::move(sprite));
    img->color(c);
    return img;
}

Text* Label(const char* name, SceneObject* parent, Vec2 pos, Vec2 size, std::string text,
            int fontSize, Color c = Color::white(), TextAnchor a = TextAnchor::MiddleCenter) {
    SceneObject* o = Node(name, parent, pos, size);
    Text* t = o->AddComponent<Text>();
    t->text(std::move(text));
    t->fontSize(fontSize);
    t->color(c);
    t->alignment(a);
    // A label often lies over something clickable, as on okBtn; it must not be a pointer target
    // itself, or it would stand between the press and the button.
    t->raycastTarget(false);
    return t;
}

// A card: frame, icon, name and a small number, as the card views lay them out.
SceneObject* Card(const char* name, SceneObject* parent, Vec2 pos, const char* frame,
                  const std::string& icon, const char* title, const char* num, bool grey) {
    SceneObject* card = Node(name, parent, pos, {150, 190});
    Pic("cardFrame", card, {0, 0}, {150, 190}, frame);
    Image* img = Pic("img", card, {0, 18}, {96, 96}, icon);
    // The icon keeps its own proportions inside the 96×96 box instead of being stretched to a
    // square.
    img->preserveAspect(true);
    // Grey goes on the icon alone; the frame and both labels keep their colours. The separate
    // greyFrame in BuildGallery shows a greyed frame.
    if (grey) img->grey(true);
    Label("nameText", card, {0, -58}, {140, 36}, title, 26, Color(0.36f, 0.22f, 0.1f));
    Label("tipNum", card, {50, 70}, {50, 30}, num, 22, Color(0, 0.66f, 1));
    return card;
}

// The index wraps round, so a short icon list still fills every card: with 4 names, index 5 takes
// names[1]. An empty list gives an empty path and so avoids a modulo by zero.
std::string IconPath(const std::vector<std::string>& names, size_t i) {
    return names.empty() ? std::string()
                         : std::string(Resources::kIconDir) + names[i % names.size()];
}

// Scrolls the list slowly up and down until someone touches it.
class GalleryAutoScrollSc : public Component, public IPointerDownHandler, public IScrollHandler {
    TV_COMPONENT(GalleryAutoScrollSc)
  public:
    GalleryAutoScrollSc() = default;
    void OnPointerDown(PointerEventData&) override { Tweens::Kill(this); }
    // Ends the automatic motion first and then hands the event to the ScrollRect on the same
    // object, so the wheel turn that stops the tween also moves the list and the tween does not
    // overwrite it.
    void OnScroll(PointerEventData& e) override {
        Tweens::Kill(this);
        if (auto* sr = gameObject().GetComponent<ScrollRect>()) sr->OnScroll(e);
    }

  protected:
    // Without a ScrollRect on the same object there is nothing to move and no tween is made.
    void Start() override {
        auto* sr = gameObject().GetComponent<ScrollRect>();
        if (!sr) return;
        // The value runs from 1 to 0 in 8 seconds and the yoyo brings it back in another 8. The
        // target is this component, which is what lets the Kill calls in the handlers find the
        // tween.
        Tweens::FloatTo(1, 0, 8, [sr](float v) { sr->verticalNormalizedPosition(v); })
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(this);
    }
    // The tween's callback holds a raw ScrollRect pointer, so it must not go on running once this
    // component is disabled.
    void OnDisable() override { Tweens::Kill(this); }
};

// The click bounce: shrink, then spring back.
void Bounce(Transform& tf) {
    // A second click can arrive within the 0.33 seconds of the last bounce; without this, two
    // sequences would write the same scale.
    Tweens::Kill(&tf);
    // A killed bounce can leave the scale anywhere on its way, say 0.9, so each bounce starts
    // again from full size.
    tf.localScale(Vec3::one());
    Tweens::NewSequence()
        .Append(Tweens::Scale(tf, 0.85f, 0.08f))
        .Append(Tweens::Scale(tf, 1.0f, 0.25f).SetEase(Ease::OutBack))
        .SetTarget(&tf);
}

SceneObject* ToggleRow(SceneObject* parent, int i, Vec2 pos, const char* text, ToggleGroup* group) {
    std::string name = "toggle" + std::to_string(i);
    SceneObject* row = Node(name.c_str(), parent, pos, {240, 56});
    Image* hit = row->AddComponent<Image>();
    hit->color(Color(1, 1, 1, 0));  // takes the press over the whole row
    Image* box = Pic("box", row, {-90, 0}, {48, 48}, "Img/ui/toggleOff");
    // The checkmark's visibility and isOn below use the same test, so the picture agrees with the
    // state from the start: row 1 on, the others off.
    Pic("checkmark", &box->gameObject(), {0, 0}, {48, 48}, "Img/ui/toggleOn")
        ->gameObject()
        .SetActive(i == 1);
    Label("Label", row, {30, 0}, {170, 50}, text, 28, Color::white(), TextAnchor::MiddleLeft);
    Toggle* t = row->AddComponent<Toggle>();
    t->targetGraphic(box);
    // Found by name, so this string must stay equal to the name given to the checkmark picture
    // above.
    t->graphic = box->gameObject().Find("checkmark");
    t->group(group);
    t->isOn(i == 1);
    return row;
}

}  // namespace

int GalleryClickCount() {
    return clickCount;
}

SceneObject* BuildGallery() {
    // A rebuilt gallery has a button label without a number, so the count starts again with it.
    clickCount = 0;
    SceneObject* canvas = Scene::Ins().canvas();
    SceneObject* root = Node("Gallery", canvas, {0, 0}, {kCanvasWidth, kCanvasHeight});
    Pic("bg", root, {0, 0}, {kCanvasWidth, kCanvasHeight}, "Img/ui/bg");

    // Texts in several sizes and colours.
    Label("title", root, {0, 590}, {700, 70}, "<b>荆棘谷 · 引擎展示</b>", 48,
          Color(1, 0.95f, 0.8f));
    Label("size24", root, {-180, 520}, {340, 40}, "二十四号：营地的篝火", 24, Color::white(),
          TextAnchor::MiddleLeft);
    Label("size32", root, {-180, 475}, {340, 50},
          "<color=#FFD24A>金色</color>与<color=#7CFC8A>绿色</color>", 32, Color::white(),
          TextAnchor::MiddleLeft);
    Label("size40", root, {-180, 420}, {340, 60}, "红色四十号", 40, Color(1, 0.4f, 0.35f),
          TextAnchor::MiddleLeft);
    Label(
        "para", root, {180, 470}, {320, 150},
        "每周营地里每人要吃五份食物。洗牌后发九张牌到三乘三的格子上，每张牌按自己的规则产出食物。",
        22, Color(0.92f, 0.92f, 0.95f), TextAnchor::UpperLeft);

    // Colour-emoji icons: pictures from icons.json, and emoji inside a text.
    std::vector<std::string> icons = Resources::Ins().IconNames();
    SceneObject* iconRow = Node("icons", root, {0, 335}, {700, 90});
    // At most six icons, fewer when the list is shorter. Their centres run from x = -250 in steps
    // of 100, so the sixth lies at 250 and the row is symmetric.
    for (size_t i = 0; i < icons.size() && i < 6; ++i) {
        Image* img = Pic(("icon" + std::to_string(i + 1)).c_str(), iconRow,
                         {-250.0f + 100.0f * i, 0}, {80, 80}, IconPath(icons, i));
        img->preserveAspect(true);
    }
    Label("emojiText", root, {0, 270}, {700, 50}, "表情：🍎 🍞 🧀 🥕 🍄 🐟", 34);

    // Card frames, and the same card greyed.
    Card("foodCard", root, {-255, 120}, "Img/other/foodCard", IconPath(icons, 1), "食物牌", "3",
         false);
    Card("itemCard", root, {-85, 120}, "Img/other/ItemCard", IconPath(icons, 5), "道具牌", "1/3",
         false);
    Card("greyCard", root, {85, 120}, "Img/other/foodCard", IconPath(icons, 1), "已清除", "", true);
    Pic("greyFrame", root, {255, 120}, {150, 190}, "Img/other/ItemCard")->grey(true);
    Label("greyLabel", root, {255, 120}, {140, 40}, "灰色材质", 24, Color(0.2f, 0.2f, 0.2f));

    // A tween sequence, in flight whenever the picture is taken.
    Image* flyer = Pic("flyer", root, {-280, -40}, {60, 60}, "Img/ui/circle", Color(1, 0.8f, 0.2f));
    Transform& ft = flyer->transform();
    // Each Join runs alongside the Append before it, so a round takes 0.6 + 0.4 + 0.6 = 1.6
    // seconds. The last step returns position, scale and colour to their starting values;
    // otherwise the picture would jump at every loop.
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(ft, {-80, -40, 0}, 0.6f).SetEase(Ease::InOutSine))
        .Join(Tweens::Scale(ft, 1.4f, 0.6f))
        .Append(Tweens::LocalMove(ft, {-80, -120, 0}, 0.4f))
        .Join(Tweens::ColorTo(*flyer, Color(0.3f, 0.8f, 1), 0.4f))
        .Append(Tweens::LocalMove(ft, {-280, -40, 0}, 0.6f).SetEase(Ease::OutBack))
        .Join(Tweens::Scale(ft, 1.0f, 0.6f))
        .Join(Tweens::ColorTo(*flyer, Color(1, 0.8f, 0.2f), 0.6f))
        .SetLoops(-1)
        .SetTarget(flyer);
    Label("flyerLabel", root, {-180, -170}, {240, 30}, "补间序列", 22);

    // The button: bounces when clicked and counts the clicks.
    SceneObject* ok = Node("okBtn", root, {180, -60}, {220, 84});
    ok->AddComponent<Image>()->sprite("Img/ui/btnYellow");
    Text* okText = Label("Text", ok, {0, 0}, {220, 84}, "确定", 36, Color(0.35f, 0.2f, 0.05f));
    Button* btn = ok->AddComponent<Button>();
    // The handler keeps raw pointers to the button's object and its child label. After the second
    // click the label ends in ×2.
    btn->onClick.Add([ok, okText] {
        ++clickCount;
        okText->text("确定 ×" + std::to_string(clickCount));
        Bounce(ok->transform());
    });

    // A toggle group: one of three on.
    SceneObject* toggles = Node("toggles", root, {180, -290}, {260, 200});
    Pic("panel", toggles, {0, 0}, {260, 200}, "Img/ui/panelDark");
    ToggleGroup* group = toggles->AddComponent<ToggleGroup>();
    const char* names[] = {"春季", "夏季", "秋季"};
    // The rows lie at y = 60, 0 and -60. Counting from 1 gives the names toggle1 to toggle3 that
    // scripts use, hence names[i - 1].
    for (int i = 1; i <= 3; ++i)
        ToggleRow(toggles, i, {0, 120.0f - 60.0f * i}, names[i - 1], group);

    // A scrolling list of 30 cells, clipped to its viewport.
    SceneObject* list = Node("list", root, {-170, -440}, {320, 380});
    list->AddComponent<Image>()->sprite("Img/ui/panelDark");
    SceneObject* viewport = Node("viewport", list, {0, 0}, {300, 360});
    Image* vpImg = viewport->AddComponent<Image>();
    // With zero alpha the image adds nothing visible over the panel, as DrawList::AddQuad drops
    // such quads.
    vpImg->color(Color(1, 1, 1, 0));
    viewport->AddComponent<RectMask>();
    // Starts at y = 180, the top edge of the 360 high viewport, with no height yet: the
    // ContentSizeFitter supplies it from the cells.
    SceneObject* content = Node("content", viewport, {0, 180}, {300, 0});
    // With the pivot at the top edge, a growing height extends the content downwards and leaves
    // its top where it is.
    content->transform().pivot({0.5f, 1});
    auto* vlg = content->AddComponent<VerticalLayoutGroup>();
    vlg->spacing = 6;
    vlg->padding = {10, 10, 6, 6};
    content->AddComponent<ContentSizeFitter>();
    // Thirty cells of 52, 29 gaps of 6 and 12 of padding come to 1746 units, far more than the 360
    // of the viewport, so there is plenty to scroll.
    for (int i = 1; i <= 30; ++i) {
        std::string name = "cell" + std::to_string(i);
        // The zero position has no effect in the end, since the layout group on the content places
        // the cells.
        SceneObject* cell = Node(name.c_str(), content, {0, 0}, {280, 52});
        cell->AddComponent<Image>()->sprite("Img/ui/cell");
        Label("Text", cell, {0, 0}, {260, 48},
              "第" + std::to_string(i) + "行 · 食物 +" + std::to_string(i * 3), 26,
              Color(0.3f, 0.2f, 0.1f), TextAnchor::MiddleLeft);
    }
    auto* sr = list->AddComponent<ScrollRect>();
    sr->content = content;
    sr->viewport = viewport;
    // Must sit on the same object as the ScrollRect, because it looks for it only there.
    list->AddComponent<GalleryAutoScrollSc>();
    // Done once the whole tree stands, so the cells have their places and the content its height
    // when the caller gets the root.
    RebuildLayouts(*root);

    return root;
}

}  // namespace tv
