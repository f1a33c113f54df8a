#include "framework/MessageBoxes.h"

#include "framework/vokWindow.h"
#include "platform/MessageBox.h"

namespace {

int showBox(vokWindow* owner, const vokString& text, const vokString& caption, plat::UINT type)
{
    plat::HWND ownerHandle = nullptr;
    if (owner) {
        if (vokWindow* host = owner->getHostWindow())
            ownerHandle = host->getHandle();
    }
    return plat::MessageBoxW(ownerHandle, text.getBuffer(), caption.getBuffer(), type);
}

}

void showInfoBox(vokWindow* owner, vokString text, vokString caption)
{
    showBox(owner, text, caption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

void showWarningBox(vokWindow* owner, vokString text, vokString caption)
{
    showBox(owner, text, caption, plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

void showErrorBox(vokWindow* owner, vokString text, vokString caption)
{
    showBox(owner, text, caption, plat::MB_OK | plat::MB_ICONERROR);
}

int showQuestionBox(vokWindow* owner, vokString text, vokString caption, int kind)
{
    plat::UINT buttons = plat::MB_YESNO;
    if (kind == 6)
        buttons = plat::MB_YESNOCANCEL;
    else if (kind == 7)
        buttons = plat::MB_OKCANCEL;
    switch (showBox(owner, text, caption, buttons | plat::MB_ICONQUESTION)) {
    case plat::IDYES:
        return 1;
    case plat::IDNO:
        return 2;
    case plat::IDOK:
        return 3;
    default:
        return 4;
    }
}
