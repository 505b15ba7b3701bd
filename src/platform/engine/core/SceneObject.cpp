/*
 * Builds and changes the object tree and keeps cached world matrices and component hooks in step
 * with it. Transform setters store local values and mark the subtree dirty, and a matrix is
 * rebuilt only when it is next read. Changes to activity, parent or attachment first update the
 * flags, then go through RefreshActive, which hands the affected components to SyncComponent to
 * run Awake, OnEnable or OnDisable. Cloning works on detached trees, so hooks wait until Attach.
 * Start calls and destruction are not carried out here but queued on the scene.
 */
#include "platform/engine/core/SceneObject.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Scene.h"

namespace tv {

// ---- Component ------------------------------------------------------------------------------

Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
Component::~Component() = default;

// Without an owner only the flag is stored; the component is synced later, once its object is
// active in the scene.
void Component::enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) SceneObject::SyncComponent(this);
}

// Pending destruction does not count here: a component merely marked by Destroy still reports true
// until dying_ is set on it or its object.
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->inScene_ && owner_->activeInHierarchy_ && !dying_ &&
           !owner_->dying_;
}

// ---- Transform ------------------------------------------------------------------------------

void Transform::MarkDirty() {
    // This holds because computing a child's matrix computes its ancestors' first, so a clean
    // transform never sits below a dirty one. Code that clears worldDirty_ by hand must keep to
    // that.
    if (worldDirty_) return;  // descendants of a dirty transform are dirty already
    worldDirty_ = true;
    ++version_;
    for (auto& c : owner_->children_) c->transform_.MarkDirty();
}

void Transform::localPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::localEulerAngles(Vec3 e) {
    localEuler_ = e;
    MarkDirty();
}
void Transform::localScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::sizeDelta(Vec2 s) {
    sizeDelta_ = s;
    // The own world matrix does not depend on the size, so just the version moves on. Children are
    // marked because a stretched child's rectangle, and the anchor reference of any child, derive
    // from this size.
    ++version_;
    for (auto& c : owner_->children_) c->transform_.MarkDirty();
}
void Transform::pivot(Vec2 p) {
    pivot_ = p;
    ++version_;
    for (auto& c : owner_->children_) c->transform_.MarkDirty();
}
void Transform::anchorMin(Vec2 a) {
    anchorMin_ = a;
    ++version_;
}
void Transform::anchorMax(Vec2 a) {
    anchorMax_ = a;
    ++version_;
}

uint64_t Transform::version() const {
    // Rebuilding the matrix clears the dirty flag. Without that, a caller that polls only the
    // version would miss later changes, since MarkDirty returns before the increment while the
    // flag is set.
    if (worldDirty_) localToWorldMatrix();
    return version_;
}

Mat4 Transform::LocalMatrix() const {
    return Mat4::TRS(localPosition_, localEuler_, localScale_);
}

// Recurses upwards until it meets a clean ancestor, then multiplies back down, parent on the left.
// The result refers to the cache, so a later rebuild changes what the caller sees through it.
const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const SceneObject* p = owner_->parent_;
        world_ = p ? p->transform_.localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    return localToWorldMatrix().translation();
}

void Transform::position(Vec3 p) {
    const SceneObject* par = owner_->parent_;
    // The stored position is parent-local, so the world point goes through the inverse of the
    // parent's matrix; for a root the two spaces are the same.
    localPosition(par ? par->transform_.localToWorldMatrix().InverseAffine().MultiplyPoint(p) : p);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return localToWorldMatrix().InverseAffine().MultiplyPoint(world);
}

namespace {
// Accumulates rotations alone, from the object up to its root, each ancestor multiplied on the
// left. Taking them from the angles rather than from the world matrix keeps scale out of the
// result.
Mat4 WorldRotation(const SceneObject* o) {
    Mat4 r;
    for (; o; o = o->parent()) {
        const Vec3 e = o->transform().localEulerAngles();
        if (!(e == Vec3{})) r = Mat4::Rotate(e) * r;
    }
    return r;
}
// Transposes the upper 3x3 part. For a pure rotation this is its inverse, which is how the callers
// use it; it would not invert a matrix that contains scale.
Mat4 Transpose3(const Mat4& m) {
    Mat4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[j * 4 + i] = m.m[i * 4 + j];
    return r;
}
}  // namespace

