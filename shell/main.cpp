// The program vokgas: the start-up sequence over the display driver that the platform chooses
// (which, on a display, also draws the message boxes).

#include "platform/User.h"
#include "shell/Startup.h"

int main()
{
    return wWinMain(plat::GetModuleHandleW(nullptr), nullptr, nullptr, plat::SW_SHOW);
}
