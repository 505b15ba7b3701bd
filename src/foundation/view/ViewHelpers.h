#pragma once
// View helpers: the click bounce, the fly-up effects of graphics, showing and hiding, text
// shortcuts, the transform and scene-object extensions, the Rotate and UISetting components and
// the editor label attribute. The timed callbacks (WaitOneFrame, WaitTimeCall, WaitTimeCallRe)
// are SomeUtils' in foundation/SomeUtils.h.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/tween/Tween.h"

namespace tv {

class Graphic;
class Image;
class Text;

// The view part of SomeUtils.
class SomeUtilsVw {
  public:
    static constexpr Vec3 OUT_VECT{-2000, 0, 0};
    // Scale to 1.2 in 0.1 s, then back to 1 in 0.1 s, on unscaled time.
    static Sequence BtnClkEff(Transform& tf);
    // Alpha 0; rise by 50 in 0.5 s fading in; wait 1 s; rise to +100 in 0.5 s fading out.
    static Sequence FlyTo(Graphic& graphic);
    // Alpha 1; wait 0.06..0.2 s (cosmetic random); rise by 100 in 0.5 s while fading out in 2 s;
    // then `callBack`.
    static Sequence CutFlyTo(Graphic& graphic, std::function<void()> callBack);
    // Alpha 1; rise by 100 in 4.5 s while fading to 0.6; then alpha 0 and `callBack`.
    static Sequence ShowSkill(Graphic& graphic, std::function<void()> callBack);

  private:
    static constexpr float SCALE_TIME = 0.1f;
};

// The view part of SomeExFun.
class SomeExFunVw {
  public:
    static Sequence ButtonClkAni(Transform& tf);
    static SceneObject& Show(SceneObject& selfObj);
    static SceneObject& Hide(SceneObject& selfObj);
    static Transform& ShowScale(Transform& tf);
    static Transform& HideScale(Transform& tf);
    static Transform& MoveShow(Transform& tf);  // local x - 5000
    static Transform& MoveHide(Transform& tf);  // local x + 5000
    // The label of the child at `url`; null when there is no such child or it has no label.
    static Text* GetText(Transform& tf, std::string_view url);
    // Sets the label of the child `name`; throws std::runtime_error when there is none.
    static Transform& SetTxt(Transform& tf, std::string_view name, std::string val);
    // Sets the label on `tf` itself; throws std::runtime_error when there is none.
    static Transform& SetMyTxt(Transform& tf, std::string val);

  private:
    static constexpr float SCALE_TIME = 0.1f;
};

// Editor label of a field; only changes how the editor names it.
struct LabelAttribute {
    std::string name;
    LabelAttribute() = default;
    explicit LabelAttribute(std::string n) : name(std::move(n)) {}
    const std::string& Name() const { return name; }
};

class TransformExtensions {
  public:
#define TV_TX_AXES(Target)                                                      \
    static void Set##Target##X(Transform& tf, float x);                         \
    static void Set##Target##Y(Transform& tf, float y);                         \
    static void Set##Target##Z(Transform& tf, float z);                         \
    static void Set##Target##XY(Transform& tf, float x, float y);               \
    static void Set##Target##XY(Transform& tf, Vec2 v);                         \
    static void Set##Target##XY(Transform& tf, float xy);                       \
    static void Set##Target##XY(Transform& tf, const Transform& other);         \
    static void Set##Target(Transform& tf, float xyz);                          \
    static void SetRelative##Target##X(Transform& tf, float x);                 \
    static void SetRelative##Target##Y(Transform& tf, float y);                 \
    static void SetRelative##Target##Z(Transform& tf, float z);                 \
    static void SetRelative##Target##XY(Transform& tf, float x, float y);       \
    static void SetRelative##Target##XY(Transform& tf, Vec2 v);                 \
    static void SetRelative##Target##XY(Transform& tf, float xy);               \
    static void SetRelative##Target##XY(Transform& tf, const Transform& other); \
    static void SetRelative##Target(Transform& tf, float xyz);
    TV_TX_AXES(Position)
    TV_TX_AXES(LocalPosition)
    TV_TX_AXES(Scale)
#undef TV_TX_AXES

#define TV_TX_ROT(Target)                                       \
    static void Set##Target##X(Transform& tf, float x);         \
    static void Set##Target##Y(Transform& tf, float y);         \
    static void Set##Target##Z(Transform& tf, float z);         \
    static void SetRelative##Target##X(Transform& tf, float x); \
    static void SetRelative##Target##Y(Transform& tf, float y); \
    static void SetRelative##Target##Z(Transform& tf, float z);
    TV_TX_ROT(Rotation)
    TV_TX_ROT(LocalRotation)
#undef TV_TX_ROT

    static void SetAnchoredPositionX(Transform& rt, float x);
    static void SetAnchoredPositionY(Transform& rt, float y);
    static void SetAnchoredPositionZ(Transform& rt, float z);
    static void SetAnchoredPositionXY(Transform& rt, float x, float y);
    static void SetAnchoredPositionXY(Transform& rt, float xy);
    static void SetAnchoredPosition3D(Transform& rt, float xyz);
    static void SetRelativeAnchoredPositionX(Transform& rt, float x);
    static void SetRelativeAnchoredPositionY(Transform& rt, float y);
    static void SetRelativeAnchoredPositionZ(Transform& rt, float z);
    static void SetRelativeAnchoredPositionXY(Transform& rt, float x, float y);
    static void SetRelativeAnchoredPositionXY(Transform& rt, Vec2 v);
    static void SetRelativeAnchoredPositionXY(Transform& rt, float xy);
    static void SetRelativeAnchoredPositionXY(Transform& rt, const Transform& other);
    static void SetRelativeAnchoredPosition3D(Transform& rt, float xyz);

    static void SetOffsetMaxX(Transform& rt, float x);
    static void SetOffsetMaxY(Transform& rt, float y);
    static void SetRelativeOffsetMaxX(Transform& rt, float x);
    static void SetRelativeOffsetMaxY(Transform& rt, float y);
    static void SetRelativeOffsetMax(Transform& rt, float x, float y);
    static void SetOffsetMinX(Transform& rt, float x);
    static void SetOffsetMinY(Transform& rt, float y);
    static void SetRelativeOffsetMinX(Transform& rt, float x);
    static void SetSetRelativeOffsetMinY(Transform& rt, float y);
    static void SetSetRelativeOffsetMin(Transform& rt, float x, float y);
};

class SceneObjectExtensions {
  public:
    // A new empty object under `parent` (keeping its world placement when isWorldStays) with a
    // new T on it.
    template <class T>
    static T* AddChild(SceneObject& parent, bool isWorldStays) {
        return NewChild(parent, isWorldStays)->AddComponent<T>();
    }
    static Image* AddImage(SceneObject& obj, std::string sprite);

  private:
    static SceneObject* NewChild(SceneObject& parent, bool isWorldStays);
};

// Turns its object about the vertical axis at 100 degrees per second of game time.
class Rotate : public Component {
    TV_COMPONENT(Rotate)
  public:
    static constexpr float SPEED = 100.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    Vec3 angles_;
};

// Adds the UI input handling to its object when it starts: hit testing of graphics, the event
// dispatcher and the pointer/key input source.
class UISetting : public Component {
    TV_COMPONENT(UISetting)

  protected:
    void Start() override;
};

}  // namespace tv