Vec3 Transform::eulerAngles() const {
    const SceneObject* p = owner_->parent_;
    // Even for a root the angles go through a matrix, so they come back in the same normalised
    // form as for a child: a stored z of -90 reads as 270.
    if (!p) return EulerFromRotation(Mat4::Rotate(localEuler_));
    return EulerFromRotation(WorldRotation(owner_));
}

void Transform::eulerAngles(Vec3 e) {
    const SceneObject* p = owner_->parent_;
    if (!p) {
        localEulerAngles(e);
        return;
    }
    // Removes the parent's world rotation from the wanted one. With a parent turned 30 degrees
    // about z and a wanted world z of 90, the local z becomes 60.
    const Mat4 local = Transpose3(WorldRotation(p)) * Mat4::Rotate(e);
    localEulerAngles(EulerFromRotation(local));
}

// A plain per-axis product up the chain, which ignores the skew that rotated, unevenly scaled
// ancestors would cause. A local scale of 0.5 under a parent of 2 gives 1.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = owner_->parent_; p; p = p->parent_)
        s = Vec3::Scale(s, p->transform_.localScale_);
    return s;
}

// A root has no parent rectangle, so it is measured against the design canvas, with a centred
// pivot to match in ParentPivot.
Vec2 Transform::ParentSize() const {
    const SceneObject* p = owner_->parent_;
    return p ? p->transform_.rect().size() : Vec2{kCanvasWidth, kCanvasHeight};
}

Vec2 Transform::ParentPivot() const {
    const SceneObject* p = owner_->parent_;
    return p ? p->transform_.pivot_ : Vec2{0.5f, 0.5f};
}

// Picks the point between the two anchors at the pivot's fraction, then measures it from the
// parent's pivot. With both anchors at (0, 1) in a 720 x 1280 parent with a centred pivot, the
// difference is (-0.5, 0.5) and the reference is (-360, 640), the upper-left corner.
Vec2 Transform::AnchorReference() const {
    const Vec2 ps = ParentSize(), pp = ParentPivot();
    const Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return Vec2::Scale(ps, a - pp);
}

Rect Transform::rect() const {
    Vec2 size = sizeDelta_;
    // With separated anchors sizeDelta is an addition to the anchored span. Anchors 0 to 1 across
    // a 720 wide parent with a sizeDelta of -20 give a width of 700, and x = -350 for a centred
    // pivot. ParentSize may itself recurse through stretched ancestors.
    if (anchorMin_ != anchorMax_) size += Vec2::Scale(ParentSize(), anchorMax_ - anchorMin_);
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

void Transform::SetSize(Vec2 size) {
    // The reverse of the sum in rect(): a wanted width of 700 over a 720 span stores -20.
    sizeDelta(anchorMin_ == anchorMax_ ? size
                                       : size - Vec2::Scale(ParentSize(), anchorMax_ - anchorMin_));
}

Vec2 Transform::anchoredPosition() const {
    return localPosition_.xy() - AnchorReference();
}
void Transform::anchoredPosition(Vec2 p) {
    const Vec2 l = p + AnchorReference();
    localPosition({l.x, l.y, localPosition_.z});
}
Vec3 Transform::anchoredPosition3D() const {
    return Vec3(anchoredPosition(), localPosition_.z);
}
void Transform::anchoredPosition3D(Vec3 p) {
    const Vec2 l = p.xy() + AnchorReference();
    localPosition({l.x, l.y, p.z});
}

Vec2 Transform::offsetMin() const {
    return anchoredPosition() - Vec2::Scale(sizeDelta_, pivot_);
}
// Moves the lower-left corner while the upper-right one stays. For width 100, centred pivot and
// anchored x 0, offsetMin is -50; setting -70 gives an offset of -20, width 120 and anchored x
// -10, so the right edge remains at 50.
void Transform::offsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    const Vec2 ap = anchoredPosition();
    sizeDelta(sizeDelta_ - offset);
    anchoredPosition(ap + Vec2::Scale(offset, Vec2{1, 1} - pivot_));
}
Vec2 Transform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}
// The counterpart with the lower-left corner held: from the same start, setting 70 gives an offset
// of 20, width 120 and anchored x 10, so the left edge remains at -50.
void Transform::offsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    const Vec2 ap = anchoredPosition();
    sizeDelta(sizeDelta_ + offset);
    anchoredPosition(ap + Vec2::Scale(offset, pivot_));
}

