/*
 * Runs Xvfb, and openbox if asked, as child processes and talks to them as an X client. start must
 * succeed first, because it learns the display number on which everything else depends. The
 * questions about windows each open a short connection of their own and close it again, so they
 * keep no state between calls. The panel is the exception: its connection stays open until the
 * destructor, which then ends the window manager and last the server.
 */
#include "support/XvfbServer.h"

#include "support/TestSupport.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testing_support {

bool XvfbServer::start(const std::filesystem::path& frameBufferFolder)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        return false;
    // A plain pipe, without close-on-exec: Xvfb must inherit the write end, since -displayfd makes
    // it write the display number there.
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::filesystem::create_directories(frameBufferFolder);
    // Xvfb gives the file for screen 0 this name in the folder passed with -fbdir.
    m_frameBuffer = frameBufferFolder / "Xvfb_screen0";
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // The server ends with the test program, and never holds the test's output open: ctest
        // waits for that output to close.
        (void)prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Without auto-repeat ("-r"): a key that xdotool presses would repeat when a loaded machine
        // holds xdotool back for more than the repeat delay before the release.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-r", "-fbdir", frameBufferFolder.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit skips the exit handlers and stream buffers that
        // the child copied from the test program.
        _exit(127);
    }
    // The parent has to drop its own write end. Otherwise the read below would never see the end
    // of the pipe when Xvfb exits early, and would hang.
    close(fds[1]);
    std::string number;
    char c = 0;
    // Reads up to the newline: "99\n" gives "99" and the display ":99". If the pipe ends first
    // without a digit, Xvfb did not come up.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // m_display stays empty here, which makes startWindowManager and reserveBottomStrip refuse. A
    // child that was started is still ended by the destructor.
    if (m_pid <= 0 || number.empty())
        return false;
    m_display = ":" + number;
    return true;
}

namespace {

// A connection to the display for one question.
class Connection {
public:
    // A window that went meanwhile is an error of the server that ends no test.
    explicit Connection(const std::string& display)
        : m_display(XOpenDisplay(display.c_str()))
        , m_previousHandler(XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; }))
    {
    }
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
        // The error handler belongs to the whole process, so the earlier one is put back, after
        // the close so that late errors still meet the quiet one.
        XSetErrorHandler(m_previousHandler);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ::Display* get() const { return m_display; }

private:
    ::Display* m_display;
    XErrorHandler m_previousHandler;
};

// The values of a 32-bit property of the window of that type, at most count of them; false
// when the window has no such property.
bool propertyValues(::Display* display, ::Window window, const char* name, Atom wanted, long count,
    std::vector<unsigned long>& values)
{
    // True asks only for an existing atom. If no client has ever named the property, the result is
    // 0 and no window can have it.
    Atom property = XInternAtom(display, name, True);
    if (property == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long found = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, count, False, wanted, &type, &format, &found, &left, &data)
            != Success
        || !data)
        return false;
    // Xlib hands out 32-bit property values as an array of C longs, which take 8 bytes each on
    // 64-bit Linux. Reading them as 32-bit integers would give wrong values.
    const auto* numbers = reinterpret_cast<const unsigned long*>(data);
    values.assign(numbers, numbers + found);
    XFree(data);
    // For a property of another type the call still succeeds, but reports the actual type and no
    // items, so the type is compared here.
    return type == wanted && format == 32;
}

// The root's list of windows under that name, or none.
bool rootWindows(::Display* display, const char* name, std::vector<unsigned long>& windows)
{
    return propertyValues(display, DefaultRootWindow(display), name, XA_WINDOW, 4096, windows);
}
}

