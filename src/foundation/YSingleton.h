#pragma once
// A plain single instance, made with T's parameterless constructor on first access. One instance
// per thread (the simulator plays one game per thread). Dispose forgets it; the next Ins makes a
// new one, so references taken before Dispose must not be used after it.
#include <memory>

template <class T>
class YSingleton {
  public:
    static T& Ins() {
        std::unique_ptr<T>& ins = _ins();
        if (!ins) ins = std::make_unique<T>();
        return *ins;
    }
    static bool HasIns() { return _ins() != nullptr; }
    static void Dispose() {
        // Moved out first so that a destructor reaching Ins sees a fresh slot, not a dying one.
        std::unique_ptr<T> old = std::move(_ins());
        old.reset();
    }

  protected:
    YSingleton() = default;
    ~YSingleton() = default;

  private:
    static std::unique_ptr<T>& _ins() {
        thread_local std::unique_ptr<T> ins;
        return ins;
    }
};
