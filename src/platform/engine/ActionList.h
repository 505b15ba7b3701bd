#pragma once
// The engine's multicast callbacks are the game's action lists.
#include "foundation/ActionList.h"

namespace tv {

template <class... Args>
using ActionList = ::ActionList<Args...>;

}  // namespace tv
