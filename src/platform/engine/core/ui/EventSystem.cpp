/*
 * Turns pointer presses, moves, releases and wheel steps into calls on handler components,
 * searched for from the hit object up through its parents. Each pointer id has a record that
 * PointerDown resets and fills with the press and drag targets; PointerMove and PointerUp then
 * work from that record, and PointerUp raycasts once more to decide on a click. Handlers may
 * destroy objects, so the raw pointers in the records are cleared by a scene destroy listener and
 * checked against stored instance ids before later use.
 */
#include "platform/engine/core/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Graphic.h"

namespace tv {

// One instance per thread. The flag is set before the listener is added, so a nested call on the
// same thread cannot register a second one.
EventSystem& EventSystem::Ins() {
    thread_local EventSystem es;
    if (!es.registered_) {
        es.registered_ = true;
        Scene::Ins().AddDestroyListener([](SceneObject* o) { Ins().OnObjectDestroyed(o); });
    }
    return es;
}

EventSystem::EventSystem() = default;

SceneObject* EventSystem::currentSelectedGameObject() const {
    return static_cast<SceneObject*>(selected_.get());
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    selected_ = obj;
}

void EventSystem::Reset() {
    selected_.reset();
    pointers_.clear();
    dragThreshold = 10.0f;
    scrollSensitivity = kWheelNotch;
}

// The records hold plain pointers, so those naming the dying object are nulled here. Once this has
// run in the middle of a PointerDown, e.hit is null and the target searches that follow find
// nothing.
void EventSystem::OnObjectDestroyed(SceneObject* o) {
    if (selected_.raw() == o) selected_.reset();
    for (auto& p : pointers_) {
        if (p.data.pointerPress == o) p.data.pointerPress = nullptr;
        if (p.data.pointerDrag == o) p.data.pointerDrag = nullptr;
        if (p.data.hit == o) p.data.hit = nullptr;
    }
}

// Appends a record for an id not seen before. That can reallocate the vector, so a reference
// returned earlier holds only until a new id is added.
EventSystem::Pointer& EventSystem::Get(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

bool EventSystem::pressed(int pointerId) const {
    for (auto& p : pointers_)
        if (p.id == pointerId) return p.down;
    return false;
}

bool EventSystem::InputEnabled() const {
    // Disabled EventSystemSc components switch input off; none at all leaves it on.
    Scene& s = Scene::Ins();
    bool any = false, enabled = false;
    for (size_t i = 0; i < s.rootCount(); ++i) {
        std::vector<EventSystemSc*> v;
        s.GetRoot(i)->GetComponentsInChildren(v, true);
        for (auto* e : v) {
            any = true;
            enabled = enabled || e->isActiveAndEnabled();
        }
    }
    // One active component under any root is enough: of two with one disabled, input stays on;
    // with a single disabled one it is off.
    return !any || enabled;
}

namespace {
// Starts at the object itself and goes up to the root. One active group with blocksRaycasts off is
// enough, whatever nearer groups say.
bool Blocked(const SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->blocksRaycasts) return true;
    return false;
}

// Visits an object before its children, so `out` fills in drawing order. `raycastable` is passed
// by value: a raycaster switches hits on for its own subtree and leaves its siblings alone.
void Collect(SceneObject* o, Vec2 pos, bool raycastable, std::vector<SceneObject*>& out) {
    if (!o->activeInHierarchy() || o->isDestroyed()) return;
    if (!raycastable)
        if (auto* rc = o->GetComponent<GraphicRaycaster>(); rc && rc->isActiveAndEnabled())
            raycastable = true;
    for (size_t i = 0; raycastable && i < o->componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o->GetComponentAt(i));
        if (g && g->isActiveAndEnabled() && g->raycastTarget() && g->HitTest(pos) && !Blocked(o)) {
            out.push_back(o);
            // An object is listed once, even when several of its graphics are hit.
            break;
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), pos, raycastable, out);
}
}  // namespace

void EventSystem::RaycastAll(Vec2 pos, std::vector<SceneObject*>& out) const {
    out.clear();
    Scene& s = Scene::Ins();
    for (size_t i = 0; i < s.rootCount(); ++i) {
        Collect(s.GetRoot(i), pos, false, out);
    }
    std::reverse(out.begin(), out.end());  // drawing order reversed: topmost first
}

SceneObject* EventSystem::Raycast(Vec2 pos) const {
    std::vector<SceneObject*> hits;
    RaycastAll(pos, hits);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::ExecuteClick(SceneObject* target, PointerEventData& e) {
    if (auto* h = FindHandler<IPointerClickHandler>(target)) {
        h->OnPointerClick(e);
        return true;
    }
    return false;
}

namespace {
// The object that would take a press at `hit`: the down handler's, else the click handler's.
SceneObject* PressTarget(SceneObject* hit) {
    // The click owner wins when it sits under the down owner: for a clickable button in a panel
    // that handles down, the press target is the button, although the panel gets OnPointerDown.
    // With the nesting reversed, the inner down owner is the target, and ExecuteClick later climbs
    // from it to the outer click handler.
    SceneObject* down = nullptr;
    SceneObject* click = nullptr;
    EventSystem::FindHandler<IPointerDownHandler>(hit, &down);
    EventSystem::FindHandler<IPointerClickHandler>(hit, &click);
    if (down && click && click->IsChildOf(down)) return click;
    return down ? down : click;
}
}  // namespace

void EventSystem::PointerDown(Vec2 pos, int pointerId) {
    if (!InputEnabled()) return;
    Pointer& p = Get(pointerId);
    PointerEventData& e = p.data;
    e = PointerEventData{};
    e.pointerId = pointerId;
    e.position = e.pressPosition = pos;
    e.hit = Raycast(pos);
    e.eligibleForClick = true;
    p.down = true;
    // A press elsewhere than the selection deselects it (a pressed selectable selects itself).
    SceneObject* cur = currentSelectedGameObject();
    if (cur && (!e.hit || !e.hit->IsChildOf(cur))) SetSelectedGameObject(nullptr);
    if (!e.hit) return;
    SceneObject* downOwner = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(e.hit, &downOwner)) h->OnPointerDown(e);
    e.pointerPress = PressTarget(e.hit);
    // The instance id is kept beside the pointer because an address alone cannot tell whether the
    // same object still lives there.
    p.pressId = e.pointerPress ? e.pointerPress->instanceId() : 0;
    SceneObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(e.hit, &dragOwner);
    e.pointerDrag = dragOwner;
    p.dragId = dragOwner ? dragOwner->instanceId() : 0;
}

