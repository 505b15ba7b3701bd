/*
 * Implements the view helpers in three layers. The effects build tween sequences and return them,
 * so the caller can hold on to a running effect. The small show, hide and text helpers change an
 * object at once and return what they were given, so calls can be chained. The transform setters
 * all go through three templates that read a whole vector, change part of it and write it back; an
 * accessor type chooses which property is meant. The two components at the end work from their
 * engine hooks.
 */
#include "foundation/view/ViewHelpers.h"

#include <stdexcept>

#include "platform/Random.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"

namespace tv {

// ---- SomeUtilsVw ----

namespace {
// Shared by BtnClkEff and ButtonClkAni. half is the length of one leg, so the 0.1 s both pass
// gives a bounce of 0.2 s. The end scale is a fixed 1.0, not the scale found at the start: an
// object resting at 0.8 is left at 1.0.
Sequence Bounce(Transform& tf, float half) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(tf, 1.2f, half)).Append(Tweens::Scale(tf, 1.0f, half));
    // Unscaled time lets the bounce play even while the game's time scale is zero.
    s.SetUpdate(true).SetTarget(&tf);
    return s;
}
}  // namespace

Sequence SomeUtilsVw::BtnClkEff(Transform& tf) {
    return Bounce(tf, SCALE_TIME);
}

Sequence SomeUtilsVw::FlyTo(Graphic& g) {
    Transform& tf = g.transform();
    // Both rises are measured from this starting height, so the second target is y0 + 100 and not
    // 100 above the first. With y0 = 200 the graphic pauses at 250 and ends at 300. The height is
    // not put back afterwards, so a second run on the same graphic starts from where the first one
    // ended.
    const float y0 = tf.position().y;
    g.alpha(0);
    Sequence s = Tweens::NewSequence();
    // Join runs the fade alongside the move just appended; Append would make it wait for the move
    // to end.
    s.Append(Tweens::MoveY(tf, y0 + 50, 0.5f)).Join(Tweens::Fade(g, 1, 0.5f));
    s.AppendInterval(1.0f);
    s.Append(Tweens::MoveY(tf, y0 + 100, 0.5f)).Join(Tweens::Fade(g, 0, 0.5f));
    s.SetTarget(&g);
    return s;
}

// The callback hangs on the whole sequence, so it waits for the slower fade and not for the rise.
// With a wait of 0.1 s the rise ends at 0.6 s, the fade at 2.1 s, and only then does callBack run.
Sequence SomeUtilsVw::CutFlyTo(Graphic& g, std::function<void()> callBack) {
    Transform& tf = g.transform();
    const float y0 = tf.position().y;
    g.alpha(1);
    // Drawn once for each call, so several graphics started together do not all leave at the same
    // moment.
    const float wait = CosmeticRandom().Range(0.06f, 0.2f);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(wait);
    s.Append(Tweens::MoveY(tf, y0 + 100, 0.5f)).Join(Tweens::Fade(g, 0, 2.0f));
    s.OnComplete(std::move(callBack)).SetTarget(&g);
    return s;
}

// Unlike CutFlyTo, the fade stops at 0.6, so the graphic is still visible when the tweens end and
// the completion handler has to hide it.
Sequence SomeUtilsVw::ShowSkill(Graphic& g, std::function<void()> callBack) {
    Transform& tf = g.transform();
    const float y0 = tf.position().y;
    g.alpha(1);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveY(tf, y0 + 100, 4.5f)).Join(Tweens::Fade(g, 0.6f, 4.5f));
    Graphic* gp = &g;
    // The handler runs 4.5 s later, when the graphic may be gone. The weak reference then gives
    // null and the alpha step is skipped, while the callback is still called.
    Weak<Graphic> wg(gp);
    s.OnComplete([wg, cb = std::move(callBack)] {
        if (Graphic* g2 = wg.get()) g2->alpha(0);
        // An empty std::function throws when called, so callers may pass one to mean no callback.
        if (cb) cb();
    });
    s.SetTarget(&g);
    return s;
}

// ---- SomeExFunVw ----

