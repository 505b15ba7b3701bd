#pragma once
// Layout of lists: vertical, horizontal and grid groups place their active children (those
// without an ignoring LayoutElement) inside their own rectangle, in child order; a
// ContentSizeFitter sizes its object to what its layout group (or text) prefers. Layout runs once
// per frame after LateUpdate (children before parents) and on demand with RebuildLayouts; a group
// writes a child's placement only when it changes.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/ui/Text.h"

namespace tv {

class Scene;
class SceneObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
    TV_COMPONENT(LayoutElement)
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // -1: the rectangle's own
    float preferredHeight = -1;
    void ApplyProperties(const Json& j) override;
};

class LayoutGroup : public Component {
    TV_COMPONENT_ABSTRACT(LayoutGroup)
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Lays the children out now.
    virtual void SetLayout() = 0;
    // The size the children need (padding included).
    virtual Vec2 PreferredSize() const = 0;
    void ApplyProperties(const Json& j) override;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    // The children taking part, in order.
    void Children(std::vector<SceneObject*>& out) const;
    static Vec2 ChildSize(SceneObject* c);
    // Places child `c` so that its rectangle's upper-left corner is at `topLeft` (own local space).
    static void Place(SceneObject* c, Vec2 topLeft);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TV_COMPONENT_ABSTRACT(HorizontalOrVerticalLayoutGroup)
  public:
    float spacing = 0;
    bool childForceExpandWidth = false;  // stretch children across (vertical: width)
    bool childForceExpandHeight = false;
    void ApplyProperties(const Json& j) override;

  protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void Lay(bool vertical);
    Vec2 Preferred(bool vertical) const;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TV_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() = default;
    void SetLayout() override { Lay(true); }
    Vec2 PreferredSize() const override { return Preferred(true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TV_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() = default;
    void SetLayout() override { Lay(false); }
    Vec2 PreferredSize() const override { return Preferred(false); }
};

class GridLayoutGroup : public LayoutGroup {
    TV_COMPONENT(GridLayoutGroup)
  public:
    GridLayoutGroup() = default;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 0;  // fixed column count; 0: as many as fit the width
    void SetLayout() override;
    Vec2 PreferredSize() const override;
    void ApplyProperties(const Json& j) override;

  private:
    int Columns() const;
};

class ContentSizeFitter : public Component {
    TV_COMPONENT(ContentSizeFitter)
  public:
    bool horizontalFit = false;  // preferred width
    bool verticalFit = true;     // preferred height
    void Fit();
    void ApplyProperties(const Json& j) override;
};

// Runs every enabled layout group and size fitter under the scene's roots, and lays out every
// active text label (so OnLayoutBuilt runs without a renderer).
void RebuildLayouts(Scene& scene);
void RebuildLayouts(SceneObject& root);

}  // namespace tv
