#pragma once
// Components: behaviour and data attached to a scene object.
//
// Lifecycle, per component, in this order:
//   Awake       once, when its object is first active in the scene (or at AddComponent if it is)
//   OnEnable    each time it becomes enabled and its object active in the hierarchy
//   Start       once, before its first Update (at the start of the next frame)
//   Update      each frame while enabled and active
//   OnDisable   each time that stops being so (also just before destruction)
//   OnDestroy   once, when it or its object is destroyed (only if Awake ran)
// and, broadcast to components on active objects: OnAppPause/OnAppResume (the app goes to the
// background and back), OnAppFocus (the window lost or got the input focus; the app runs on),
// OnQuit, OnSceneChanged. Within one object components are called in the
// order they were added; objects parent first, then children in child order.
//
// Cloning: the TV_COMPONENT macro gives a type its registry name and clones it by copy
// construction; the base part of a copy is fresh (no owner, not awake). A component holding
// pointers into its own hierarchy remaps them in RemapReferences. TV_COMPONENT_NOCOPY clones a
// type that cannot be copied as a fresh default instance.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Object.h"

namespace tv {

class SceneObject;
class Transform;
class Scene;
using Json = nlohmann::ordered_json;

// Original -> clone, for every object and component of a cloned hierarchy.
class CloneMap {
  public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    // The clone of `p` when it lies inside the cloned hierarchy, else `p` itself.
    template <class T>
    T* Map(T* p) const {
        if (!p) return nullptr;
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool e);
    // Enabled, and its object active in the hierarchy of the scene.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // The registry name of the type ("Image", "LevelPanel").
    virtual const char* typeName() const = 0;
    // A copy for a cloned object; not yet attached to anything.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Called on the clone after the whole hierarchy is copied.
    virtual void RemapReferences(const CloneMap&) {}
    // Template properties (the component's JSON object in a view template). Called after the
    // whole template tree is built, before any lifecycle hook. Unknown keys are ignored.
    virtual void ApplyProperties(const Json&) {}

  protected:
    Component(const Component& o);  // base part of a clone: enabled flag only
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnAppPause() {}
    virtual void OnAppResume() {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnSceneChanged(const std::string& /*from*/, const std::string& /*to*/) {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool notifiedEnabled_ = false;  // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // Destroy requested
    bool dying_ = false;      // being destroyed now
    bool destroyHookRun_ = false;
};

}  // namespace tv

// The registry name part of the macros below.
#define TV_COMPONENT_NAME_(Type)                    \
    static constexpr const char* kTypeName = #Type; \
    const char* typeName() const override {         \
        return kTypeName;                           \
    }

// Inside a component class: its registry name and clone by copy construction.
#define TV_COMPONENT(Type)                                                                  \
  public:                                                                                   \
    TV_COMPONENT_NAME_(Type)                                                                \
    std::unique_ptr<::tv::Component> CloneComponent() const override {                      \
        return std::unique_ptr<::tv::Component>(new Type(static_cast<const Type&>(*this))); \
    }                                                                                       \
                                                                                            \
  private:

// For a type that cannot be copied (it owns models, handles): a clone is a fresh default instance
// that finds what it needs again in its Awake.
#define TV_COMPONENT_NOCOPY(Type)                                      \
  public:                                                              \
    TV_COMPONENT_NAME_(Type)                                           \
    std::unique_ptr<::tv::Component> CloneComponent() const override { \
        return std::unique_ptr<::tv::Component>(new Type());           \
    }                                                                  \
                                                                       \
  private:

// For an abstract component base: its name only; concrete subclasses use TV_COMPONENT.
#define TV_COMPONENT_ABSTRACT(Type) \
  public:                           \
    TV_COMPONENT_NAME_(Type)        \
                                    \
  private:
