/*
 * Takes both coordinates as given, with no range check.
 */
#include "framework/vokPoint.h"

vokPoint::vokPoint(int xValue, int yValue)
    : x(xValue)
    , y(yValue)
{
}

vokPoint::~vokPoint() = default;
