#include "framework/vokDialog.h"

#include "framework/NativeGraphic.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokTablePanel.h"

#include <algorithm>

using namespace plat;

namespace {

constexpr char16_t kDialogClassName[] = u"VOKDialog";
constexpr UINT kDialogClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr int kMaximumWidth = 1024;
constexpr int kMaximumHeight = 730;
constexpr int kTopSnap = 30;
constexpr int kTypeDialog = 6;

bool registerDialogClass(HINSTANCE instance)
{
    if (GetClassInfoExW(instance, kDialogClassName, nullptr))
        return true;
    WNDCLASSEXW windowClass;
    windowClass.style = kDialogClassStyle;
    windowClass.lpfnWndProc = vokWindow::windowProc;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kDialogClassName;
    return RegisterClassExW(&windowClass) != 0;
}

WindowEvent windowEvent(vokComponent& component)
{
    WindowEvent event;
    event.sourceId = component.getId();
    event.secondId = component.getId();
    return event;
}

// Enables the owner again, brings it up and gives it the focus when the run ends.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner)
        : m_owner(IsWindow(owner) ? owner : nullptr)
    {
        if (m_owner)
            EnableWindow(m_owner, FALSE);
    }
    ~OwnerDisabled()
    {
        if (!m_owner || !IsWindow(m_owner))
            return;
        EnableWindow(m_owner, TRUE);
        BringWindowToTop(m_owner);
        SetFocus(m_owner);
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    HWND m_owner { nullptr }; // not owned
};

}

vokDialog::vokDialog()
{
    m_type = kTypeDialog;
    m_contentPane->setParent(this);
}

vokDialog::~vokDialog()
{
    // A dialog whose loop ended without close (a quit message) takes its window with it. The
    // screen's own parts are gone by now, so the window's last messages must not reach this
    // object, and the default procedure takes them.
    if (IsWindow(m_nativeWindow)) {
        SetWindowLongW(m_nativeWindow, GWL_USERDATA, 0);
        SetWindowLongW(m_nativeWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
        DestroyWindow(m_nativeWindow);
    }
}

vokGraphics* vokDialog::getGraphics(vokComponent*)
{
    if (m_bufferWidth >= 1 && m_bufferHeight > 0)
        return &m_secondBuffer;
    return &m_windowSurface;
}

void vokDialog::repaintComponent(vokComponent* component)
{
    if (!component)
        return;
    (void)m_secondBuffer.flush(component->getX(), component->getY(), component->getWidth(), component->getHeight(),
        component->getX(), component->getY());
}

vokWindow* vokDialog::getWindow()
{
    return this;
}

vokWindow* vokDialog::getHostWindow()
{
    return this;
}

int vokDialog::closeWindow()
{
    close();
    return 1;
}

int vokDialog::showModal(vokWindow* owner)
{
    if (owner)
        return runModal(owner->getHandle());
    vokWindow* mainWindow = theApplication.getMainWindow();
    return runModal(mainWindow ? mainWindow->getHandle() : nullptr);
}

int vokDialog::runModal(HWND owner)
{
    if (!registerDialogClass(m_instance))
        return 0;
    vokString title = translate(m_title);
    m_nativeWindow = CreateWindowExW(0, kDialogClassName, title.getBuffer(), kDialogStyle, 100, 100, 100, 100, owner,
        nullptr, m_instance, nullptr);
    if (!m_nativeWindow)
        return 0;
    HWND native = m_nativeWindow;
    m_windowSurface.getNativeGraphic()->attachDevice(GetDC(native));
    SetWindowLongW(native, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<vokWindow*>(this)));

    WindowEvent built = windowEvent(*this);
    buildUI(built);

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    bool centredVertically = false;
    if (m_maximized) {
        m_x = 0;
        m_y = 0;
        m_width = screenWidth;
        m_height = screenHeight;
    } else {
        if (m_fullWidth) {
            m_x = 0;
            m_width = screenWidth;
        }
        if (m_fullHeight) {
            m_y = 0;
            m_height = screenHeight;
        } else {
            m_width = std::min(m_width, screenWidth);
            m_height = std::min(m_height, screenHeight);
        }
    }
    m_width = std::min(m_width, kMaximumWidth);
    m_height = std::min(m_height, kMaximumHeight);
    if (m_centered) {
        m_x = (screenWidth - m_width) / 2;
        m_y = (screenHeight - m_height) / 2;
        centredVertically = true;
    } else if (m_centerVertically) {
        m_y = (screenHeight - m_height) / 2;
        centredVertically = true;
    } else if (m_centerHorizontally) {
        m_x = (screenWidth - m_width) / 2;
    }
    if (centredVertically && m_y <= kTopSnap)
        m_y = 0;

    MoveWindow(native, m_x, m_y, m_width, m_height, FALSE);
    SetWindowTextW(native, title.getBuffer());
    RECT client;
    GetClientRect(native, &client);
    m_clientRect = vokRect(client.left, client.top, client.right - client.left, client.bottom - client.top);
    m_contentPane->setSize(m_clientRect.width, m_clientRect.height);
    m_contentPane->setLocation(0, 0);

    m_closed = 0;
    {
        OwnerDisabled ownerDisabled(owner);
        ShowWindow(native, m_maximized && screenWidth <= kMaximumWidth ? SW_MAXIMIZE : SW_SHOW);
        UpdateWindow(native);

        bool opened = false;
        MSG message;
        while (!m_closed && GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (!opened) {
                opened = true;
                WindowEvent event = windowEvent(*this);
                windowOpened(event);
            }
        }
        releaseWindowSurface();
        if (!m_closed) {
            WindowEvent event = windowEvent(*this);
            windowClosed(event);
        }
    }
    return 1;
}

void vokDialog::close()
{
    WindowEvent event = windowEvent(*this);
    if (!canClose(event))
        return;
    if (IsWindow(m_nativeWindow)) {
        HWND owner = GetParent(m_nativeWindow);
        EnableWindow(owner, TRUE);
        BringWindowToTop(owner);
        SetFocus(owner);
    }
    windowClosed(event);
    if (IsWindow(m_nativeWindow))
        releaseWindowSurface();
    DestroyWindow(m_nativeWindow);
    m_closed = 1;
}

void vokDialog::releaseWindowSurface()
{
    NativeGraphic* surface = m_windowSurface.getNativeGraphic();
    plat::HDC device = surface->getDevice();
    if (!device)
        return;
    (void)ReleaseDC(m_nativeWindow, device);
    // The window's device context goes with the window; the surface must not keep it.
    surface->releaseBuffer();
}

void vokDialog::paint()
{
    vokRect client;
    getClientRect(client);
    if (m_bufferWidth < client.width || m_bufferHeight < client.height) {
        m_bufferWidth = client.width;
        m_bufferHeight = client.height;
        (void)m_firstBuffer.createBuffer(&m_windowSurface, m_bufferWidth, m_bufferHeight);
        (void)m_secondBuffer.createBuffer(&m_firstBuffer, m_bufferWidth, m_bufferHeight);
    }
    m_windowSurface.setFlushEnabled(0);
    m_contentPane->setSize(client.width, client.height);
    m_contentPane->setLocation(client.x, client.y);
    m_contentPane->paint();
    m_windowSurface.setFlushEnabled(1);
    (void)m_firstBuffer.flush(client.x, client.y, client.width, client.height, client.x, client.y);
}