bool XvfbServer::startWindowManager()
{
    if (m_display.empty() || access("/usr/bin/openbox", X_OK) != 0)
        return false;
    m_windowManager = fork();
    if (m_windowManager == 0) {
        (void)prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Set after the fork, so only openbox sees it and the test program's own DISPLAY stays as
        // it was.
        setenv("DISPLAY", m_display.c_str(), 1);
        execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (m_windowManager < 0)
        return false;
    // Up once it names itself on the root window.
    auto end = std::chrono::steady_clock::now() + kHangGuard;
    while (std::chrono::steady_clock::now() < end) {
        // A new connection for each try, so a failed one is simply retried after the pause.
        Connection connection(m_display);
        std::vector<unsigned long> check;
        if (connection.get() && rootWindows(connection.get(), "_NET_SUPPORTING_WM_CHECK", check) && !check.empty())
            return true;
        // Notices an openbox that has already exited, rather than waiting out the guard. The call
        // also reaps it, so the pid is reset: hasWindowManager then says false and the destructor
        // does not signal a pid that may belong to another process.
        if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
            m_windowManager = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<unsigned long> XvfbServer::stacking() const
{
    std::vector<unsigned long> windows;
    Connection connection(m_display);
    ::Display* display = connection.get();
    if (!display)
        return windows;
    // A window manager usually puts client windows inside frames, so the root's children would be
    // the frames. Its own list names the clients.
    if (hasWindowManager()) {
        (void)rootWindows(display, "_NET_CLIENT_LIST_STACKING", windows);
        return windows;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the children from the bottom of the stack to the top, which is the order
    // promised to callers.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Leaves out windows that are not shown, and those that went away since the query, for
            // which the call fails.
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                windows.push_back(children[i]);
        }
        XFree(children);
    }
    return windows;
}

bool XvfbServer::windowPosition(unsigned long window, int& x, int& y) const
{
    Connection connection(m_display);
    ::Display* display = connection.get();
    ::Window child = 0;
    // Translates the window's own origin to the root. The position in its attributes would be
    // relative to its parent, which may be a frame.
    return display
        && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
}

bool XvfbServer::windowSize(unsigned long window, int& width, int& height) const
{
    Connection connection(m_display);
    XWindowAttributes attributes;
    if (!connection.get() || !XGetWindowAttributes(connection.get(), window, &attributes))
        return false;
    // The size of the window's inside, without its border or a frame around it.
    width = attributes.width;
    height = attributes.height;
    return true;
}

namespace {

// The first count numbers of a CARDINAL property of the window.
bool cardinals(::Display* display, ::Window window, const char* name, std::size_t count, std::vector<long>& values)
{
    std::vector<unsigned long> found;
    // Fewer values than asked count as no answer, so callers can index the result up to count. A
    // longer property is cut to its first values.
    if (!propertyValues(display, window, name, XA_CARDINAL, static_cast<long>(count), found) || found.size() != count)
        return false;
    values.assign(found.begin(), found.end());
    return true;
}

}

bool XvfbServer::frameExtents(unsigned long window, Edges& edges) const
{
    Connection connection(m_display);
    std::vector<long> values;
    if (!connection.get() || !cardinals(connection.get(), window, "_NET_FRAME_EXTENTS", 4, values))
        return false;
    // The property's order is left, right, top, bottom, the same as the fields of Edges.
    edges = Edges { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3]) };
    return true;
}

bool XvfbServer::workArea(Area& area) const
{
    Connection connection(m_display);
    ::Display* display = connection.get();
    std::vector<long> values;
    // The property holds four numbers for each desktop; the first four are those of the first
    // desktop.
    if (!display || !cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA", 4, values))
        return false;
    area = Area { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3]) };
    return true;
}

bool XvfbServer::clickCloseBox(unsigned long window) const
{
    Connection connection(m_display);
    ::Display* display = connection.get();
    if (!display)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it has selected.
    bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // Waits until the server has handled the request, so that an error for a vanished window
    // arrives while the quiet handler is still set.
    XSync(display, False);
    return sent;
}

bool XvfbServer::reserveBottomStrip(int height)
{
    // One panel per server: a second call returns false and leaves the first in place.
    if (m_panelConnection || m_display.empty())
        return false;
    ::Display* display = XOpenDisplay(m_display.c_str());
    if (!display)
        return false;
    m_panelConnection = display;
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    ::Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, screenHeight - height,
        static_cast<unsigned>(screenWidth), static_cast<unsigned>(height), 0, 0, 0x404040);
    // At the place given, not where the window manager would put a new window.
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = screenHeight - height;
    hints.width = screenWidth;
    hints.height = height;
    XSetWMNormalHints(display, panel, &hints);
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    // The type and the struts are set before the window is mapped, so a window manager finds them
    // when it first handles the panel.
    XChangeProperty(display, panel, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    // Left, right, top, bottom; then the start and end of each edge's strip.
    long strut[12] = { 0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1 };
    // With a height of 30 on a screen 1280 wide, the bottom is 30 and its strip runs from 0 to
    // 1279; the other edges stay 0.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
        PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    // The older form of the hint has only the four widths, which are the first four values of the
    // same array.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(strut), 4);
    XMapWindow(display, panel);
    XSync(display, False);
    return true;
}

XvfbServer::~XvfbServer()
{
    // The order matters: the clients go before the server they are connected to. Each waitpid
    // reaps its child, so none is left as a zombie while the test program runs on.
    if (m_panelConnection)
        XCloseDisplay(m_panelConnection);
    if (m_windowManager > 0) {
        kill(m_windowManager, SIGTERM);
        waitpid(m_windowManager, nullptr, 0);
    }
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

}