Sequence SomeExFunVw::ButtonClkAni(Transform& tf) {
    return Bounce(tf, SCALE_TIME);
}
// Returns the same object, so that further calls can follow in one expression.
SceneObject& SomeExFunVw::Show(SceneObject& o) {
    o.SetActive(true);
    return o;
}
SceneObject& SomeExFunVw::Hide(SceneObject& o) {
    o.SetActive(false);
    return o;
}
Transform& SomeExFunVw::ShowScale(Transform& tf) {
    // Sets the scale to one whatever it was before HideScale; a scale other than one is not
    // remembered.
    tf.localScale(Vec3::one());
    return tf;
}
Transform& SomeExFunVw::HideScale(Transform& tf) {
    // Only the scale changes here: the object is not deactivated, unlike with Hide.
    tf.localScale({0, 0, 0});
    return tf;
}
// Undoes one MoveHide: a local x of 5100 becomes 100. The shift is relative and no state is kept,
// so calls must come in pairs; a second MoveShow in a row would put the object at -4900.
Transform& SomeExFunVw::MoveShow(Transform& tf) {
    tf.localPosition(tf.localPosition() - Vec3{5000, 0, 0});
    return tf;
}
Transform& SomeExFunVw::MoveHide(Transform& tf) {
    // Moves the object aside instead of deactivating it, leaving its active flag and scale as they
    // were.
    tf.localPosition(tf.localPosition() + Vec3{5000, 0, 0});
    return tf;
}
Text* SomeExFunVw::GetText(Transform& tf, std::string_view url) {
    Transform* c = tf.Find(url);
    // A missing child and a child without a label both give null, so SetTxt reports the two cases
    // with the same message.
    return c ? c->gameObject().GetComponent<Text>() : nullptr;
}
// Returns the parent tf, not the label, so several labels below one parent can be set in a chain.
Transform& SomeExFunVw::SetTxt(Transform& tf, std::string_view name, std::string val) {
    Text* t = GetText(tf, name);
    if (!t)
        throw std::runtime_error("SetTxt: no text label at " + tf.gameObject().path() + "/" +
                                 std::string(name));
    t->text(std::move(val));
    return tf;
}
Transform& SomeExFunVw::SetMyTxt(Transform& tf, std::string val) {
    Text* t = tf.gameObject().GetComponent<Text>();
    // Throws before anything is changed, and names the object's path so the faulty view can be
    // found.
    if (!t) throw std::runtime_error("SetMyTxt: no text label on " + tf.gameObject().path());
    t->text(std::move(val));
    return tf;
}

// ---- TransformExtensions ----

namespace {
// Accessors give the templates below one Get and Set shape for each property. To support another
// Vec3 property, add a type with these two static functions and pass it as the template argument.
struct PosAcc {
    static Vec3 Get(const Transform& t) { return t.position(); }
    static void Set(Transform& t, Vec3 v) { t.position(v); }
};
struct LocalPosAcc {
    static Vec3 Get(const Transform& t) { return t.localPosition(); }
    static void Set(Transform& t, Vec3 v) { t.localPosition(v); }
};
struct ScaleAcc {
    static Vec3 Get(const Transform& t) { return t.localScale(); }
    static void Set(Transform& t, Vec3 v) { t.localScale(v); }
};
// Rotations are handled as Euler angles in degrees, so setting one axis reads all three angles and
// writes all three back.
struct RotAcc {
    static Vec3 Get(const Transform& t) { return t.eulerAngles(); }
    static void Set(Transform& t, Vec3 v) { t.eulerAngles(v); }
};
struct LocalRotAcc {
    static Vec3 Get(const Transform& t) { return t.localEulerAngles(); }
    static void Set(Transform& t, Vec3 v) { t.localEulerAngles(v); }
};
// Uses the 3D form of the anchored position, so that z can be set as well and survives a change of
// x or y.
struct AnchAcc {
    static Vec3 Get(const Transform& t) { return t.anchoredPosition3D(); }
    static void Set(Transform& t, Vec3 v) { t.anchoredPosition3D(v); }
};
// Changes one component and leaves the other two as read. axis is 0 for x and 1 for y; any other
// value means z. Adding 5 to y of (1, 2, 3) gives (1, 7, 3), while setting y to 5 gives (1, 5, 3).
template <class A>
void SetAxis(Transform& t, int axis, float v, bool relative) {
    Vec3 p = A::Get(t);
    // A reference into the local copy p, so the transform itself is not touched until Set is
    // called.
    float& c = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    c = relative ? c + v : v;
    A::Set(t, p);
}
// Changes x and y in a single write and keeps z. From (10, 20, 5), the values 1 and 2 give (11,
// 22, 5) when relative and (1, 2, 5) when not.
template <class A>
void SetXY(Transform& t, float x, float y, bool relative) {
    Vec3 p = A::Get(t);
    p.x = relative ? p.x + x : x;
    p.y = relative ? p.y + y : y;
    A::Set(t, p);
}
// Uses the same v for all three components: relative 2 turns (1, 2, 3) into (3, 4, 5), and
// absolute 2 gives (2, 2, 2).
template <class A>
void SetAll(Transform& t, float v, bool relative) {
    Vec3 p = A::Get(t);
    A::Set(t, relative ? p + Vec3{v, v, v} : Vec3{v, v, v});
}
}  // namespace

