#pragma once

// An X server of the test's own (Xvfb) on a display number it picks, stopped at the end. The
// screen is kept as an XWD file in the folder given to start; keys do not repeat on it. A window
// manager can run on it.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

namespace testing_support {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or did not come up.
    bool start(const std::filesystem::path& frameBufferFolder);
    // ":N" once started.
    const std::string& display() const { return m_display; }
    const std::filesystem::path& frameBuffer() const { return m_frameBuffer; }

    // Runs openbox on the display until the server stops; false when it is not installed or
    // did not take the display within the time.
    bool startWindowManager();
    bool hasWindowManager() const { return m_windowManager > 0; }

    // The top-level windows of the clients, the lowest first: as the window manager stacks them
    // (_NET_CLIENT_LIST_STACKING), else as the server does. Empty when the display cannot be read.
    std::vector<unsigned long> stacking() const;
    // Where the window's top-left corner is on the screen; false for no such window.
    bool windowPosition(unsigned long window, int& x, int& y) const;
    bool windowSize(unsigned long window, int& width, int& height) const;

    // What a window manager says of its frame around the window (_NET_FRAME_EXTENTS), and of
    // the room it leaves free of panels (_NET_WORKAREA); false where it says nothing.
    struct Edges {
        int left { 0 };
        int right { 0 };
        int top { 0 };
        int bottom { 0 };
    };
    bool frameExtents(unsigned long window, Edges& edges) const;
    struct Area {
        int x { 0 };
        int y { 0 };
        int width { 0 };
        int height { 0 };
    };
    bool workArea(Area& area) const;

    // What a window manager sends when the close box of the window's frame is clicked
    // (WM_DELETE_WINDOW), also where no window manager draws a frame; false when it could not be
    // sent.
    bool clickCloseBox(unsigned long window) const;

    // A panel along the bottom of the screen, as high as given, that reserves its strip
    // (_NET_WM_STRUT): a window manager takes the strip out of the work area. It stays up to the
    // end; false when it could not be made.
    bool reserveBottomStrip(int height);

private:
    pid_t m_pid { -1 };
    pid_t m_windowManager { -1 };
    std::string m_display;
    std::filesystem::path m_frameBuffer;
    // The panel's connection: the panel goes when it closes.
    _XDisplay* m_panelConnection { nullptr };
};

}
