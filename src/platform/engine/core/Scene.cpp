/*
 * Owns the root objects of a thread's scene and drives their components frame by frame. Tick
 * advances the clock, runs queued starts, gathers the running components, calls Update and then
 * LateUpdate on them, rebuilds layouts and finally deletes what was queued for destruction. Hooks
 * may create or destroy objects at nearly any point, so lists are walked by index or through Weak
 * pointers, and deleteGeneration_ tells Tick when its raw pointers need checking. Scene changes,
 * pausing, focus and quitting reach components through Broadcast.
 */
#include "platform/engine/core/Scene.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Layout.h"

namespace tv {

Scene& Scene::Ins() {
    // The object registry must outlive the scene: touch it first.
    [[maybe_unused]] thread_local const size_t touch = Object::LiveCount();
    thread_local Scene scene;
    return scene;
}

Scene::~Scene() {
    // Thread exit: delete without hooks.
    roots_.clear();
}

// Takes ownership and returns a borrowed pointer. The object is already in roots_ when its
// in-scene and active states are updated, so code run by those steps can find it there.
SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> obj) {
    if (!obj) return nullptr;
    SceneObject* raw = obj.get();
    InsertRoot(std::move(obj), roots_.size());
    raw->SetInScene(true);
    raw->RefreshActive();
    return raw;
}

void Scene::InsertRoot(std::unique_ptr<SceneObject> obj, size_t index) {
    obj->parent_ = nullptr;
    // An index past the end appends.
    index = std::min(index, roots_.size());
    SceneObject* raw = obj.get();
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(obj));
    raw->transform_.worldDirty_ = false;
    raw->transform_.MarkDirty();
}

// Hands ownership to the caller; null when the object is not a root, in which case nothing
// changes.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto self = std::move(*it);
    roots_.erase(it);
    return self;
}

size_t Scene::RootIndex(const SceneObject* obj) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == obj) return i;
    // An object that is not a root also gives 0, the same answer as the first root.
    return 0;
}

// An inactive canvas still counts, but a destroyed one awaiting deletion does not, so a
// replacement can be made in the same frame.
SceneObject* Scene::canvas() {
    for (auto& r : roots_)
        if (r->name() == "Canvas" && !r->isDestroyed()) return r.get();
    SceneObject* c = SceneObject::Create("Canvas");
    c->transform().sizeDelta({kCanvasWidth, kCanvasHeight});
    c->AddComponent<GraphicRaycaster>();
    return c;
}

namespace {
// Depth-first, parents before children. An inactive or destroyed object hides its whole subtree
// from the search.
SceneObject* FindActive(SceneObject* o, std::string_view name) {
    if (!o->activeInHierarchy() || o->isDestroyed()) return nullptr;
    if (o->name() == name) return o;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (SceneObject* f = FindActive(o->GetChild(i), name)) return f;
    return nullptr;
}

// The first active object down `path` from o; among siblings of one name (a list's cells beside
// their hidden template) the search goes on past an inactive one.
SceneObject* FindActivePath(SceneObject* o, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // No segments left means o itself is the match; a trailing slash therefore changes nothing.
    if (path.empty()) return o;
    // For "List/Cell", seg is "List" and rest is "Cell"; the next call finds no slash, takes
    // "Cell" as seg and passes on an empty rest.
    const size_t slash = path.find('/');
    const std::string_view seg = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* c = o->GetChild(i);
        if (c->name() != seg || !c->activeInHierarchy() || c->isDestroyed()) continue;
        if (SceneObject* f = FindActivePath(c, rest)) return f;
    }
    return nullptr;
}
}  // namespace

