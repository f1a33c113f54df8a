#include "platform/DisplayDriver.h"

#include "platform/HeadlessDriver.h"

namespace plat {

namespace {

DisplayDriver*& installed()
{
    static DisplayDriver* s_driver = nullptr;
    return s_driver;
}

DisplayDriver& defaultDriver()
{
    // FIXME: a driver for real displays; until it exists every VOKGAS_DRIVER value runs headless.
    // Never destroyed, like the window manager's state that calls it.
    static HeadlessDriver* s_headless = new HeadlessDriver;
    return *s_headless;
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
