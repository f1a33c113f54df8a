#include "framework/vokApplication.h"

#include "framework/vokDatabase.h"
#include "framework/vokWindow.h"
#include "platform/User.h"

namespace {

struct CloseAllContext {
    plat::HWND mainWindow { nullptr };
    plat::DWORD processId { 0 };
};

plat::BOOL closeOtherWindow(plat::HWND window, plat::LPARAM parameter)
{
    const auto* context = reinterpret_cast<const CloseAllContext*>(parameter);
    plat::DWORD processId = 0;
    plat::GetWindowThreadProcessId(window, &processId);
    if (processId == context->processId && window != context->mainWindow)
        plat::SendMessageW(window, plat::WM_CLOSE, 0, 0);
    return plat::TRUE;
}

}

GeneralSetupInfo::~GeneralSetupInfo() = default;

vokApplication::vokApplication() = default;

vokApplication::~vokApplication()
{
    m_rights.clear();
}

bool vokApplication::hasRight(const vokString& right) const
{
    if (m_userName.compare(u"ADMIN") == 0)
        return true;
    for (const auto& entry : m_rights) {
        if (entry.compare(right) == 0)
            return true;
    }
    return false;
}

void vokApplication::closeAllWindows()
{
    if (!m_mainWindow)
        return;
    CloseAllContext context;
    context.mainWindow = m_mainWindow->getHandle();
    plat::GetWindowThreadProcessId(context.mainWindow, &context.processId);
    plat::EnumWindows(closeOtherWindow, reinterpret_cast<plat::LPARAM>(&context));
    plat::PostMessageW(context.mainWindow, plat::WM_CLOSE, 0, 0);
}

void vokApplication::setPunchState(const vokString& punchedIn, const vokString& date, const vokString& time)
{
    m_punchedIn = punchedIn;
    m_punchDate = date;
    m_punchTime = time;
}

void vokApplication::clearCurrentUser()
{
    m_userName = vokString();
    m_employeeNumber = vokString();
    m_rights.clear();
    setPunchState(vokString(), vokString(), vokString());
}

vokColor vokApplication::defaultPanelColor()
{
    return vokColor(231, 231, 169);
}

vokString getApplicationFontName()
{
    return vokString(u"Arial");
}

int getApplicationFontSize()
{
    return 9;
}
