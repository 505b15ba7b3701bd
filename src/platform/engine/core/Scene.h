#pragma once
// The scene: its root objects (in drawing order), the frame step, the deferred destruction and
// the app-wide notifications (pause, resume, quit, scene change). One scene per thread.
//
// A frame (Tick): advance the game clock (timers and tweens), run pending Start hooks, Update
// every active enabled component, LateUpdate likewise, lay out (layout groups, size fitters, text
// labels), then destroy what was marked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ActionList.h"
#include "platform/engine/core/SceneObject.h"

namespace tv {

// The design canvas: 720 x 1280 units, origin at its centre.
inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

class Scene {
  public:
    static Scene& Ins();

    const std::string& name() const { return name_; }

    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // Takes a detached object as a new last root and runs its hooks.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> obj);

    // The root "Canvas" (720 x 1280, centred), made on first use.
    SceneObject* canvas();
    // An active object by name, or by path from a root ("Canvas/DialogUI"); inactive objects and
    // those marked destroyed are skipped. Null when none.
    SceneObject* Find(std::string_view nameOrPath) const;

    // Keeps a root (or the root of the given object) across scene changes.
    void DontDestroyOnLoad(SceneObject* obj);

    // One frame of `dt` real seconds.
    void Tick(double dt);
    // Frame times of the last Tick (0 while paused or before the first tick).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    uint64_t frameCount() const { return frames_; }

    // Runs Start on every component that is waiting for it (Tick does this first).
    void RunPendingStarts();
    // Destroys everything marked by SceneObject::Destroy (Tick does this last).
    void FlushDestroyed();

    // The app went to the background (true) or came back (false): the clock stops while away,
    // OnAppPause/OnAppResume go to components on active objects. Repeated calls are ignored.
    void ApplicationPause(bool paused);
    bool applicationPaused() const { return appPaused_; }
    // The window lost (false) or got (true) the input focus: OnAppFocus to components on active
    // objects; the clock runs on. Repeated calls are ignored.
    void ApplicationFocus(bool focused);
    bool applicationFocused() const { return appFocused_; }
    // The app is about to end: OnQuit to components on active objects (once).
    void ApplicationQuit();
    bool quitting() const { return quitting_; }

    // Replaces the scene: every root not kept is destroyed at once (OnDisable, OnDestroy), then
    // OnSceneChanged goes to the remaining components and `sceneChanged` listeners run.
    void LoadScene(std::string name);
    using SceneChangedListener = ActionList<const std::string&, const std::string&>::Listener;
    uint64_t AddSceneChangedListener(SceneChangedListener l);
    void RemoveSceneChangedListener(uint64_t id);

    // Destroys every object (kept ones too) and forgets pending work; for tests and shutdown.
    void Reset();

    // Called for every object just before it is deleted (event system, pools use it).
    using DestroyListener = ActionList<SceneObject*>::Listener;
    uint64_t AddDestroyListener(DestroyListener l);
    void RemoveDestroyListener(uint64_t id);

    ~Scene();

  private:
    friend class SceneObject;
    Scene() = default;
    void QueueStart(Component* c);
    void QueueDestroy(Object* o);
    void Broadcast(void (*fn)(Component*));
    void DestroyNow(SceneObject* obj);
    void CollectUpdatables();
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* obj);
    void InsertRoot(std::unique_ptr<SceneObject> obj, size_t index);
    size_t RootIndex(const SceneObject* obj) const;

    std::string name_ = "Main";
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Weak<Component>> pendingStarts_;
    std::vector<Weak<Object>> pendingDestroy_;
    std::vector<std::pair<Component*, uint64_t>> updatables_;
    std::vector<SceneObject*> walk_;
    ActionList<const std::string&, const std::string&> sceneListeners_;  // (from, to)
    ActionList<SceneObject*> destroyListeners_;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    uint64_t frames_ = 0;
    uint64_t deleteGeneration_ = 0;  // bumped whenever something is deleted
    bool appPaused_ = false;
    bool appFocused_ = true;
    bool quitting_ = false;
    bool flushing_ = false;
};

// Resets the scene, the tweens, the pools, the event system and the game clock of this thread.
void ResetEngine();

}  // namespace tv
