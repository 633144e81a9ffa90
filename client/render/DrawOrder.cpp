#include "client/render/DrawOrder.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Positions come from animation arithmetic; a wild one must not overflow the
// conversion to int.
int toIndex(float value)
{
    if (!(value > -1.0e6f)) {
        return -1000000;
    }
    return static_cast<int>(std::min(value, 1.0e6f));
}

} // namespace

int characterDiagonal(float x, float y, int diagonals)
{
    return clampDiagonal(toIndex(std::ceil(x + y - 0.001f)), diagonals);
}

int cellDiagonal(float x, float y)
{
    return toIndex(std::round(x)) + toIndex(std::round(y));
}

int clampDiagonal(int diagonal, int diagonals)
{
    return std::clamp(diagonal, 0, std::max(diagonals - 1, 0));
}

} // namespace sk
