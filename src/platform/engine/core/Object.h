#pragma once
// Base of scene objects and components: a per-thread instance id and a liveness registry, so that
// a `Weak<T>` can tell whether what it points to has been destroyed.
#include <cstddef>
#include <cstdint>

namespace tv {

class Object {
  public:
    Object();
    Object(const Object&);  // a copy gets its own id
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint64_t instanceId() const { return id_; }
    // True while an object with this id and address exists on this thread.
    static bool IsAlive(const Object* o, uint64_t id);
    static size_t LiveCount();

  private:
    uint64_t id_;
};

// A non-owning pointer that reads as null once the object is gone.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* p) : ptr_(p), id_(p ? p->instanceId() : 0) {}  // NOLINT: implicit on purpose
    T* get() const { return ptr_ && Object::IsAlive(ptr_, id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return ptr_ == o.ptr_ && id_ == o.id_; }
    void reset() { *this = Weak(); }
    // The raw pointer, alive or not (for identity comparisons only).
    T* raw() const { return ptr_; }

  private:
    T* ptr_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace tv
