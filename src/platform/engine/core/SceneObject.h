#pragma once
// Scene objects: a name, an active flag, a parent, ordered children (child order is drawing
// order: later children draw over earlier ones), a transform and components.
//
// Transform conventions: y up, the canvas origin at the screen centre, one unit one design pixel.
// Every object has a UI rectangle as well: size, pivot (0..1 inside the rectangle, default the
// centre) and anchors (0..1 inside the parent's rectangle, default the centre). The local position
// places the pivot relative to the parent's pivot; the anchored position places it relative to the
// anchor reference point (they coincide with centred anchors and a centred parent pivot).
// The local position is what is stored: a stretched child takes its size from the parent's
// rectangle, but its position does not follow a later resize of the parent.
// Euler angles are degrees, applied about z, then x, then y.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace tv {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    // Local placement.
    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void localEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 s);

    // World placement.
    Vec3 position() const;
    void position(Vec3 p);
    Vec3 eulerAngles() const;  // world rotation as Euler angles in [0, 360)
    void eulerAngles(Vec3 e);
    Vec3 lossyScale() const;

    // UI rectangle.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vec2 s);
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 p);
    Vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vec2 a);
    Vec2 anchoredPosition() const;
    void anchoredPosition(Vec2 p);
    Vec3 anchoredPosition3D() const;
    void anchoredPosition3D(Vec3 p);
    Vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    void offsetMin(Vec2 v);
    Vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor
    void offsetMax(Vec2 v);
    // The rectangle in local space, relative to the pivot: x = -width * pivot.x, ...
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets the size keeping the anchors (for centred anchors this is the sizeDelta).
    void SetSize(Vec2 size);

    // Matrices and conversions.
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    // World corners of the rectangle: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Bumped whenever this transform's world matrix may have changed (own or an ancestor's).
    uint64_t version() const;

    // Hierarchy shortcuts (same as on the scene object).
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t i) const;
    Transform* Find(std::string_view path) const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(size_t i);
    size_t GetSiblingIndex() const;

  private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    Mat4 LocalMatrix() const;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    Vec2 AnchorReference() const;  // where the pivot sits for anchoredPosition 0, parent-local
    void CopyFrom(const Transform& o);

    SceneObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    mutable Mat4 world_{};
    mutable bool worldDirty_ = true;
    mutable uint64_t version_ = 1;
};

class SceneObject : public Object {
  public:
    // A new object under `parent`, or a new root of the scene when `parent` is null. Hooks of
    // components added later run at once when the object is active in the scene.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // A new object that belongs to no scene yet (templates and clones are built this way):
    // no hook runs until it is attached with Attach or Scene::AddRoot.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Puts a detached object under `parent` (keeping its local placement) and runs the hooks.
    static SceneObject* Attach(std::unique_ptr<SceneObject> obj, SceneObject* parent);

    // A deep copy under `parent` (a root when null): objects, transforms and components (by
    // CloneComponent, then RemapReferences). With worldPositionStays the clone keeps the
    // original's world placement, else its local placement. Hooks run as for a new object.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                    bool worldPositionStays = false);
    // Detached deep copy (no hooks).
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

    // Destruction is deferred to the end of the frame (Scene::FlushDestroyed); until then the
    // object still exists but isDestroyed() is true. OnDisable and OnDestroy run at the flush.
    static void Destroy(SceneObject* obj);
    static void Destroy(Component* c);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    bool inScene() const { return inScene_; }
    // Kept when the scene changes (roots only; a child follows its root).
    bool keepOnSceneChange() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    // Re-parents (null: becomes a root of the scene). worldPositionStays keeps the world
    // placement by adjusting the local one. Runs enable/disable hooks when the active state
    // changes.
    void SetParent(SceneObject* p, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
    // A descendant by path of child names separated by '/' ("foodStoreUI/foodStockNum"), inactive
    // children included; the first child of a name at each step. Null when not found.
    SceneObject* Find(std::string_view path) const;
    // Path from the root ("Canvas/UINormal/LevelPanel").
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponentPtr(std::move(c));
        return raw;
    }
    // By registry name; null (and an error logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponentPtr(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit SceneObject(std::string name);

    void RefreshActive();  // recompute activeInHierarchy below here, run hooks
    void CollectSubtree(std::vector<SceneObject*>& out);
    void SetInScene(bool inScene);
    static void SyncComponent(Component* c);  // brings hooks in line with the current state
    // Runs one hook; an exception is logged as an error and goes no further.
    static void Invoke(Component* c, void (Component::*fn)(), const char* hook);
    std::unique_ptr<SceneObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<SceneObject> child, size_t index);

    std::string name_;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inScene_ = false;
    bool destroyed_ = false;  // Destroy requested
    bool dying_ = false;      // being destroyed now
    bool keep_ = false;
};

inline Transform& Component::transform() const {
    return owner_->transform();
}
inline const std::string& Component::name() const {
    return owner_->name();
}

}  // namespace tv
