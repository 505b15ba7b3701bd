#pragma once
// A multicast callback: callables added under a handle and removed by it (C++ callables do not
// compare). Invoke walks the list by position like the event bus: a callback removed during an
// invocation makes the next one be skipped, one added during it is called in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class ActionList {
  public:
    using Action = std::function<void(Args...)>;
    using Handle = uint64_t;  // 0 is never a handle

    Handle Add(Action action) {
        const Handle h = _next++;
        _list->push_back({h, std::make_shared<Action>(std::move(action))});
        return h;
    }
    // False when the handle is not in the list.
    bool Remove(Handle h) {
        for (size_t i = 0; i < _list->size(); ++i) {
            if ((*_list)[i].handle == h) {
                _list->erase(_list->begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() { _list->clear(); }
    size_t Count() const { return _list->size(); }
    bool empty() const { return _list->empty(); }

    void Invoke(Args... args) const {
        std::shared_ptr<std::vector<Entry>> list = _list;  // survives a Clear inside a callback
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<Action> a = (*list)[i].action;
            if (a && *a) (*a)(args...);
        }
    }

  private:
    struct Entry {
        Handle handle;
        std::shared_ptr<Action> action;
    };
    std::shared_ptr<std::vector<Entry>> _list = std::make_shared<std::vector<Entry>>();
    Handle _next = 1;
};
