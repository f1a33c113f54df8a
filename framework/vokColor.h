#pragma once

#include "framework/vokObject.h"

// An RGB colour, each component 0-255; passed by value.
class vokColor : public vokObject {
public:
    vokColor() = default;
    vokColor(int redValue, int greenValue, int blueValue);
    vokColor(const vokColor&) = default;
    vokColor& operator=(const vokColor&) = default;
    ~vokColor() override;

    static vokColor faceColor();
    static vokColor selectionColor();
    static vokColor disabledColor();
    static vokColor disabledTextColor();
    static vokColor white();
    static vokColor black();

    int red { 0 };
    int green { 0 };
    int blue { 0 };
};
