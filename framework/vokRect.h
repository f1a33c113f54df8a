#pragma once

#include "framework/vokObject.h"

// A rectangle in pixels; its right edge is x + width - 1 and its bottom edge y + height - 1.
class vokRect : public vokObject {
public:
    vokRect() = default;
    vokRect(int xValue, int yValue, int widthValue, int heightValue);
    vokRect(const vokRect&) = default;
    vokRect& operator=(const vokRect&) = default;
    ~vokRect() override;

    int getRight() const;
    int getBottom() const;
    bool contains(int px, int py) const;

    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
};
