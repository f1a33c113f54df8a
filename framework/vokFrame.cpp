/*
 * Runs the application's main window from creation to exit code. The constructor creates a small
 * hidden window; run then lets buildUI fill it, places and shows it, and pumps messages until the
 * window is destroyed. close asks canClose before destroying it, and windowDestroyed posts the
 * quit message that ends the loop in run. Painting goes through the window's surface and two
 * buffers, which WindowBuffers manages, and the surface is released before the window is
 * destroyed.
 */
#include "framework/vokFrame.h"

#include "framework/ComponentTypes.h"
#include "framework/MessageBoxes.h"
#include "framework/WindowBuffers.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokMenuBar.h"
#include "framework/vokTablePanel.h"
#include "platform/Icon.h"

using namespace plat;

namespace {

constexpr char16_t kFrameClassName[] = u"VOKFrame";
// CS_OWNDC gives the window a device context of its own, which create attaches once and the frame
// keeps between paints. Without CS_DBLCLKS no double-click messages would arrive.
constexpr UINT kFrameClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr int kTaskBarHeight = 30;
constexpr int kMinimumScreenWidth = 1024;
constexpr int kMinimumScreenHeight = 768;

WindowEvent windowEvent(vokComponent& component)
{
    WindowEvent event;
    event.sourceId = component.getId();
    event.secondId = component.getId();
    return event;
}

}

// create runs before any subclass constructor body, so a title or icon path set there comes too
// late for it; run therefore sets the title again and calls applyIcon.
vokFrame::vokFrame()
{
    m_type = kTypeFrame;
    theApplication.setMainWindow(this);
    m_instance = GetModuleHandleW(nullptr);
    m_contentPane->setParent(this);
    create();
}

vokFrame::~vokFrame()
{
    if (IsWindow(m_nativeWindow)) {
        // The subclass is gone: the window's last messages must not reach this object.
        SetWindowLongW(m_nativeWindow, GWL_USERDATA, 0);
        releaseWindowSurface();
        DestroyWindow(m_nativeWindow);
    }
    if (theApplication.getMainWindow() == this)
        theApplication.setMainWindow(nullptr);
}

