#pragma once
#include "platform/Random.h"

class YMath {
  public:
    // True when a uniform draw from [0, 1] is at most `probability` (narrowed to float).
    static bool Roll(double probability) {
        return tv::GlobalRandom().Value() <= static_cast<float>(probability);
    }
};
