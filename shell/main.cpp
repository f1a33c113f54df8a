// The program vokgas: the start-up sequence over the installed display driver, with message
// boxes drawn on the screen.

#include "platform/User.h"
#include "platform/UserMessageBox.h"
#include "shell/Startup.h"

int main()
{
    plat::DrawnMessageBoxes messageBoxes;
    plat::ScopedMessageBoxDriver installedBoxes(messageBoxes);
    return wWinMain(plat::GetModuleHandleW(nullptr), nullptr, nullptr, plat::SW_SHOW);
}
