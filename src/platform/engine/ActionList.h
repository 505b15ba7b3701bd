#pragma once
// A multicast callback of the engine: actions added and removed by handle, run in the order they
// were added. A copy starts empty: listeners are runtime wiring, not part of a cloned component.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tv {

template <class... Args>
class ActionList {
  public:
    using Action = std::function<void(Args...)>;
    using Handle = uint64_t;  // 0 is never handed out

    ActionList() = default;
    ActionList(const ActionList&) {}
    ActionList& operator=(const ActionList&) { return *this; }

    Handle Add(Action a) {
        const Handle h = next_++;
        actions_.emplace_back(h, std::move(a));
        return h;
    }
    bool Remove(Handle h) {
        for (auto it = actions_.begin(); it != actions_.end(); ++it)
            if (it->first == h) {
                actions_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { actions_.clear(); }
    bool empty() const { return actions_.empty(); }
    size_t size() const { return actions_.size(); }
    // Runs a snapshot, so an action may add or remove actions.
    void Invoke(Args... args) const {
        if (actions_.empty()) return;
        const auto snapshot = actions_;
        for (const auto& [h, a] : snapshot)
            if (a) a(args...);
    }

  private:
    std::vector<std::pair<Handle, Action>> actions_;
    Handle next_ = 1;
};

}  // namespace tv