// Answers 1 at once if the window exists, and 0 if registering or creating fails. The class is
// registered once and found again by later frames. The resolution warning does not stop creation.
int vokFrame::create()
{
    if (IsWindow(m_nativeWindow))
        return 1;
    if (!GetClassInfoExW(m_instance, kFrameClassName, nullptr)) {
        WNDCLASSEXW windowClass;
        windowClass.style = kFrameClassStyle;
        windowClass.lpfnWndProc = vokWindow::windowProc;
        windowClass.hInstance = m_instance;
        if (m_iconPath.length() > 0)
            windowClass.hIcon = LoadImageW(nullptr, m_iconPath.getBuffer(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFrameClassName;
        if (!RegisterClassExW(&windowClass)) {
            DestroyIcon(windowClass.hIcon);
            return 0;
        }
    }
    if (GetSystemMetrics(SM_CXSCREEN) < kMinimumScreenWidth || GetSystemMetrics(SM_CYSCREEN) < kMinimumScreenHeight)
        showWarningBox(nullptr,
            u"This application is best run in 1024x768 resolution.\nPlease change your monitor settings to at least "
            u"1024x768.",
            u"Low resolution warning!");
    HMENU menu = m_menuBar ? m_menuBar->getHandle() : nullptr;
    vokString title = translate(m_title);
    // Position and size are placeholders: the window stays hidden until run moves and shows it.
    m_nativeWindow = CreateWindowExW(0, kFrameClassName, title.getBuffer(), WS_OVERLAPPEDWINDOW, 100, 100, 100, 100,
        nullptr, menu, m_instance, nullptr);
    if (!m_nativeWindow)
        return 0;
    m_windowSurface.getNativeGraphic()->attachDevice(GetDC(m_nativeWindow));
    return 1;
}

void vokFrame::IconRelease::operator()(plat::NativeIcon* icon) const
{
    DestroyIcon(icon);
}

// The class keeps the icon of the path set when it was registered, which is usually before a
// subclass's constructor sets its own: the window then takes the icon of the path it has now.
void vokFrame::applyIcon()
{
    WNDCLASSEXW info;
    if (m_iconPath.length() == 0 || (GetClassInfoExW(m_instance, kFrameClassName, &info) && info.hIcon))
        return;
    std::unique_ptr<plat::NativeIcon, IconRelease> icon(
        LoadImageW(nullptr, m_iconPath.getBuffer(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    if (!icon)
        return;
    // The window does not take ownership of the icon, so m_icon keeps it alive. Sending comes
    // first: the assignment then destroys the previous icon when the window no longer uses it.
    SendMessageW(m_nativeWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.get()));
    m_icon = std::move(icon);
}

int vokFrame::run()
{
    if (!IsWindow(m_nativeWindow))
        return 0;
    HWND native = m_nativeWindow;
    // Stored as a vokWindow pointer, so whoever reads it must cast back to exactly that type.
    SetWindowLongW(native, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<vokWindow*>(this)));
    WindowEvent built = windowEvent(*this);
    // Comes before the placement and title below, so values that buildUI sets still count.
    buildUI(built);

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight;
    // On a screen 1080 high, the two heights passed are 1050 and 1020.
    WindowBuffers::Placement placed = WindowBuffers::place(
        *this, { m_x, m_y, m_width, m_height }, screenWidth, screenHeight, screenHeight - kTaskBarHeight);
    m_x = placed.x;
    m_y = placed.y;
    m_width = placed.width;
    m_height = placed.height;

    MoveWindow(native, m_x, m_y, m_width, m_height, FALSE);
    vokString title = translate(m_title);
    SetWindowTextW(native, title.getBuffer());
    RECT client;
    GetClientRect(native, &client);
    m_clientRect = vokRect(client.left, client.top, client.right - client.left, client.bottom - client.top);
    m_contentPane->setSize(m_clientRect.width, m_clientRect.height);
    m_contentPane->setLocation(0, 0);
    applyIcon();
    // The main window opens maximised on a screen of any size; its placement is what it restores to.
    ShowWindow(native, m_maximized ? SW_MAXIMIZE : SW_SHOW);
    UpdateWindow(native);

    bool opened = false;
    MSG message;
    BOOL got = 0;
    // GetMessageW answers 0 for the quit message and -1 on failure; both end the loop.
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // windowOpened is called once, after the first message has been dispatched.
        if (!opened) {
            opened = true;
            WindowEvent event = windowEvent(*this);
            windowOpened(event);
        }
    }
    releaseWindowSurface();
    WindowEvent closed = windowEvent(*this);
    windowClosed(closed);
    // A failed GetMessageW leaves no exit code behind.
    return got == 0 ? static_cast<int>(message.wParam) : 0;
}

void vokFrame::close()
{
    if (!IsWindow(m_nativeWindow))
        return;
    WindowEvent event = windowEvent(*this);
    if (!canClose(event))
        return;
    // canClose may run code that destroys the window, so the handle is tested again.
    if (IsWindow(m_nativeWindow)) {
        releaseWindowSurface();
        DestroyWindow(m_nativeWindow);
    }
}

// The answer is 1 even when canClose refuses.
int vokFrame::closeWindow()
{
    close();
    return 1;
}

void vokFrame::windowDestroyed()
{
    PostQuitMessage(0);
}

vokWindow* vokFrame::getWindow()
{
    return this;
}

vokWindow* vokFrame::getHostWindow()
{
    return this;
}

// Ignores the component. Drawing goes to the second buffer once both its sizes are positive, and
// until then straight to the window.
vokGraphics* vokFrame::getGraphics(vokComponent*)
{
    if (m_bufferWidth < 1)
        return &m_windowSurface;
    if (m_bufferHeight > 0)
        return &m_secondBuffer;
    return &m_windowSurface;
}

// Copies the component's rectangle from the second buffer to the same place in its target, without
// redrawing the component.
void vokFrame::repaintComponent(vokComponent* component)
{
    if (!component)
        return;
    m_secondBuffer.flush(component->getX(), component->getY(), component->getWidth(), component->getHeight(),
        component->getX(), component->getY());
}

void vokFrame::paint()
{
    WindowBuffers::paint(*this, { m_windowSurface, m_firstBuffer, m_secondBuffer, m_bufferWidth, m_bufferHeight });
}

// Must run before DestroyWindow, while the handle is still valid.
void vokFrame::releaseWindowSurface()
{
    WindowBuffers::release(m_nativeWindow, m_windowSurface);
}