// A plain name matches at any depth, while a path must start at a root. One leading slash is
// dropped first, so "/Button" is still a search at any depth, but "/Canvas/Button" needs a root
// named "Canvas".
SceneObject* Scene::Find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : roots_)
            if (SceneObject* f = FindActive(r.get(), nameOrPath)) return f;
        return nullptr;
    }
    const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (auto& r : roots_) {
        if (r->name() != first || !r->activeInHierarchy() || r->isDestroyed()) continue;
        if (SceneObject* f = FindActivePath(r.get(), rest)) return f;
    }
    return nullptr;
}

void Scene::DontDestroyOnLoad(SceneObject* obj) {
    // The mark goes on the root, so the whole tree around obj survives LoadScene.
    if (obj) obj->root()->keep_ = true;
}

void Scene::QueueStart(Component* c) {
    pendingStarts_.emplace_back(c);
}
void Scene::QueueDestroy(Object* o) {
    pendingDestroy_.emplace_back(o);
}

void Scene::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    // Starts may enable more components; those join this pass.
    size_t kept = 0;
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Copied, not referenced, because Start can queue more components and reallocate the
        // vector.
        Weak<Component> w = pendingStarts_[i];
        Component* c = w.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            // Waiting entries are packed to the front; kept never passes i, so no unread entry is
            // overwritten. With A inactive, B ready and C inactive, A stays in slot 0, C moves to
            // slot 1 and the list shrinks to 2.
            pendingStarts_[kept++] = w;  // waits for its next enable
            continue;
        }
        // Set before the call, so a second queue entry for the same component is skipped.
        c->started_ = true;
        c->startQueued_ = false;
        SceneObject::Invoke(c, &Component::Start, "Start");
    }
    pendingStarts_.resize(kept);
}

// Lists components parent first, with siblings in order. Pushing in reverse makes the stack pop
// forwards: for roots R0 and R1, R0 and all its descendants come out before R1. An inactive or
// dying object cuts off its subtree.
void Scene::CollectUpdatables() {
    updatables_.clear();
    walk_.clear();
    for (size_t i = roots_.size(); i-- > 0;) walk_.push_back(roots_[i].get());
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        if (!o->activeInHierarchy_ || o->dying_) continue;
        for (auto& c : o->components_)
            if (c->notifiedEnabled_ && c->started_ && !c->dying_)
                updatables_.emplace_back(c.get(), c->instanceId());
        for (size_t i = o->children_.size(); i-- > 0;) walk_.push_back(o->children_[i].get());
    }
}

void Scene::Tick(double dt) {
    GameClock& clock = GameClock::Ins();
    const double t0 = clock.time(), u0 = clock.unscaledTime();
    clock.Advance(dt);
    // Read back from the clock rather than taken from dt, so components see the step the clock
    // really made. Subtracting as doubles before narrowing keeps small steps accurate when the
    // total time is large.
    deltaTime_ = static_cast<float>(clock.time() - t0);
    unscaledDeltaTime_ = static_cast<float>(clock.unscaledTime() - u0);
    ++frames_;
    RunPendingStarts();
    CollectUpdatables();
    // The registry lookup is skipped until something has been deleted since the list was gathered.
    // Code that deletes an attached component must therefore raise deleteGeneration_, or these raw
    // pointers would be used after deletion.
    const uint64_t gen = deleteGeneration_;
    for (size_t i = 0; i < updatables_.size(); ++i) {
        auto [c, id] = updatables_[i];
        if (gen != deleteGeneration_ && !Object::IsAlive(c, id)) continue;
        if (c->isActiveAndEnabled()) SceneObject::Invoke(c, &Component::Update, "Update");
    }
    // Reuses the list from before the Update pass, so a component first started later waits for
    // the next frame, and one disabled during Update is skipped.
    for (size_t i = 0; i < updatables_.size(); ++i) {
        auto [c, id] = updatables_[i];
        if (gen != deleteGeneration_ && !Object::IsAlive(c, id)) continue;
        if (c->isActiveAndEnabled()) SceneObject::Invoke(c, &Component::LateUpdate, "LateUpdate");
    }
    RebuildLayouts(*this);
    // Last, so objects queued for destruction during the frame stay allocated through both passes
    // and the layout rebuild.
    FlushDestroyed();
}

