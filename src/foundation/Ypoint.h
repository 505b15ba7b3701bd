#pragma once
// A board coordinate.

namespace YUtils {

struct Ypoint {
    int x = 0;
    int y = 0;
    constexpr Ypoint() = default;
    constexpr Ypoint(int _x, int _y) : x(_x), y(_y) {}
    constexpr bool operator==(const Ypoint&) const = default;
};

}  // namespace YUtils
