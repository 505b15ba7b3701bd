#pragma once
// A multicast callback: callables added under a handle and removed by it (C++ callables do not
// compare). Invoke calls the listeners as they were when it began: one removed during the call is
// still called if it comes later, one added during it is not (the callbacks themselves never skip
// each other). A copy starts empty: listeners are runtime wiring, not part of a copied object.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tv {

template <class... Args>
class ActionList {
  public:
    using Action = std::function<void(Args...)>;
    using Handle = uint64_t;  // 0 is never a handle

    ActionList() = default;
    ActionList(const ActionList&) {}
    ActionList& operator=(const ActionList&) { return *this; }  // keeps its own listeners

    Handle Add(Action action) {
        const Handle h = _next++;
        Mutable().push_back({h, std::move(action)});
        return h;
    }
    // False when the handle is not in the list.
    bool Remove(Handle h) {
        for (size_t i = 0; i < _list->size(); ++i) {
            if ((*_list)[i].handle == h) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() {
        if (!_list->empty()) Mutable().clear();
    }
    size_t Count() const { return _list->size(); }
    size_t size() const { return _list->size(); }
    bool empty() const { return _list->empty(); }

    void Invoke(Args... args) const {
        // The running call holds the list; a change made meanwhile goes to a fresh copy.
        const std::shared_ptr<std::vector<Entry>> snapshot = _list;
        for (const Entry& e : *snapshot)
            if (e.action) e.action(args...);
    }

  private:
    struct Entry {
        Handle handle;
        Action action;
    };
    std::vector<Entry>& Mutable() {
        if (_list.use_count() > 1) _list = std::make_shared<std::vector<Entry>>(*_list);
        return *_list;
    }
    std::shared_ptr<std::vector<Entry>> _list = std::make_shared<std::vector<Entry>>();
    Handle _next = 1;
};

}  // namespace tv
