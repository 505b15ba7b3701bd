/*
 * Recycles scene objects by template name, with a separate set of pools for each thread. An
 * instance is cloned by Preload or Spawn and recorded in owned_, then moves between an entry's
 * idle list and live_ as it is despawned and spawned. Each pool listens for scene destruction, so
 * an instance deleted from outside leaves all three tables. Templates given as text are built by
 * Built on first use.
 */
#include "platform/engine/core/ObjectPool.h"

#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"

namespace tv {

namespace {
struct Pools {
    // The scene must outlive the pools (their destructors unregister from it).
    Pools() { (void)Scene::Ins(); }
    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> byName;
};
Pools& All() {
    thread_local Pools p;
    return p;
}
}  // namespace

ObjectPool& ObjectPool::GetOrCreate(const std::string& name) {
    auto& m = All().byName;
    auto it = m.find(name);
    if (it != m.end()) return *it->second;
    // The constructor is private, so std::make_unique could not call it.
    auto* p = new ObjectPool(name);
    m.emplace(name, std::unique_ptr<ObjectPool>(p));
    return *p;
}

ObjectPool* ObjectPool::Get(std::string_view name) {
    auto& m = All().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second.get();
}

bool ObjectPool::Remove(std::string_view name) {
    auto& m = All().byName;
    auto it = m.find(std::string(name));
    if (it == m.end()) return false;
    // The pool leaves the map before its objects are destroyed, but stays alive until return. Idle
    // instances hang under the holder and go with it; live ones sit under other parents and are
    // destroyed one by one.
    std::unique_ptr<ObjectPool> p = std::move(it->second);
    m.erase(it);
    if (SceneObject* h = p->holder_.get()) SceneObject::Destroy(h);
    for (auto& [obj, tn] : p->live_) SceneObject::Destroy(const_cast<SceneObject*>(obj));
    return true;
}

void ObjectPool::ResetAll() {
    // Objects go with the scene reset; only the bookkeeping is dropped here.
    All().byName.clear();
}

ObjectPool::ObjectPool(std::string name) : name_(std::move(name)) {
    destroyListener_ = Scene::Ins().AddDestroyListener([this](SceneObject* o) { OnDestroyed(o); });
}

ObjectPool::~ObjectPool() {
    Scene::Ins().RemoveDestroyListener(destroyListener_);
}

// Runs while the object is still allocated. One still in live_ was never despawned and counts as
// lost, while an idle one only leaves its list. owned_ is erased last because its entry supplies
// the template name.
void ObjectPool::OnDestroyed(SceneObject* o) {
    auto it = owned_.find(o);
    if (it == owned_.end()) return;
    if (live_.erase(o)) ++lost_;
    auto t = templates_.find(it->second);
    if (t != templates_.end())
        std::erase_if(t->second.idle, [o](const Weak<SceneObject>& w) { return w.raw() == o; });
    owned_.erase(it);
}

SceneObject* ObjectPool::holder() {
    // A holder that was destroyed is replaced here on the next call, so callers should not keep
    // the pointer.
    if (SceneObject* h = holder_.get(); h && !h->isDestroyed()) return h;
    SceneObject* h = SceneObject::Create("Pool_" + name_);
    h->SetActive(false);
    Scene::Ins().DontDestroyOnLoad(h);
    holder_ = h;
    return h;
}

void ObjectPool::AddTemplate(std::string templateName, std::unique_ptr<SceneObject> tmpl) {
    if (!tmpl) return;
    Entry& e = templates_[std::move(templateName)];
    e.tmpl = std::move(tmpl);
    // An entry holds either a built template or pending text; dropping the text keeps Built from
    // having anything left to parse.
    e.text.clear();
}

void ObjectPool::AddTemplateCopy(std::string templateName, const SceneObject& original) {
    AddTemplate(std::move(templateName), SceneObject::CloneDetached(original));
}

bool ObjectPool::AddTemplateFromResource(std::string templateName, std::string_view resourcePath) {
    auto text = AssetRoot::TemplateText(resourcePath);
    if (!text || text->empty()) {
        Log::Error("pool " + name_ + ": view template " + std::string(resourcePath) +
                   ": not found");
        return false;
    }
    Entry& e = templates_[std::move(templateName)];
    // Dropping any earlier template makes Built parse the new text on the next use.
    e.tmpl.reset();
    e.text = std::move(*text);
    e.source = resourcePath;
    return true;
}

// Const lookups can build too, which is why templates_ is mutable. After a failed build the entry
// is erased, so the error is logged once and later lookups treat the name as unknown.
ObjectPool::Templates::iterator ObjectPool::Built(std::string_view n) const {
    auto it = templates_.find(std::string(n));
    if (it == templates_.end() || it->second.tmpl) return it;
    Entry& e = it->second;
    try {
        e.tmpl = ViewTemplate::BuildFromText(e.text, e.source);
        e.text.clear();
        e.text.shrink_to_fit();
        return it;
    } catch (const std::exception& ex) {
        Log::Error(std::string("pool ") + name_ + ": " + ex.what());
    }
    templates_.erase(it);
    return templates_.end();
}

// True also for text that has not been built yet, so a later Spawn can still fail.
bool ObjectPool::HasTemplate(std::string_view n) const {
    return templates_.count(std::string(n)) != 0;
}

const SceneObject* ObjectPool::GetTemplate(std::string_view n) const {
    auto it = Built(n);
    return it == templates_.end() ? nullptr : it->second.tmpl.get();
}

size_t ObjectPool::idleCount(std::string_view n) const {
    auto it = templates_.find(std::string(n));
    if (it == templates_.end()) return 0;
    size_t c = 0;
    for (auto& w : it->second.idle)
        if (w.get()) ++c;
    return c;
}

void ObjectPool::Preload(std::string_view n, int count) {
    auto it = Built(n);
    if (it == templates_.end()) return;
    for (int i = 0; i < count; ++i) {
        auto clone = SceneObject::CloneDetached(*it->second.tmpl);
        // Deactivated while still detached, so the clone does not enter the scene active.
        clone->SetActive(false);
        SceneObject* o = SceneObject::Attach(std::move(clone), holder());
        owned_[o] = it->first;
        it->second.idle.emplace_back(o);
    }
}

SceneObject* ObjectPool::Spawn(std::string_view n, SceneObject* parent) {
    auto it = Built(n);
    if (it == templates_.end()) {
        Log::Error("pool " + name_ + ": no template " + std::string(n));
        return nullptr;
    }
    Entry& e = it->second;
    SceneObject* o = nullptr;
    // Takes the most recently parked instance first and discards dead entries on the way. With
    // three idle entries whose last two are gone, three pops return the first and leave the list
    // empty.
    while (!e.idle.empty() && !o) {
        o = e.idle.back().get();
        e.idle.pop_back();
        if (o && o->isDestroyed()) o = nullptr;
    }
    const Transform& t = e.tmpl->transform();
    if (o) {
        o->SetParent(parent, false);
    } else {
        auto clone = SceneObject::CloneDetached(*e.tmpl);
        // Kept inactive until placement and bookkeeping are done, as a recycled instance already
        // is.
        clone->SetActive(false);
        o = SceneObject::Attach(std::move(clone), parent);
        owned_[o] = it->first;
    }
    // Fresh placement from the template.
    Transform& tf = o->transform();
    tf.localPosition(t.localPosition());
    tf.localEulerAngles(t.localEulerAngles());
    tf.localScale(t.localScale());
    tf.sizeDelta(t.sizeDelta());
    o->SetAsLastSibling();
    live_[o] = it->first;
    ++spawns_;
    // Activation comes last, so code it triggers sees the template's placement and finds IsSpawned
    // true.
    o->SetActive(true);
    return o;
}

bool ObjectPool::Despawn(SceneObject* obj) {
    auto it = live_.find(obj);
    // The lookup comes before any dereference, so null, foreign or already despawned pointers are
    // only compared as keys.
    if (it == live_.end() || obj->isDestroyed()) return false;
    // Copied because erasing the entry destroys the string it refers to.
    const std::string tn = it->second;
    // Erased before deactivation, so a nested Despawn of the same object during SetActive returns
    // false instead of parking it twice.
    live_.erase(it);
    ++despawns_;
    obj->SetActive(false);
    obj->SetParent(holder(), false);
    templates_[tn].idle.emplace_back(obj);
    return true;
}

void ObjectPool::DespawnAll() {
    // Despawn erases from live_, so the keys are copied before the loop.
    std::vector<SceneObject*> all;
    for (auto& [o, n] : live_) all.push_back(const_cast<SceneObject*>(o));
    for (SceneObject* o : all) Despawn(o);
}

bool ObjectPool::IsSpawned(const SceneObject* obj) const {
    return live_.count(obj) != 0;
}

}  // namespace tv
