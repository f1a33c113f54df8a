#pragma once

// The main window: registers the class "VOKFrame", paints through a window surface and two
// off-screen buffers, and runs the application's message loop. The subclass builds its menus,
// bars and cards in buildUI and answers actionPerformed.

#include "framework/vokGraphics.h"
#include "framework/vokWindow.h"

#include <memory>

namespace plat {
struct NativeIcon;
}

class vokFrame : public vokWindow {
public:
    vokFrame();
    ~vokFrame() override;

    vokGraphics* getGraphics(vokComponent* component) override;
    void repaintComponent(vokComponent* component) override;
    vokWindow* getWindow() override;
    void paint() override;
    void windowDestroyed() override;
    void close() override;
    vokWindow* getHostWindow() override;
    int closeWindow() override;

    // 0 when the window cannot be made; run() then answers 0 at once. Callers may ignore it.
    int create();
    [[nodiscard]] int run();

    // The window surface and the two buffers that components paint through.
    vokGraphics& getWindowSurface() { return m_windowSurface; }
    vokGraphics& getFirstBuffer() { return m_firstBuffer; }
    vokGraphics& getSecondBuffer() { return m_secondBuffer; }
    int getBufferWidth() const { return m_bufferWidth; }
    int getBufferHeight() const { return m_bufferHeight; }

private:
    struct IconRelease {
        void operator()(plat::NativeIcon* icon) const;
    };

    void releaseWindowSurface();
    void applyIcon();

    vokGraphics m_windowSurface;
    vokGraphics m_firstBuffer;
    vokGraphics m_secondBuffer;
    int m_bufferWidth { -1 };
    int m_bufferHeight { -1 };
    // The icon the window got when it opened, for a class registered before the icon path was
    // set; it outlives the native window.
    std::unique_ptr<plat::NativeIcon, IconRelease> m_icon;
};