void EventSystem::PointerMove(Vec2 pos, int pointerId) {
    Pointer& p = Get(pointerId);
    PointerEventData& e = p.data;
    // Must come before the position is overwritten, since delta is measured from the previous
    // event.
    e.delta = pos - e.position;
    e.position = pos;
    if (!p.down) return;
    if (e.pointerDrag && !Object::IsAlive(e.pointerDrag, p.dragId)) e.pointerDrag = nullptr;
    if (!e.pointerDrag) return;
    // Distance is measured from the press, not from the last move. With a threshold of 10 and a
    // press at (0, 0), a move to (6, 0) starts nothing and a further move to (6, 8) is exactly 10
    // away and starts the drag.
    if (!e.dragging && (pos - e.pressPosition).magnitude() >= dragThreshold) {
        e.dragging = true;
        e.eligibleForClick = false;
        // With the press target dropped, the release sends neither OnPointerUp nor a click.
        e.pointerPress = nullptr;
        if (auto* h = FindHandler<IBeginDragHandler>(e.pointerDrag)) h->OnBeginDrag(e);
    }
    // Tested again because OnBeginDrag may have led to the drag target being cleared. The first
    // OnDrag comes in the same move as OnBeginDrag.
    if (e.dragging && e.pointerDrag)
        if (auto* h = FindHandler<IDragHandler>(e.pointerDrag)) h->OnDrag(e);
}

// Does not ask InputEnabled, so a press that began before input was switched off still ends
// properly.
void EventSystem::PointerUp(Vec2 pos, int pointerId) {
    Pointer& p = Get(pointerId);
    if (!p.down) return;
    PointerEventData& e = p.data;
    e.delta = pos - e.position;
    e.position = pos;
    // Cleared before any handler runs, so pressed() is already false inside them.
    p.down = false;
    if (e.pointerPress && !Object::IsAlive(e.pointerPress, p.pressId)) e.pointerPress = nullptr;
    if (e.pointerDrag && !Object::IsAlive(e.pointerDrag, p.dragId)) e.pointerDrag = nullptr;
    if (e.pointerPress)
        if (auto* h = FindHandler<IPointerUpHandler>(e.pointerPress)) h->OnPointerUp(e);
    SceneObject* upHit = Raycast(pos);
    // Compares press targets rather than hit objects: pressing a button's label and releasing on
    // its icon still clicks the button.
    if (e.pointerPress && e.eligibleForClick && upHit && PressTarget(upHit) == e.pointerPress) {
        e.clickCount = 1;
        ExecuteClick(e.pointerPress, e);
    }
    if (e.dragging && e.pointerDrag)
        if (auto* h = FindHandler<IEndDragHandler>(e.pointerDrag)) h->OnEndDrag(e);
    e.dragging = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::Scroll(Vec2 pos, float wheelDelta) {
    if (!InputEnabled()) return;
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = wheelDelta * scrollSensitivity;
    e.hit = Raycast(pos);
    if (!e.hit) return;
    if (auto* h = FindHandler<IScrollHandler>(e.hit)) h->OnScroll(e);
}

void EventSystem::ClickAt(Vec2 pos) {
    PointerDown(pos);
    PointerUp(pos);
}

bool EventSystem::ClickObject(SceneObject* obj) {
    if (!obj || !obj->activeInHierarchy() || obj->isDestroyed()) return false;
    PointerEventData e;
    e.position = e.pressPosition = obj->transform().position().xy();
    e.hit = obj;
    e.eligibleForClick = true;
    SceneObject* cur = currentSelectedGameObject();
    if (cur && !obj->IsChildOf(cur)) SetSelectedGameObject(nullptr);
    // The local event is not in the pointer records, so the destroy listener cannot clear it; weak
    // references tell whether the handlers destroyed either object between the steps.
    Weak<SceneObject> w(obj);
    bool handled = false;
    if (auto* h = FindHandler<IPointerDownHandler>(obj)) {
        h->OnPointerDown(e);
        handled = true;
    }
    if (!w.get()) return handled;
    SceneObject* press = PressTarget(obj);
    Weak<SceneObject> wp(press);
    e.pointerPress = press;
    if (press)
        if (auto* h = FindHandler<IPointerUpHandler>(press)) h->OnPointerUp(e);
    if (press && w.get() && wp.get()) {
        e.clickCount = 1;
        handled = ExecuteClick(press, e) || handled;
    }
    return handled;
}

}  // namespace tv
