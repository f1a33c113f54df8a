#include "framework/vokColor.h"

vokColor::vokColor(int redValue, int greenValue, int blueValue)
    : red(redValue)
    , green(greenValue)
    , blue(blueValue)
{
}

vokColor::~vokColor() = default;

vokColor vokColor::faceColor()
{
    return vokColor(236, 233, 216);
}

vokColor vokColor::selectionColor()
{
    return vokColor(49, 106, 197);
}

vokColor vokColor::disabledColor()
{
    return vokColor(220, 216, 184);
}

vokColor vokColor::disabledTextColor()
{
    return black();
}

vokColor vokColor::white()
{
    return vokColor(255, 255, 255);
}

vokColor vokColor::black()
{
    return vokColor(0, 0, 0);
}
