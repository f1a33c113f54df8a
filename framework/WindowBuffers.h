#pragma once

// What the dialog and the frame share: placing the window on the screen by its flags, the
// double-buffered paint through a window surface and two off-screen buffers, and letting go of
// the window's device context.

#include "framework/Forward.h"
#include "platform/Win32Types.h"

namespace WindowBuffers {

struct Placement {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
};

// The window's bounds on a screen of the given size, by its maximised, full-width, full-height
// and centring flags; the full-height flag gives the height fullHeight. Both sizes are then cut
// to 1024 x 730, and a centred y of 30 or less becomes 0.
Placement place(const vokWindow& window, Placement bounds, int screenWidth, int screenHeight, int fullHeight);

struct Chain {
    vokGraphics& windowSurface;
    vokGraphics& firstBuffer;
    vokGraphics& secondBuffer;
    int& bufferWidth;
    int& bufferHeight;
};

// Paints the content pane into the second buffer at the client size, growing both buffers when
// the client area outgrew them, and copies the client area to the window in one flush.
void paint(vokWindow& window, Chain chain);

// Releases the window's device context and detaches it from the surface.
void release(plat::HWND window, vokGraphics& windowSurface);

}
