#pragma once
// A copyable `void()` callable like std::function<void()>, with room in place for a trivially
// copyable lambda of up to four pointers, and no indirect call to move or drop one. Timed
// callbacks and the run's "then do this" steps are built on it. An empty std::function gives an
// empty Action; an Action handed to a std::function is wrapped even when empty, so callbacks stay
// Actions end to end.
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace tv {

class Action {
  public:
    Action() noexcept = default;
    Action(std::nullptr_t) noexcept {}
    // An empty std::function gives an empty action.
    Action(const std::function<void()>& f) {
        if (f) Init<std::function<void()>>(f);
    }
    Action(std::function<void()>&& f) {
        if (f) Init<std::function<void()>>(std::move(f));
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Action> &&
                                       !std::is_same_v<D, std::function<void()>> &&
                                       std::is_invocable_v<D&>>>
    Action(F&& f) {
        Init<D>(std::forward<F>(f));
    }

    Action(const Action& o) { CopyFrom(o); }
    Action(Action&& o) noexcept { MoveFrom(o); }
    ~Action() { Reset(); }

    Action& operator=(const Action& o) {
        if (this != &o) {
            Action copy(o);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    Action& operator=(Action&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    Action& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action>>>
    Action& operator=(F&& f) {
        Action a(std::forward<F>(f));
        Reset();
        MoveFrom(a);
        return *this;
    }

    explicit operator bool() const noexcept { return call_ != nullptr; }
    friend bool operator==(const Action& a, std::nullptr_t) noexcept { return !a; }

    // Calls the target; an empty action throws std::bad_function_call.
    void operator()() const {
        if (!call_) throw std::bad_function_call();
        call_(buf_);
    }

  private:
    // Trivially copyable targets that fit are kept in place; any other lives on the heap. Either
    // way the buffer moves as plain bytes, so a move never calls into the target.
    static constexpr std::size_t kSize = 32;
    struct Ops {
        void (*copy)(void* dst, const void* src);
        void (*destroy)(void* p) noexcept;
    };

    template <class D>
    static D* Held(const void* p) noexcept {
        return *std::launder(static_cast<D* const*>(p));
    }
    template <class D>
    static constexpr bool kInPlace =
        sizeof(D) <= kSize && alignof(D) <= alignof(std::max_align_t) &&
        std::is_trivially_copyable_v<D>&& std::is_trivially_destructible_v<D>;
    template <class D>
    static constexpr Ops kHeapOps = {
        [](void* dst, const void* src) { ::new (dst) D*(new D(*Held<D>(src))); },
        [](void* p) noexcept { delete Held<D>(p); }};

    template <class D, class F>
    void Init(F&& f) {
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            call_ = [](void* p) { (*std::launder(static_cast<D*>(p)))(); };
        } else {
            ::new (static_cast<void*>(buf_)) D*(new D(std::forward<F>(f)));
            call_ = [](void* p) { (*Held<D>(p))(); };
            ops_ = &kHeapOps<D>;
        }
    }
    void CopyFrom(const Action& o) {
        if (o.ops_)
            o.ops_->copy(buf_, o.buf_);
        else if (o.call_)
            std::memcpy(buf_, o.buf_, kSize);
        call_ = o.call_;
        ops_ = o.ops_;
    }
    // The bytes past a small target are copied unread; copying them is well defined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    void MoveFrom(Action& o) noexcept {
        if (o.call_) std::memcpy(buf_, o.buf_, kSize);
        call_ = o.call_;
        ops_ = o.ops_;
        o.call_ = nullptr;
        o.ops_ = nullptr;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    void Reset() noexcept {
        if (ops_) ops_->destroy(buf_);
        call_ = nullptr;
        ops_ = nullptr;
    }

    alignas(std::max_align_t) mutable unsigned char buf_[kSize];
    void (*call_)(void*) = nullptr;
    const Ops* ops_ = nullptr;  // null: the target is in place and needs nothing to drop
};

}  // namespace tv
