/*
 * Keeps a per-thread table of living objects, against which Weak pointers are checked by id and
 * address.
 */
#include "platform/engine/core/Object.h"

#include <unordered_map>

namespace tv {
namespace {
struct Registry {
    std::unordered_map<uint64_t, const Object*> live;
    uint64_t next = 1;
};
Registry& Reg() {
    thread_local Registry r;
    return r;
}
}  // namespace

// Ids count up and are not reused, so a new object at an old address does not revive stale Weak
// pointers.
Object::Object() : id_(Reg().next++) {
    Reg().live.emplace(id_, this);
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    Reg().live.erase(id_);
}

bool Object::IsAlive(const Object* o, uint64_t id) {
    auto& live = Reg().live;
    auto it = live.find(id);
    return it != live.end() && it->second == o;
}

size_t Object::LiveCount() {
    return Reg().live.size();
}

}  // namespace tv
