#include "platform/DisplayDriver.h"

#include "platform/HeadlessDriver.h"
#include "platform/Print.h"
#include "platform/PrintDialog.h"
#include "platform/SdlDriver.h"
#include "platform/UserMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

DisplayDriver*& installed()
{
    static DisplayDriver* s_driver = nullptr;
    return s_driver;
}

// VOKGAS_DRIVER names the driver ("headless" or "sdl"); without it a display ($DISPLAY) means sdl.
bool wantsDisplay()
{
    const char* chosen = std::getenv("VOKGAS_DRIVER");
    if (chosen && *chosen)
        return std::strcmp(chosen, "sdl") == 0;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

DisplayDriver& defaultDriver()
{
    // Never destroyed, like the window manager's state that calls it.
    static DisplayDriver* s_driver = []() -> DisplayDriver* {
        if (wantsDisplay()) {
            if (auto sdl = SdlDriver::open()) {
                // On a display the message boxes and the print dialog are drawn windows too.
                static auto* s_boxes = new DrawnMessageBoxes;
                static auto* s_boxScope = new ScopedMessageBoxDriver(*s_boxes);
                (void)s_boxScope;
                (void)setPrintDialogHandler(runPrintDialogWindow);
                return sdl.release();
            }
            std::fprintf(stderr, "vokgas: no display could be opened; running without one\n");
        }
        return new HeadlessDriver;
    }();
    return *s_driver;
}

}

DisplayDriver& displayDriver()
{
    DisplayDriver*& driver = installed();
    if (!driver)
        driver = &defaultDriver();
    return *driver;
}

DisplayDriverScope::DisplayDriverScope(DisplayDriver& driver)
    : m_previous(installed())
{
    installed() = &driver;
}

DisplayDriverScope::~DisplayDriverScope()
{
    installed() = m_previous;
}

}