// Writes the sixteen setters of one property; Target forms the method names and Acc picks the
// accessor. The list must match TV_TX_AXES in the header, since a definition without a declaration
// does not compile. The forms taking another Transform read the same property from it and ignore
// its z; the relative one adds that value to tf instead of copying it.
#define TV_TX_AXES_IMPL(Target, Acc)                                                       \
    void TransformExtensions::Set##Target##X(Transform& tf, float x) {                     \
        SetAxis<Acc>(tf, 0, x, false);                                                     \
    }                                                                                      \
    void TransformExtensions::Set##Target##Y(Transform& tf, float y) {                     \
        SetAxis<Acc>(tf, 1, y, false);                                                     \
    }                                                                                      \
    void TransformExtensions::Set##Target##Z(Transform& tf, float z) {                     \
        SetAxis<Acc>(tf, 2, z, false);                                                     \
    }                                                                                      \
    void TransformExtensions::Set##Target##XY(Transform& tf, float x, float y) {           \
        SetXY<Acc>(tf, x, y, false);                                                       \
    }                                                                                      \
    void TransformExtensions::Set##Target##XY(Transform& tf, Vec2 v) {                     \
        SetXY<Acc>(tf, v.x, v.y, false);                                                   \
    }                                                                                      \
    void TransformExtensions::Set##Target##XY(Transform& tf, float xy) {                   \
        SetXY<Acc>(tf, xy, xy, false);                                                     \
    }                                                                                      \
    void TransformExtensions::Set##Target##XY(Transform& tf, const Transform& o) {         \
        const Vec3 v = Acc::Get(o);                                                        \
        SetXY<Acc>(tf, v.x, v.y, false);                                                   \
    }                                                                                      \
    void TransformExtensions::Set##Target(Transform& tf, float v) {                        \
        SetAll<Acc>(tf, v, false);                                                         \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##X(Transform& tf, float x) {             \
        SetAxis<Acc>(tf, 0, x, true);                                                      \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##Y(Transform& tf, float y) {             \
        SetAxis<Acc>(tf, 1, y, true);                                                      \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##Z(Transform& tf, float z) {             \
        SetAxis<Acc>(tf, 2, z, true);                                                      \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##XY(Transform& tf, float x, float y) {   \
        SetXY<Acc>(tf, x, y, true);                                                        \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##XY(Transform& tf, Vec2 v) {             \
        SetXY<Acc>(tf, v.x, v.y, true);                                                    \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##XY(Transform& tf, float xy) {           \
        SetXY<Acc>(tf, xy, xy, true);                                                      \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target##XY(Transform& tf, const Transform& o) { \
        const Vec3 v = Acc::Get(o);                                                        \
        SetXY<Acc>(tf, v.x, v.y, true);                                                    \
    }                                                                                      \
    void TransformExtensions::SetRelative##Target(Transform& tf, float v) {                \
        SetAll<Acc>(tf, v, true);                                                          \
    }
