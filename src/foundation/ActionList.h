#pragma once
// The game's multicast callbacks are the platform's listener lists.
#include "platform/ActionList.h"

template <class... Args>
using ActionList = tv::ActionList<Args...>;
