/*
 * Reads and writes window manager properties through Xlib for windows that SDL created. Both entry
 * points first ask SDL for the X display and window behind its own, and do nothing or answer false
 * when there are none.
 */
#include "platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool x11Window(SDL_Window* window, ::Display*& display, ::Window& xwindow)
{
    SDL_SysWMinfo info;
    // SDL checks the version in the record before filling it in, so it must be set before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// The window that the property of the window names, or 0.
::Window windowProperty(::Display* display, ::Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data)
            == Success
        && data) {
        // Xlib returns items of format 32 as longs, which is the size of ::Window, so the cast
        // holds on 64-bit systems too.
        if (type == XA_WINDOW && format == 32 && count == 1)
            named = *reinterpret_cast<const ::Window*>(data);
        XFree(data);
    }
    return named;
}

}

bool plat::windowManagerRuns(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!x11Window(window, display, xwindow))
        return false;
    // The window manager names a window of its own on the root, and that window names itself (a
    // window manager that ended leaves the root's property behind).
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    ::Window named = windowProperty(display, DefaultRootWindow(display), check);
    // If the named window is gone, the server's error goes to the installed X error handler and
    // the property reads as 0.
    return named != 0 && windowProperty(display, named, check) == named;
}

void plat::markModal(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!x11Window(window, display, xwindow))
        return;
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    // The state SDL wrote (maximised, skip task bar) stays.
    std::vector<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &count, &left, &data)
            == Success
        && data) {
        if (type == XA_ATOM && format == 32) {
            const auto* existing = reinterpret_cast<const Atom*>(data);
            atoms.assign(existing, existing + count);
        }
        XFree(data);
    }
    // A window already marked is left as it is, so a second call adds no duplicate.
    for (Atom atom : atoms) {
        if (atom == modal)
            return;
    }
    atoms.push_back(modal);
    // This replaces the whole list, so atoms not read above would be lost.
    XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    // Xlib only queues the change; the flush sends it now.
    XFlush(display);
}