// Position means world coordinates and LocalPosition those relative to the parent, while Scale is
// the local scale.
TV_TX_AXES_IMPL(Position, PosAcc)
TV_TX_AXES_IMPL(LocalPosition, LocalPosAcc)
TV_TX_AXES_IMPL(Scale, ScaleAcc)
#undef TV_TX_AXES_IMPL

#define TV_TX_ROT_IMPL(Target, Acc)                                            \
    void TransformExtensions::Set##Target##X(Transform& tf, float x) {         \
        SetAxis<Acc>(tf, 0, x, false);                                         \
    }                                                                          \
    void TransformExtensions::Set##Target##Y(Transform& tf, float y) {         \
        SetAxis<Acc>(tf, 1, y, false);                                         \
    }                                                                          \
    void TransformExtensions::Set##Target##Z(Transform& tf, float z) {         \
        SetAxis<Acc>(tf, 2, z, false);                                         \
    }                                                                          \
    void TransformExtensions::SetRelative##Target##X(Transform& tf, float x) { \
        SetAxis<Acc>(tf, 0, x, true);                                          \
    }                                                                          \
    void TransformExtensions::SetRelative##Target##Y(Transform& tf, float y) { \
        SetAxis<Acc>(tf, 1, y, true);                                          \
    }                                                                          \
    void TransformExtensions::SetRelative##Target##Z(Transform& tf, float z) { \
        SetAxis<Acc>(tf, 2, z, true);                                          \
    }
TV_TX_ROT_IMPL(Rotation, RotAcc)
TV_TX_ROT_IMPL(LocalRotation, LocalRotAcc)
#undef TV_TX_ROT_IMPL

void TransformExtensions::SetAnchoredPositionX(Transform& rt, float x) {
    // The anchored setters are written out by hand because their set of overloads differs from
    // that of the macros.
    SetAxis<AnchAcc>(rt, 0, x, false);
}
void TransformExtensions::SetAnchoredPositionY(Transform& rt, float y) {
    SetAxis<AnchAcc>(rt, 1, y, false);
}
void TransformExtensions::SetAnchoredPositionZ(Transform& rt, float z) {
    SetAxis<AnchAcc>(rt, 2, z, false);
}
void TransformExtensions::SetAnchoredPositionXY(Transform& rt, float x, float y) {
    SetXY<AnchAcc>(rt, x, y, false);
}
void TransformExtensions::SetAnchoredPositionXY(Transform& rt, float xy) {
    SetXY<AnchAcc>(rt, xy, xy, false);
}
// Puts the same value on all three axes, despite taking only one number.
void TransformExtensions::SetAnchoredPosition3D(Transform& rt, float v) {
    SetAll<AnchAcc>(rt, v, false);
}
void TransformExtensions::SetRelativeAnchoredPositionX(Transform& rt, float x) {
    SetAxis<AnchAcc>(rt, 0, x, true);
}
void TransformExtensions::SetRelativeAnchoredPositionY(Transform& rt, float y) {
    SetAxis<AnchAcc>(rt, 1, y, true);
}
void TransformExtensions::SetRelativeAnchoredPositionZ(Transform& rt, float z) {
    SetAxis<AnchAcc>(rt, 2, z, true);
}
void TransformExtensions::SetRelativeAnchoredPositionXY(Transform& rt, float x, float y) {
    SetXY<AnchAcc>(rt, x, y, true);
}
void TransformExtensions::SetRelativeAnchoredPositionXY(Transform& rt, Vec2 v) {
    SetXY<AnchAcc>(rt, v.x, v.y, true);
}
void TransformExtensions::SetRelativeAnchoredPositionXY(Transform& rt, float xy) {
    SetXY<AnchAcc>(rt, xy, xy, true);
}
void TransformExtensions::SetRelativeAnchoredPositionXY(Transform& rt, const Transform& o) {
    // The 2D read is enough here, since z of the other transform is not used and rt keeps its own.
    const Vec2 v = o.anchoredPosition();
    SetXY<AnchAcc>(rt, v.x, v.y, true);
}
void TransformExtensions::SetRelativeAnchoredPosition3D(Transform& rt, float v) {
    SetAll<AnchAcc>(rt, v, true);
}

