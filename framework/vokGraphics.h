#pragma once

#include "framework/vokDrawable.h"

// The drawable of windows and off-screen buffers: each window holds three, its surface and two
// buffers chained to it.
class vokGraphics : public vokDrawable {
public:
    vokGraphics();
    ~vokGraphics() override;
};
