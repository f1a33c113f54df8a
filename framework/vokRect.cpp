#include "framework/vokRect.h"

#include <cstdint>

namespace {

// Edges are computed in 64 bits so that extreme coordinates do not overflow; a negative edge
// falls back to the origin.
int edge(int origin, int extent)
{
    std::int64_t last = static_cast<std::int64_t>(origin) + extent - 1;
    if (last < 0)
        return origin;
    return last > INT32_MAX ? INT32_MAX : static_cast<int>(last);
}

}

vokRect::vokRect(int xValue, int yValue, int widthValue, int heightValue)
    : x(xValue)
    , y(yValue)
    , width(widthValue)
    , height(heightValue)
{
}

vokRect::~vokRect() = default;

int vokRect::getRight() const
{
    return edge(x, width);
}

int vokRect::getBottom() const
{
    return edge(y, height);
}

bool vokRect::contains(int px, int py) const
{
    if (width == 0 || height == 0)
        return false;
    return x <= px && px <= getRight() && y <= py && py <= getBottom();
}