// The offset is read and written as a pair, so the y already there has to be passed back in or it
// would be lost.
void TransformExtensions::SetOffsetMaxX(Transform& rt, float x) {
    rt.offsetMax({x, rt.offsetMax().y});
}
void TransformExtensions::SetOffsetMaxY(Transform& rt, float y) {
    rt.offsetMax({rt.offsetMax().x, y});
}
// Adding a vector with zero in the other component leaves that component alone: an offset of (-10,
// -20) with x = 4 becomes (-6, -20).
void TransformExtensions::SetRelativeOffsetMaxX(Transform& rt, float x) {
    rt.offsetMax(rt.offsetMax() + Vec2{x, 0});
}
void TransformExtensions::SetRelativeOffsetMaxY(Transform& rt, float y) {
    rt.offsetMax(rt.offsetMax() + Vec2{0, y});
}
void TransformExtensions::SetRelativeOffsetMax(Transform& rt, float x, float y) {
    rt.offsetMax(rt.offsetMax() + Vec2{x, y});
}
// The offsetMin setters follow the same pattern as those for offsetMax, one working on the lower
// left corner of the rectangle and the other on the upper right.
void TransformExtensions::SetOffsetMinX(Transform& rt, float x) {
    rt.offsetMin({x, rt.offsetMin().y});
}
void TransformExtensions::SetOffsetMinY(Transform& rt, float y) {
    rt.offsetMin({rt.offsetMin().x, y});
}
void TransformExtensions::SetRelativeOffsetMinX(Transform& rt, float x) {
    rt.offsetMin(rt.offsetMin() + Vec2{x, 0});
}
// The doubled Set in this name and the next is part of the declared interface; renaming needs the
// header and the callers changed together.
void TransformExtensions::SetSetRelativeOffsetMinY(Transform& rt, float y) {
    rt.offsetMin(rt.offsetMin() + Vec2{0, y});
}
void TransformExtensions::SetSetRelativeOffsetMin(Transform& rt, float x, float y) {
    rt.offsetMin(rt.offsetMin() + Vec2{x, y});
}

// ---- SceneObjectExtensions ----

SceneObject* SceneObjectExtensions::NewChild(SceneObject& parent, bool isWorldStays) {
    // A new object starts at the world origin as a root, then moves under the parent.
    SceneObject* o = SceneObject::Create("New Game Object");
    // With isWorldStays true the child stays at the world origin, wherever the parent is.
    o->SetParent(&parent, isWorldStays);
    return o;
}

// Adds a new Image at each call without looking for one already on the object.
Image* SceneObjectExtensions::AddImage(SceneObject& obj, std::string sprite) {
    Image* img = obj.AddComponent<Image>();
    img->sprite(std::move(sprite));
    return img;
}

// ---- Rotate, UISetting ----

void Rotate::Start() {
    // Takes the starting angles once, so the turn continues from the placement given in the view
    // and keeps its x and z tilt.
    angles_ = transform().eulerAngles();
}

void Rotate::Update() {
    // Scaling by the frame time makes the speed independent of the frame rate: a frame of 0.02 s
    // adds 2 degrees. The sum is kept in angles_ and not read back from the transform, so a
    // rotation set from elsewhere after Start is overwritten at the next update.
    angles_.y += SPEED * Scene::Ins().deltaTime();
    transform().eulerAngles(angles_);
}

// Each part is added only when missing, so a view that already carries one keeps it with its
// settings and gets no duplicate.
void UISetting::Start() {
    SceneObject& o = gameObject();
    if (!o.GetComponent<GraphicRaycaster>()) o.AddComponent<GraphicRaycaster>();
    if (!o.GetComponent<EventSystemSc>()) o.AddComponent<EventSystemSc>();
    if (!o.GetComponent<StandaloneInputModule>()) o.AddComponent<StandaloneInputModule>();
}

}  // namespace tv
