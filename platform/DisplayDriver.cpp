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

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

struct DefaultDriver {
    DisplayDriver* driver { nullptr }; // never destroyed, like the window manager's state that calls it
    std::string failure; // why the driver VOKGAS_DRIVER asks for is not the one running
};

// VOKGAS_DRIVER names the driver ("headless" or "sdl"); without it a display means sdl, and
// headless is what remains when that display cannot be opened.
const DefaultDriver& defaultDriver()
{
    static const DefaultDriver s_default = [] {
        DefaultDriver chosen;
        const char* name = std::getenv("VOKGAS_DRIVER");
        bool asked = name && *name;
        if (asked && std::strcmp(name, "sdl") != 0 && std::strcmp(name, "headless") != 0)
            chosen.failure = std::string("VOKGAS_DRIVER=") + name + " names no display driver (headless or sdl)";
        bool wantsSdl = asked ? std::strcmp(name, "sdl") == 0 : isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
        if (wantsSdl) {
            std::string reason;
            if (auto sdl = SdlDriver::open(&reason)) {
                // On a display the message boxes and the print dialog are drawn windows too.
                static auto* s_boxes = new DrawnMessageBoxes;
                // The scope is never ended: the drawn boxes serve until the process ends.
                [[maybe_unused]] static auto* s_boxScope = new ScopedMessageBoxDriver(*s_boxes);
                setPrintDialogHandler(runPrintDialogWindow);
                chosen.driver = sdl.release();
                return chosen;
            }
            if (asked)
                chosen.failure = "VOKGAS_DRIVER=sdl, but " + reason;
            else
                std::fprintf(stderr, "vokgas: no display could be opened (%s); running without one\n", reason.c_str());
        }
        chosen.driver = new HeadlessDriver;
        return chosen;
    }();
    return s_default;
}

}

DisplayDriver& displayDriver()
{
    DisplayDriver*& driver = installed();
    if (!driver)
        driver = defaultDriver().driver;
    return *driver;
}

bool openDisplayDriver(std::string& failure)
{
    failure.clear();
    if (installed())
        return true;
    displayDriver();
    failure = defaultDriver().failure;
    return failure.empty();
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
