/*
 * Sizes and places the children of list and grid groups, and fits objects to their content.
 * RebuildLayouts goes depth first: an object's children are finished before its own texts, then
 * its fitter, then its group, because a preferred size depends on the sizes below it and placement
 * depends on the final rectangle. Groups share the child filter, the size lookup and the placement
 * step of LayoutGroup, and write to a transform only when a value differs.
 */
#include "platform/engine/core/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"

namespace tv {

namespace {
float AlignFactor(int index) {
    return index == 0 ? 0.0f : index == 1 ? 0.5f : 1.0f;
}

// The index is cast straight to TextAnchor, so the names must stay in the order of its values. An
// unknown name leaves the default in place.
TextAnchor ParseAnchor(const std::string& s, TextAnchor def) {
    static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAnchor>(i);
    return def;
}
}  // namespace

void LayoutElement::ApplyProperties(const Json& j) {
    props::Get(j, "ignoreLayout", ignoreLayout);
    props::Get(j, "preferredWidth", preferredWidth);
    props::Get(j, "preferredHeight", preferredHeight);
}

void LayoutGroup::ApplyProperties(const Json& j) {
    if (j.contains("padding") && j["padding"].is_array() && j["padding"].size() == 4) {
        const auto& p = j["padding"];
        // The array order is left, right, top, bottom; an array of another length is ignored as a
        // whole.
        padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    std::string a;
    if (props::Get(j, "childAlignment", a)) childAlignment = ParseAnchor(a, childAlignment);
}

void LayoutGroup::Children(std::vector<SceneObject*>& out) const {
    out.clear();
    const SceneObject& o = gameObject();
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* c = o.GetChild(i);
        if (!c->activeSelf() || c->isDestroyed()) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(c);
    }
}

// A preferred value of 0 counts as a size; only a negative one falls back to the rectangle.
// Nothing is resized here.
Vec2 LayoutGroup::ChildSize(SceneObject* c) {
    Vec2 s = c->transform().size();
    if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void LayoutGroup::Place(SceneObject* c, Vec2 topLeft) {
    Transform& tf = c->transform();
    const Vec2 s = tf.size(), pv = tf.pivot();
    const Vec3 cur = tf.localPosition();
    // With y up, the pivot lies below the top edge by the part of the height above it. Size (100,
    // 40), pivot (0.5, 0.5) and top left (0, 0) give (50, -20).
    const Vec3 want{topLeft.x + s.x * pv.x, topLeft.y - s.y * (1 - pv.y), cur.z};
    if (!(want == cur)) tf.localPosition(want);
}

void HorizontalOrVerticalLayoutGroup::ApplyProperties(const Json& j) {
    LayoutGroup::ApplyProperties(j);
    props::Get(j, "spacing", spacing);
    props::Get(j, "childForceExpandWidth", childForceExpandWidth);
    props::Get(j, "childForceExpandHeight", childForceExpandHeight);
}

namespace {
// Scratch list shared by Lay and the grid's SetLayout to spare an allocation per pass. Its
// contents last only until the next group on this thread lays out; the const size queries use
// lists of their own.
thread_local std::vector<SceneObject*> tKids;
}

void HorizontalOrVerticalLayoutGroup::Lay(bool vertical) {
    std::vector<SceneObject*>& kids = tKids;
    Children(kids);
    const Rect r = gameObject().transform().rect();
    const float left = r.x + padding.left, top = r.y + r.height - padding.top;
    const float availW = r.width - padding.left - padding.right;
    const float availH = r.height - padding.top - padding.bottom;
    const int a = static_cast<int>(childAlignment);
    // The anchor index splits into column and row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across
    // and 5 / 3 = 1 gives 0.5 down.
    const float hf = AlignFactor(a % 3), vf = AlignFactor(a / 3);
    // Expanded children take the full cross size.
    for (SceneObject* c : kids) {
        Transform& tf = c->transform();
        Vec2 s = tf.size();
        bool change = false;
        if (vertical && childForceExpandWidth && s.x != availW) s.x = availW, change = true;
        if (!vertical && childForceExpandHeight && s.y != availH) s.y = availH, change = true;
        if (change) tf.SetSize(s);
    }
    float total = 0;
    for (SceneObject* c : kids) total += vertical ? ChildSize(c).y : ChildSize(c).x;
    // The check for empty matters because size() - 1 is unsigned and would wrap around.
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // The spare length is shared out by the alignment. Three children 40 high with spacing 10 need
    // 140; in 300 that leaves 160, so middle alignment starts 80 below the top and each next child
    // goes 50 lower.
    float cursor = vertical ? top - (availH - total) * vf : left + (availW - total) * hf;
    for (SceneObject* c : kids) {
        const Vec2 s = ChildSize(c);
        if (vertical) {
            Place(c, {left + (availW - s.x) * hf, cursor});
            cursor -= s.y + spacing;
        } else {
            Place(c, {cursor, top - (availH - s.y) * vf});
            cursor += s.x + spacing;
        }
    }
}

// Sums the children along the axis and takes the largest across it. Vertical children of 80 by 40
// and 120 by 40 with spacing 10 give 120 by 90 before padding.
Vec2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
    std::vector<SceneObject*> kids;
    Children(kids);
    float along = 0, across = 0;
    for (SceneObject* c : kids) {
        const Vec2 s = ChildSize(c);
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    const float padW = padding.left + padding.right, padH = padding.top + padding.bottom;
    return vertical ? Vec2{across + padW, along + padH} : Vec2{along + padW, across + padH};
}

int GridLayoutGroup::Columns() const {
    if (constraintCount > 0) return constraintCount;
    const Rect r = gameObject().transform().rect();
    const float availW = r.width - padding.left - padding.right;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing: width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The minimum of 1 keeps the
    // divisions by the column count valid when not even one cell fits.
    return std::max(1,
                    static_cast<int>(std::floor((availW + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::SetLayout() {
    std::vector<SceneObject*>& kids = tKids;
    Children(kids);
    const Rect r = gameObject().transform().rect();
    const int cols = Columns();
    const int n = static_cast<int>(kids.size());
    // A single row that is not full is aligned by the cells it has, not by the full column count.
    const int usedCols = std::min(cols, std::max(1, n));
    const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float availW = r.width - padding.left - padding.right;
    const int a = static_cast<int>(childAlignment);
    const float left = r.x + padding.left + (availW - blockW) * AlignFactor(a % 3);
    const float top = r.y + r.height - padding.top;
    for (int i = 0; i < n; ++i) {
        SceneObject* c = kids[static_cast<size_t>(i)];
        // The cell size replaces the child's own size, and a LayoutElement's preferred size plays
        // no part in a grid.
        if (c->transform().size() != cellSize) c->transform().SetSize(cellSize);
        // With 3 columns, child 4 lands in row 1, column 1.
        const int row = i / cols, col = i % cols;
        Place(c, {left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y)});
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    std::vector<SceneObject*> kids;
    Children(kids);
    const int cols = Columns();
    const int n = static_cast<int>(kids.size());
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int usedCols = std::min(cols, n);
    const float w = usedCols > 0 ? usedCols * cellSize.x + (usedCols - 1) * spacing.x : 0;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::ApplyProperties(const Json& j) {
    LayoutGroup::ApplyProperties(j);
    props::Get(j, "cellSize", cellSize);
    props::Get(j, "spacing", spacing);
    props::Get(j, "constraintCount", constraintCount);
}

// An enabled layout group takes precedence over a text on the same object; with neither, the size
// stays as it is. An axis whose fit is off keeps its current length.
void ContentSizeFitter::Fit() {
    SceneObject& o = gameObject();
    Vec2 pref;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled())
        pref = g->PreferredSize();
    else if (auto* t = o.GetComponent<Text>(); t && t->enabled())
        pref = {t->preferredWidth(), t->preferredHeight()};
    else
        return;
    Vec2 s = o.transform().size();
    if (horizontalFit) s.x = pref.x;
    if (verticalFit) s.y = pref.y;
    if (s != o.transform().size()) o.transform().SetSize(s);
}

void ContentSizeFitter::ApplyProperties(const Json& j) {
    props::Get(j, "horizontalFit", horizontalFit);
    props::Get(j, "verticalFit", verticalFit);
}

// An inactive object ends the descent, so nothing below it is laid out.
void RebuildLayouts(SceneObject& o) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    for (size_t i = 0; i < o.childCount(); ++i) RebuildLayouts(*o.GetChild(i));
    // Collected first and run after the loop, so the order of the components on the object does
    // not matter. If several of a kind are active, the last one is used.
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<Text*>(c)) {
            t->layout();
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
            fitter = f;
        } else if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            group = g;
        }
    }
    // The fitter may resize the rectangle inside which the group then aligns its children, so it
    // has to run first.
    if (fitter) fitter->Fit();
    if (group) group->SetLayout();
}

void RebuildLayouts(Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i) RebuildLayouts(*scene.GetRoot(i));
}

}  // namespace tv