void Transform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const Mat4& m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

void Transform::CopyFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localEuler_ = o.localEuler_;
    localScale_ = o.localScale_;
    sizeDelta_ = o.sizeDelta_;
    pivot_ = o.pivot_;
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    // Clearing the flag first forces MarkDirty past its early return, so the version moves on even
    // if the transform was already dirty.
    worldDirty_ = false;
    MarkDirty();
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}
size_t Transform::childCount() const {
    return owner_->childCount();
}
Transform* Transform::GetChild(size_t i) const {
    SceneObject* c = owner_->GetChild(i);
    return c ? &c->transform_ : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    SceneObject* c = owner_->Find(path);
    return c ? &c->transform_ : nullptr;
}
void Transform::SetAsLastSibling() {
    owner_->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    owner_->SetAsFirstSibling();
}
void Transform::SetSiblingIndex(size_t i) {
    owner_->SetSiblingIndex(i);
}
size_t Transform::GetSiblingIndex() const {
    return owner_->GetSiblingIndex();
}

// ---- SceneObject ----------------------------------------------------------------------------

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components; nothing here runs hooks.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

// Takes ownership; null gives null. Under a detached parent the object stays out of the scene and
// RefreshActive updates flags without running hooks.
SceneObject* SceneObject::Attach(std::unique_ptr<SceneObject> obj, SceneObject* parent) {
    if (!obj) return nullptr;
    if (!parent) return Scene::Ins().AddRoot(std::move(obj));
    SceneObject* raw = obj.get();
    parent->AdoptChild(std::move(obj), parent->children_.size());
    // The scene flag must be set before RefreshActive, which skips the hooks of objects outside
    // the scene.
    raw->SetInScene(parent->inScene_);
    raw->RefreshActive();
    return raw;
}

void SceneObject::Invoke(Component* c, void (Component::*fn)(), const char* hook) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " failed in " + c->typeName() + " (" + c->name() +
                   "): " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " failed in " + c->typeName() + " (" + c->name() + ")");
    }
}

// Runs at most one hook per pass and then works out the state afresh, because a hook may disable,
// move or delete the component. A new enabled component takes three passes: Awake, then OnEnable
// with Start queued, then nothing left to do. Awake does not depend on enabled_, so a disabled
// component on a live object still gets it.
void SceneObject::SyncComponent(Component* c) {
    Weak<Component> w(c);
    // The weak reference ends the loop if a hook deleted the component. The limit of 64 passes
    // stops hooks that keep switching the state back and forth.
    for (int guard = 0; guard < 64 && w.get(); ++guard) {
        SceneObject* o = c->owner_;
        const bool live = o && o->inScene_ && o->activeInHierarchy_ && !o->dying_ && !c->dying_;
        if (live && !c->awoken_) {
            // Each flag is changed before its hook runs, so a nested sync started from inside the
            // hook does not run the same hook again.
            c->awoken_ = true;
            Invoke(c, &Component::Awake, "Awake");
            continue;
        }
        const bool want = live && c->enabled_;
        if (want && !c->notifiedEnabled_) {
            c->notifiedEnabled_ = true;
            // startQueued_ prevents a second queue entry when the component is switched off and on
            // before its Start has run.
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                Scene::Ins().QueueStart(c);
            }
            Invoke(c, &Component::OnEnable, "OnEnable");
            continue;
        }
        if (!want && c->notifiedEnabled_) {
            c->notifiedEnabled_ = false;
            Invoke(c, &Component::OnDisable, "OnDisable");
            continue;
        }
        break;
    }
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (auto& ch : children_) ch->CollectSubtree(out);
}

// Changes flags only; callers follow it with RefreshActive to bring the hooks in line.
void SceneObject::SetInScene(bool in) {
    inScene_ = in;
    for (auto& ch : children_) ch->SetInScene(in);
}