// Destroys a subtree at once, in separate passes over all its objects: flags, component sync,
// OnDestroy, listeners, deletion. Hooks may delete parts of the tree themselves, so each later
// pass goes through Weak pointers.
void Scene::DestroyNow(SceneObject* obj) {
    std::vector<SceneObject*> raw;
    obj->CollectSubtree(raw);
    std::vector<Weak<SceneObject>> objs(raw.begin(), raw.end());
    // The whole subtree is flagged before any hook runs, so a hook sees its relatives as destroyed
    // too, and FlushDestroyed skips them if they are also queued.
    for (SceneObject* o : raw) {
        o->destroyed_ = true;
        o->dying_ = true;
    }
    for (auto& w : objs)
        if (SceneObject* o = w.get())
            for (size_t i = 0; i < o->components_.size(); ++i)
                SceneObject::SyncComponent(o->components_[i].get());
    for (auto& w : objs) {
        SceneObject* o = w.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Components that never awoke get no OnDestroy, and the flag keeps the hook from
            // running twice.
            if (c->awoken_ && !c->destroyHookRun_) {
                c->destroyHookRun_ = true;
                SceneObject::Invoke(c, &Component::OnDestroy, "OnDestroy");
            }
        }
    }
    for (auto& w : objs)
        if (SceneObject* o = w.get()) {
            // Listeners get the object while it is still allocated; object pools use this to drop
            // their records of it.
            destroyListeners_.Invoke(o);
        }
    // Relies on CollectSubtree listing obj first; a null here means a hook has already deleted it.
    if (!objs.front().get()) return;
    std::unique_ptr<SceneObject> owned = obj->DetachFromParent();
    ++deleteGeneration_;
    owned.reset();  // a detached root stays with its owner
}

void Scene::FlushDestroyed() {
    // A nested call returns at once. Whatever hooks add to the queue is still handled by the outer
    // loop, which rereads the size on each step.
    if (flushing_) return;
    flushing_ = true;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].get();
        if (!o) continue;
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            if (!so->dying_) DestroyNow(so);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            SceneObject* owner = c->owner_;
            // A dying owner takes its components with it, so DestroyNow deals with this one.
            if (!owner || owner->dying_) continue;
            // Either hook step below can delete the component, so it is checked again after each.
            Weak<Component> wc(c);
            c->dying_ = true;
            SceneObject::SyncComponent(c);
            if (!wc.get()) continue;
            if (c->awoken_ && !c->destroyHookRun_) {
                c->destroyHookRun_ = true;
                SceneObject::Invoke(c, &Component::OnDestroy, "OnDestroy");
            }
            if (!wc.get()) continue;
            auto& v = c->owner_->components_;
            auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
            if (it != v.end()) {
                // Raised for a single component as well, so that Tick checks ids before using its
                // list.
                ++deleteGeneration_;
                v.erase(it);
            }
        }
    }
    pendingDestroy_.clear();
    flushing_ = false;
}

// Takes a snapshot before calling anything, so fn may change the tree. Components on inactive
// objects are left out, but disabled ones on active objects are still called. fn is a plain
// function pointer, so callers pass arguments through thread-local variables.
void Scene::Broadcast(void (*fn)(Component*)) {
    std::vector<Weak<Component>> comps;
    std::vector<SceneObject*> objs;
    for (auto& r : roots_) r->CollectSubtree(objs);
    for (SceneObject* o : objs)
        if (o->activeInHierarchy_ && !o->dying_)
            for (auto& c : o->components_)
                if (c->awoken_ && !c->dying_) comps.emplace_back(c.get());
    for (auto& w : comps)
        if (Component* c = w.get()) fn(c);
}

