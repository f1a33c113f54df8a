#pragma once

#include "framework/vokObject.h"
#include "framework/vokString.h"

// A font description: face, size in points, bold, italic and a fourth flag that is carried and
// stored but not used for drawing. Passed by value.
class vokFont : public vokObject {
public:
    vokFont() = default;
    vokFont(const vokFont&) = default;
    vokFont& operator=(const vokFont&) = default;
    ~vokFont() override;

    vokString face;
    int size { 0 };
    int bold { 0 };
    int italic { 0 };
    int fourthFlag { 0 };
};
