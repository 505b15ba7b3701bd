#pragma once
// Board geometry: positions 1-9 read row by row from the top left, their coordinates, and the
// lines of positions in the eight directions.
#include <array>
#include <vector>

#include "foundation/SomeUtils.h"
#include "foundation/YSingleton.h"

class GridCount : public YSingleton<GridCount> {
  public:
    // The eight directions in degrees, counter-clockwise from the right.
    enum class RotateAngle : int {
        Right = 0,
        RightUp = 45,
        Up = 90,
        LeftUp = 135,
        Left = 180,
        LeftDown = 225,
        Down = 270,
        RightDown = 315,
    };

    static constexpr int MIN = 1;
    static constexpr int MAX = 3;

    // Coordinates of position i at index i; index 0 is a placeholder.
    static const std::array<YUtils::Ypoint, 10>& GRID_List();
    // GRIDS[x][y]: the position at column x, row y (row 1 at the bottom).
    static const std::array<std::array<int, 4>, 4>& GRIDS();

    GridCount();

    const std::vector<RotateAngle>& angles() const { return _angles; }
    // One of the eight directions, drawn uniformly.
    RotateAngle ranAngle() const;
    // The positions in direction `angle` from `id`, without `id`; column by column, bottom up.
    std::vector<int> GetGrids(RotateAngle angle, int id) const;
    // Same, into `out` (cleared first); no allocation once `out` has room for 3.
    void GetGrids(RotateAngle angle, int id, std::vector<int>& out) const;
    std::vector<int> getByPoint(YUtils::Ypoint startP, YUtils::Ypoint endP, bool incline) const;
    void getByPoint(YUtils::Ypoint startP, YUtils::Ypoint endP, bool incline,
                    std::vector<int>& out) const;

  private:
    std::vector<RotateAngle> _angles;
};
