/*
 * Turns a board position and a direction into the positions lying on that line. Positions 1 to 9
 * are mapped to x and y coordinates, a line is described by its start and an end point at the
 * board's edge, and getByPoint walks the box between them and maps the points back. The two tables
 * must stay exact inverses of each other.
 */
#include "rules/GridCount.h"

#include <algorithm>
#include <cstdlib>

using YUtils::Ypoint;

// Position 1 is the top left at (1, 3) and 9 the bottom right at (3, 1), so y grows upwards. Entry
// 0 is a filler that lets positions index directly.
const std::array<Ypoint, 10>& GridCount::GRID_List() {
    static const std::array<Ypoint, 10> list = {
        Ypoint(0, 0), Ypoint(1, 3), Ypoint(2, 3), Ypoint(3, 3), Ypoint(1, 2),
        Ypoint(2, 2), Ypoint(3, 2), Ypoint(1, 1), Ypoint(2, 1), Ypoint(3, 1),
    };
    return list;
}

// Indexed by x first, then y: [2][3] is position 2. Row and column 0 are filler.
const std::array<std::array<int, 4>, 4>& GridCount::GRIDS() {
    static const std::array<std::array<int, 4>, 4> grids = {{
        {0, 0, 0, 0},
        {0, 7, 4, 1},
        {0, 8, 5, 2},
        {0, 9, 6, 3},
    }};
    return grids;
}

GridCount::GridCount() {
    _angles = {RotateAngle::Right,  RotateAngle::RightUp,  RotateAngle::Up,
               RotateAngle::LeftUp, RotateAngle::Left,     RotateAngle::LeftDown,
               RotateAngle::Down,   RotateAngle::RightDown};
}

GridCount::RotateAngle GridCount::ranAngle() const {
    return SomeUtils::GetRanItem(_angles);
}

std::vector<int> GridCount::GetGrids(RotateAngle angle, int id) const {
    std::vector<int> out;
    GetGrids(angle, id, out);
    return out;
}

// Throws for an id outside 0 to 9. Starting at the edge the direction points to leaves an empty
// result.
void GridCount::GetGrids(RotateAngle angle, int id, std::vector<int>& out) const {
    const Ypoint startP = GRID_List().at(id);
    const int sx = startP.x, sy = startP.y;
    Ypoint endP(sx, sy);
    bool incline = false;
    switch (angle) {
        case RotateAngle::Right:
            endP = Ypoint(MAX, sy);
            break;
        case RotateAngle::RightUp:
            endP = Ypoint(MAX, MAX);
            incline = true;
            break;
        case RotateAngle::Up:
            endP = Ypoint(sx, MAX);
            break;
        case RotateAngle::LeftUp:
            endP = Ypoint(MIN, MAX);
            incline = true;
            break;
        case RotateAngle::Left:
            endP = Ypoint(MIN, sy);
            break;
        case RotateAngle::LeftDown:
            endP = Ypoint(MIN, MIN);
            incline = true;
            break;
        case RotateAngle::Down:
            endP = Ypoint(sx, MIN);
            break;
        case RotateAngle::RightDown:
            endP = Ypoint(MAX, MIN);
            incline = true;
            break;
    }
    getByPoint(startP, endP, incline, out);
    // The walk includes the start, which is not part of the answer.
    out.erase(std::remove(out.begin(), out.end(), id), out.end());
}

std::vector<int> GridCount::getByPoint(Ypoint startP, Ypoint endP, bool incline) const {
    std::vector<int> out;
    getByPoint(startP, endP, incline, out);
    return out;
}

// Results come in rising x, then y, not outwards from the start: going left from 3 lists 1 before
// 2. With incline only points equally far from the start in x and y count, so (1, 2) to (3, 3)
// gives 4 and 2 although the end point is not on that diagonal.
void GridCount::getByPoint(Ypoint startP, Ypoint endP, bool incline, std::vector<int>& out) const {
    out.clear();
    const int x0 = std::min(startP.x, endP.x), x1 = std::max(startP.x, endP.x);
    const int y0 = std::min(startP.y, endP.y), y1 = std::max(startP.y, endP.y);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (!incline || std::abs(x - startP.x) == std::abs(y - startP.y))
                out.push_back(GRIDS().at(x).at(y));  // a point off the board throws
        }
    }
}
