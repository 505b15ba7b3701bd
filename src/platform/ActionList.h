#pragma once
// A multicast callback: listeners added under a handle and removed by it (C++ callables do not
// compare). Invoke calls the listeners as they were when it began: one removed during the call is
// still called if it comes later, one added during it is not. InvokeLive follows the list as it
// changes: one removed before its turn is not called, one added during the call is. Neither lets a
// listener skip another. A copy starts empty: listeners are runtime wiring, not part of a copied
// object.
#include <algorithm>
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
    using Listener = std::function<void(Args...)>;
    using Handle = uint64_t;  // 0 is never a handle

    ActionList() = default;
    ActionList(const ActionList&) {}
    ActionList& operator=(const ActionList&) { return *this; }  // keeps its own listeners

    Handle Add(Listener listener) {
        const Handle h = next_++;
        Mutable().push_back({h, std::move(listener)});
        return h;
    }
    // False when the handle is not in the list.
    bool Remove(Handle h) {
        for (size_t i = 0; i < list_->size(); ++i) {
            if ((*list_)[i].handle == h) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() {
        if (!list_->empty()) Mutable().clear();
    }
    size_t Count() const { return list_->size(); }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

    void Invoke(Args... args) const {
        // The running call holds the list; a change made meanwhile goes to a fresh copy.
        const std::shared_ptr<std::vector<Entry>> snapshot = list_;
        for (const Entry& e : *snapshot)
            if (e.listener) e.listener(args...);
    }

    // Entries stay in handle order, so the next turn is the first handle above the last one called.
    void InvokeLive(Args... args) const {
        Handle last = 0;
        for (;;) {
            const std::shared_ptr<std::vector<Entry>> hold =
                list_;  // the running entry stays alive
            auto it = std::upper_bound(hold->begin(), hold->end(), last,
                                       [](Handle h, const Entry& e) { return h < e.handle; });
            if (it == hold->end()) return;
            last = it->handle;
            if (it->listener) it->listener(args...);
        }
    }

  private:
    struct Entry {
        Handle handle;
        Listener listener;
    };
    std::vector<Entry>& Mutable() {
        if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Entry>>(*list_);
        return *list_;
    }
    std::shared_ptr<std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
    Handle next_ = 1;
};

}  // namespace tv
