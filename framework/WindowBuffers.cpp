#include "framework/WindowBuffers.h"

#include "framework/NativeGraphic.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"
#include "framework/vokTablePanel.h"
#include "framework/vokWindow.h"
#include "platform/User.h"

#include <algorithm>

namespace {

constexpr int kMaximumWidth = 1024;
constexpr int kMaximumHeight = 730;
constexpr int kTopSnap = 30;

}

namespace WindowBuffers {

Placement place(const vokWindow& window, Placement bounds, int screenWidth, int screenHeight, int fullHeight)
{
    bool centredVertically = false;
    if (window.getMaximized()) {
        bounds = Placement { 0, 0, screenWidth, screenHeight };
    } else {
        if (window.getFullWidth()) {
            bounds.x = 0;
            bounds.width = screenWidth;
        }
        if (window.getFullHeight()) {
            bounds.y = 0;
            bounds.height = fullHeight;
        } else {
            bounds.width = std::min(bounds.width, screenWidth);
            bounds.height = std::min(bounds.height, screenHeight);
        }
    }
    bounds.width = std::min(bounds.width, kMaximumWidth);
    bounds.height = std::min(bounds.height, kMaximumHeight);
    if (window.getCentered()) {
        bounds.x = (screenWidth - bounds.width) / 2;
        bounds.y = (screenHeight - bounds.height) / 2;
        centredVertically = true;
    } else if (window.getCenterVertically()) {
        bounds.y = (screenHeight - bounds.height) / 2;
        centredVertically = true;
    } else if (window.getCenterHorizontally()) {
        bounds.x = (screenWidth - bounds.width) / 2;
    }
    if (centredVertically && bounds.y <= kTopSnap)
        bounds.y = 0;
    return bounds;
}

void paint(vokWindow& window, Chain chain)
{
    vokRect client;
    window.getClientRect(client);
    if (chain.bufferWidth < client.width || chain.bufferHeight < client.height) {
        chain.bufferWidth = client.width;
        chain.bufferHeight = client.height;
        chain.firstBuffer.createBuffer(&chain.windowSurface, chain.bufferWidth, chain.bufferHeight);
        chain.secondBuffer.createBuffer(&chain.firstBuffer, chain.bufferWidth, chain.bufferHeight);
    }
    chain.windowSurface.setFlushEnabled(0);
    vokTablePanel* pane = window.getContentPane();
    pane->setSize(client.width, client.height);
    pane->setLocation(client.x, client.y);
    pane->paint();
    chain.windowSurface.setFlushEnabled(1);
    chain.firstBuffer.flush(client.x, client.y, client.width, client.height, client.x, client.y);
}

void release(plat::HWND window, vokGraphics& windowSurface)
{
    NativeGraphic* surface = windowSurface.getNativeGraphic();
    plat::HDC device = surface->getDevice();
    if (!device)
        return;
    plat::ReleaseDC(window, device);
    // The window's device context goes with the window; the surface must not keep it.
    surface->releaseBuffer();
}

}
