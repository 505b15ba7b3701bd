#pragma once
// Pointer input of the UI: the app loop feeds pointer events in canvas coordinates (y up, origin at
// the centre); the event system hit-tests the topmost graphic that takes pointer hits (drawing
// order: later roots and later children are on top), keeps the currently selected object and
// dispatches down/up/click/drag/scroll to handler components, searching from the hit object up its
// parents for the first that handles the event. A press that turns into a drag does not click.
// Only graphics at or under an object with a GraphicRaycaster take hits (the canvas has one).
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace tv {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;  // canvas coordinates
    Vec2 pressPosition;
    Vec2 delta;                  // since the last pointer event
    float scrollDelta = 0;       // wheel: positive scrolls the content up (towards its top)
    SceneObject* hit = nullptr;  // what the raycast found
    SceneObject* pointerPress = nullptr;  // the object that took the press
    SceneObject* pointerDrag = nullptr;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Marks a root whose graphics take pointer hits.
class GraphicRaycaster : public Component {
    TV_COMPONENT(GraphicRaycaster)
};
// Marker components that UISetting adds: the event dispatcher and the pointer/key input source.
// Input itself always flows through EventSystem::Ins(); with `EventSystemSc` disabled it is
// ignored.
class EventSystemSc : public Component {
    TV_COMPONENT(EventSystemSc)
};
class StandaloneInputModule : public Component {
    TV_COMPONENT(StandaloneInputModule)
};

class EventSystem {
  public:
    static EventSystem& Ins();

    SceneObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(SceneObject* obj);

    // Pointer input from the app loop (mouse: pointer 0; touches: their finger ids).
    void PointerDown(Vec2 pos, int pointerId = 0);
    void PointerMove(Vec2 pos, int pointerId = 0);
    void PointerUp(Vec2 pos, int pointerId = 0);
    void Scroll(Vec2 pos, float wheelDelta);
    // A whole press and release at `pos`.
    void ClickAt(Vec2 pos);
    // A press and release on `obj` itself, whatever covers it (scripts and tests): selection,
    // down, up and click go to the handlers found from `obj` up. False when nothing handled it.
    bool ClickObject(SceneObject* obj);

    // The topmost object whose graphic takes a hit at `pos`; null when none.
    SceneObject* Raycast(Vec2 pos) const;
    // Every such object, topmost first.
    void RaycastAll(Vec2 pos, std::vector<SceneObject*>& out) const;

    // Sends a click to the first click handler from `target` up (as the engine's ExecuteEvents).
    static bool ExecuteClick(SceneObject* target, PointerEventData& e);
    // The first component from `obj` up that implements `Handler` (active and enabled).
    template <class Handler>
    static Handler* FindHandler(SceneObject* obj, SceneObject** owner = nullptr);

    float dragThreshold = 10.0f;
    // Wheel units to canvas units: a notch scrolls three lines of 40, about 90 points of a
    // window of common size, as a desktop list does; a touchpad's fraction of a notch as much
    // less.
    static constexpr float kWheelNotch = 120.0f;
    float scrollSensitivity = kWheelNotch;
    bool pressed(int pointerId = 0) const;
    void Reset();

  private:
    EventSystem();
    struct Pointer {
        int id = 0;
        bool down = false;
        PointerEventData data;
        uint64_t pressId = 0, dragId = 0;
    };
    Pointer& Get(int id);
    bool InputEnabled() const;
    void OnObjectDestroyed(SceneObject* o);

    Weak<Object> selected_;
    std::vector<Pointer> pointers_;
    bool registered_ = false;
};

}  // namespace tv

#include "platform/engine/core/SceneObject.h"

namespace tv {
template <class Handler>
Handler* EventSystem::FindHandler(SceneObject* obj, SceneObject** owner) {
    for (SceneObject* o = obj; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
            if (auto* h = dynamic_cast<Handler*>(c)) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}
}  // namespace tv