void Scene::ApplicationPause(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    // Components hear of a pause before the clock stops and of a resume after it restarts, so
    // neither hook runs under a pause set here.
    if (paused) {
        Broadcast(
            [](Component* c) { SceneObject::Invoke(c, &Component::OnAppPause, "OnAppPause"); });
        GameClock::Ins().paused(true);
    } else {
        GameClock::Ins().paused(false);
        Broadcast(
            [](Component* c) { SceneObject::Invoke(c, &Component::OnAppResume, "OnAppResume"); });
    }
}

namespace {
thread_local bool gFocused = true;
}  // namespace

void Scene::ApplicationFocus(bool focused) {
    if (focused == appFocused_) return;
    appFocused_ = focused;
    gFocused = focused;
    Broadcast([](Component* c) {
        // Caught per component, so one failing handler does not keep the rest from being told.
        try {
            c->OnAppFocus(gFocused);
        } catch (const std::exception& e) {
            Log::Error(std::string("OnAppFocus failed in ") + c->typeName() + ": " + e.what());
        }
    });
}

void Scene::ApplicationQuit() {
    // Sent once; only Reset allows it again.
    if (quitting_) return;
    quitting_ = true;
    Broadcast([](Component* c) { SceneObject::Invoke(c, &Component::OnQuit, "OnQuit"); });
}

namespace {
// Set only while LoadScene broadcasts; they point at its local copy of the old name and at name_.
thread_local const std::string* gFrom = nullptr;
thread_local const std::string* gTo = nullptr;
}  // namespace

// Roots not marked as kept are destroyed immediately, before the name changes, so only surviving
// components get OnSceneChanged. Scene listeners are called after them.
void Scene::LoadScene(std::string name) {
    std::vector<Weak<SceneObject>> drop;
    for (auto& r : roots_)
        if (!r->keep_) drop.emplace_back(r.get());
    for (auto& w : drop)
        if (SceneObject* o = w.get()) DestroyNow(o);
    // Copied because name_ is overwritten while the old name is still needed for the
    // notifications.
    const std::string from = name_;
    name_ = std::move(name);
    gFrom = &from;
    gTo = &name_;
    Broadcast([](Component* c) {
        try {
            c->OnSceneChanged(*gFrom, *gTo);
        } catch (const std::exception& e) {
            Log::Error(std::string("OnSceneChanged failed in ") + c->typeName() + ": " + e.what());
        }
    });
    gFrom = gTo = nullptr;
    sceneListeners_.Invoke(from, name_);
}

uint64_t Scene::AddSceneChangedListener(SceneChangedListener l) {
    return sceneListeners_.Add(std::move(l));
}
void Scene::RemoveSceneChangedListener(uint64_t id) {
    sceneListeners_.Remove(id);
}
uint64_t Scene::AddDestroyListener(DestroyListener l) {
    return destroyListeners_.Add(std::move(l));
}
void Scene::RemoveDestroyListener(uint64_t id) {
    destroyListeners_.Remove(id);
}

void Scene::Reset() {
    std::vector<Weak<SceneObject>> all;
    for (auto& r : roots_) all.emplace_back(r.get());
    for (auto& w : all)
        if (SceneObject* o = w.get()) DestroyNow(o);
    // Hooks run above may have added new roots; these are deleted without hooks.
    roots_.clear();
    pendingStarts_.clear();
    pendingDestroy_.clear();
    // Destroy listeners are kept, because each pool removes its own when it is destroyed.
    sceneListeners_.Clear();
    name_ = "Main";
    deltaTime_ = unscaledDeltaTime_ = 0;
    frames_ = 0;
    appPaused_ = quitting_ = flushing_ = false;
    appFocused_ = true;
}

void ResetEngine() {
    // The scene goes first, while the pools still exist to receive its destroy notifications.
    Scene::Ins().Reset();
    EventSystem::Ins().Reset();
    ObjectPool::ResetAll();
    Tweens::KillAll();
    GameClock::Ins().Reset();
}

}  // namespace tv
