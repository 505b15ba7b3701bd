#pragma once
// A multicast callback of the engine: the game's ActionList (add and remove by handle, invoked by
// position), except that a copy starts empty: listeners are runtime wiring, not part of a cloned
// component. Assigning one list to another keeps the target's own listeners.
#include "foundation/ActionList.h"

namespace tv {

template <class... Args>
class ActionList : public ::ActionList<Args...> {
  public:
    ActionList() = default;
    ActionList(const ActionList&) : ::ActionList<Args...>() {}
    ActionList& operator=(const ActionList&) { return *this; }

    size_t size() const { return this->Count(); }
};

}  // namespace tv