namespace {
// Lists of a refresh, one per nesting level (an enable step may switch other objects), kept so
// that a steady frame of spawns and despawns makes no allocation.
struct RefreshScratch {
    std::vector<SceneObject*> objs;
    std::vector<Weak<SceneObject>> weak;
};
// The entries are held by pointer because a nested refresh may grow this vector while an outer one
// still uses a reference to its own entry.
thread_local std::vector<std::unique_ptr<RefreshScratch>> tRefreshScratch;
thread_local size_t tRefreshDepth = 0;
}  // namespace

void SceneObject::RefreshActive() {
    if (tRefreshDepth == tRefreshScratch.size())
        tRefreshScratch.push_back(std::make_unique<RefreshScratch>());
    RefreshScratch& s = *tRefreshScratch[tRefreshDepth];
    // Restores the depth on every way out, including the early return for objects outside the
    // scene.
    struct Level {
        Level() { ++tRefreshDepth; }
        ~Level() { --tRefreshDepth; }
    } level;
    std::vector<SceneObject*>& objs = s.objs;
    objs.clear();
    CollectSubtree(objs);
    // CollectSubtree lists parents before their children, so each object reads a parent flag that
    // is already up to date. All flags are settled before the first hook runs.
    for (SceneObject* o : objs)
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (!inScene_) return;
    // Hooks may delete objects of this list, so it is walked through weak references and vanished
    // ones are skipped.
    s.weak.assign(objs.begin(), objs.end());
    for (auto& w : s.weak) {
        SceneObject* o = w.get();
        if (!o) continue;
        // Goes by index and reads the size again each time, because a hook may add components and
        // make the vector reallocate.
        for (size_t i = 0; i < o->components_.size(); ++i) SyncComponent(o->components_[i].get());
    }
}

// Children keep their own activeSelf_, so a child switched off by itself stays off when its parent
// is switched on again.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

bool SceneObject::keepOnSceneChange() const {
    const SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->keep_;
}

SceneObject* SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Hands ownership to the caller, who must put the object back into a tree or it is deleted. A
// detached root is owned elsewhere, so null is returned for it.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        std::unique_ptr<SceneObject> self = std::move(*it);
        sib.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (inScene_) return Scene::Ins().TakeRoot(this);
    return nullptr;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    SceneObject* raw = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // The world matrix now depends on another parent. The flag is cleared so that MarkDirty does
    // not return early and the version changes too.
    raw->transform_.worldDirty_ = false;
    raw->transform_.MarkDirty();
}

void SceneObject::SetParent(SceneObject* p, bool worldPositionStays) {
    // Nothing to do when already a child of p, or already a scene root when p is null. A detached
    // root asked to become a root gets past this and is refused below.
    if (p == parent_ && (p || inScene_)) return;
    // This also covers p being the object itself; either case would make a cycle in the ownership
    // tree.
    if (p && p->IsChildOf(this)) {
        Log::Error("SetParent: cannot put " + name_ + " under its own descendant");
        return;
    }
    if (!parent_ && !inScene_) {
        Log::Error("SetParent: " + name_ + " is a detached root; attach it with Attach");
        return;
    }
    // Read before detaching, as all three values depend on the old parent chain.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldEuler = transform_.eulerAngles();
    const Vec3 worldScale = transform_.lossyScale();
    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (p) {
        p->AdoptChild(std::move(self), p->children_.size());
    } else {
        Scene::Ins().InsertRoot(std::move(self), Scene::Ins().roots_.size());
    }
    if (worldPositionStays) {
        transform_.position(worldPos);
        transform_.eulerAngles(worldEuler);
        Vec3 ps = p ? p->transform_.lossyScale() : Vec3::one();
        // A parent axis scaled to 0 cannot be divided out, so the world value is used unchanged.
        // Otherwise a world scale of 1 under a parent of 2 becomes 0.5.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Left until the placement is final, so that hooks run by the refresh see the object where it
    // will stay.
    SetInScene(p ? p->inScene_ : true);
    RefreshActive();
}

size_t SceneObject::GetSiblingIndex() const {
    if (!parent_) return Scene::Ins().RootIndex(this);
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t i) {
    if (!parent_) {
        if (!inScene_) return;
        auto self = Scene::Ins().TakeRoot(this);
        Scene::Ins().InsertRoot(std::move(self), i);
        return;
    }
    auto& sib = parent_->children_;
    const size_t cur = GetSiblingIndex();
    // i is the index after the move, and anything past the end means last. Moving A to 2 in A, B,
    // C, D erases it first, leaving B, C, D, and inserts it to give B, C, A, D.
    i = std::min(i, sib.size() - 1);
    if (cur == i) return;
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(cur));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(i), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->children_.size() : Scene::Ins().roots_.size());
}

// Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives null rather than
// this object. There is no backtracking: if the first "a" has no "b", a second "a" is not tried.
// Objects marked destroyed are passed over.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == seg) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Ins().Create(typeName);
    if (!c) {
        Log::Error("AddComponent: unknown component type " + std::string(typeName));
        return nullptr;
    }
    return AddComponentPtr(std::move(c));
}

// c must not be null. The owner is set before the sync because hooks reach their object through
// it; outside an active scene object the hooks wait for a later refresh.
Component* SceneObject::AddComponentPtr(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (inScene_ && activeInHierarchy_) SyncComponent(raw);
    return raw;
}

namespace {
std::unique_ptr<SceneObject> CloneTree(const SceneObject& o, CloneMap& map,
                                       std::vector<Component*>& comps);
}

std::unique_ptr<SceneObject> SceneObject::CloneDetached(const SceneObject& original) {
    CloneMap map;
    std::vector<Component*> comps;
    auto clone = CloneTree(original, map, comps);
    // Remapping waits until the whole tree is copied, since a component may refer to an object or
    // component that is cloned after it.
    for (Component* c : comps) c->RemapReferences(map);
    return clone;
}

namespace {
// Copies one object and its subtree, recording every original and copy in map and every new
// component in comps. Anything marked destroyed is left out. The copies are detached, so
// SetActive, AddComponentPtr and Attach run no hooks here.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& o, CloneMap& map,
                                       std::vector<Component*>& comps) {
    auto c = SceneObject::CreateDetached(o.name());
    map.Add(&o, c.get());
    c->transform().localPosition(o.transform().localPosition());
    c->transform().localEulerAngles(o.transform().localEulerAngles());
    c->transform().localScale(o.transform().localScale());
    c->transform().sizeDelta(o.transform().sizeDelta());
    c->transform().pivot(o.transform().pivot());
    c->transform().anchorMin(o.transform().anchorMin());
    c->transform().anchorMax(o.transform().anchorMax());
    c->SetActive(o.activeSelf());
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component* src = o.GetComponentAt(i);
        if (src->isDestroyed()) continue;
        auto copy = src->CloneComponent();
        map.Add(src, copy.get());
        comps.push_back(copy.get());
        c->AddComponentPtr(std::move(copy));
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject* ch = o.GetChild(i);
        if (ch->isDestroyed()) continue;
        SceneObject::Attach(CloneTree(*ch, map, comps), c.get());
    }
    return c;
}
}  // namespace

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent,
                                      bool worldPositionStays) {
    auto clone = CloneDetached(original);
    if (worldPositionStays) {
        // The clone has no parent yet, so its local values are computed against the future parent
        // and set before Attach, letting the first hooks see the final placement.
        const Mat4 inv = parent ? parent->transform_.localToWorldMatrix().InverseAffine() : Mat4{};
        clone->transform_.localPosition(inv.MultiplyPoint(original.transform_.position()));
        const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        const Vec3 ws = original.transform_.lossyScale();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        clone->transform_.localScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        const Mat4 local =
            (parent ? Transpose3(WorldRotation(parent)) : Mat4{}) * WorldRotation(&original);
        clone->transform_.localEulerAngles(EulerFromRotation(local));
    }
    return Attach(std::move(clone), parent);
}

void SceneObject::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    std::vector<SceneObject*> objs;
    obj->CollectSubtree(objs);
    // The whole subtree is marked at once so that lookups skip it immediately, but just its top is
    // queued, as that object owns the rest. A repeated call returns above and queues nothing.
    for (SceneObject* o : objs) o->destroyed_ = true;
    Scene::Ins().QueueDestroy(obj);
}

void SceneObject::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    Scene::Ins().QueueDestroy(c);
}

}  // namespace tv
