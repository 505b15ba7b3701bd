#pragma once
// Named object pools. A pool holds templates by name; Spawn takes an idle instance (or clones the
// template) and puts it, active, under a parent with the template's local placement; Despawn
// deactivates it and parks it under the pool's holder (an inactive root kept across scene
// changes). Counters let tests check that every spawn is matched by a despawn.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/SceneObject.h"

namespace tv {

class ObjectPool {
  public:
    // The pool registered under `name`, made on first use.
    static ObjectPool& GetOrCreate(const std::string& name);
    static ObjectPool* Get(std::string_view name);
    static bool Remove(std::string_view name);  // destroys its objects
    static void ResetAll();

    const std::string& name() const { return name_; }

    // Takes ownership of a detached template.
    void AddTemplate(std::string templateName, std::unique_ptr<SceneObject> tmpl);
    // A copy of an existing object as the template.
    void AddTemplateCopy(std::string templateName, const SceneObject& original);
    // A view template (resource path without extension): read now, built when first used (a
    // build error is logged then, and the name dropped); false when it cannot be read.
    bool AddTemplateFromResource(std::string templateName, std::string_view resourcePath);
    bool HasTemplate(std::string_view templateName) const;
    const SceneObject* GetTemplate(std::string_view templateName) const;
    // Makes idle instances ahead of use.
    void Preload(std::string_view templateName, int count);

    // Null (an error logged) when the template is unknown.
    SceneObject* Spawn(std::string_view templateName, SceneObject* parent = nullptr);
    // False when the object is not a live spawn of this pool (nothing changes then).
    bool Despawn(SceneObject* obj);
    // Despawns every live spawn.
    void DespawnAll();
    bool IsSpawned(const SceneObject* obj) const;

    size_t spawnCount() const { return spawns_; }
    size_t despawnCount() const { return despawns_; }
    size_t liveCount() const { return live_.size(); }
    size_t idleCount(std::string_view templateName) const;
    // Spawned objects destroyed without a despawn.
    size_t lostCount() const { return lost_; }
    SceneObject* holder();

    ~ObjectPool();

  private:
    explicit ObjectPool(std::string name);
    void OnDestroyed(SceneObject* o);
    struct Entry {
        std::unique_ptr<SceneObject> tmpl;
        std::vector<Weak<SceneObject>> idle;
        std::string text, source;  // a template read but not built yet (tmpl null)
    };
    using Templates = std::unordered_map<std::string, Entry>;
    // The entry with its template built; end() when unknown or its build failed.
    Templates::iterator Built(std::string_view templateName) const;
    std::string name_;
    mutable Templates templates_;
    std::unordered_map<const SceneObject*, std::string> live_;   // spawned -> template name
    std::unordered_map<const SceneObject*, std::string> owned_;  // every instance -> template
    Weak<SceneObject> holder_;
    size_t spawns_ = 0, despawns_ = 0, lost_ = 0;
    uint64_t destroyListener_ = 0;
};

}  // namespace tv
