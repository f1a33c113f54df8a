/*
 * Installs an Xlib error handler that writes the error code, request code and resource to the
 * application log and then returns.
 */
#include "platform/XErrorHandler.h"

#include "platform/ApplicationLog.h"

#include <string>

#include <X11/Xlib.h>

namespace {

int logXError(Display*, XErrorEvent* error)
{
    std::string text = "X server error " + std::to_string(static_cast<int>(error->error_code)) + " for request "
        + std::to_string(static_cast<int>(error->request_code)) + ", resource "
        + std::to_string(static_cast<unsigned long>(error->resourceid));
    plat::writeApplicationLog(std::u16string(text.begin(), text.end()));
    // Xlib ignores this value.
    return 0;
}

}

void plat::installXErrorHandler()
{
    XSetErrorHandler(logXError);
}
