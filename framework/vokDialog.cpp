#include "framework/vokDialog.h"

#include "framework/ComponentTypes.h"
#include "framework/WindowBuffers.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokTablePanel.h"

using namespace plat;

namespace {

constexpr char16_t kDialogClassName[] = u"VOKDialog";
constexpr UINT kDialogClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr int kMaximumWidth = 1024;
constexpr int kYesNoQuestion = 5;
constexpr int kYes = 1;
constexpr char16_t kSaveQuestion[] = u"Do you wish to save the changes?";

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

}

vokDialog::vokDialog()
{
    m_type = kTypeDialog;
    m_escapeCloses = 1;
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
    m_secondBuffer.flush(component->getX(), component->getY(), component->getWidth(), component->getHeight(),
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
    closeDialog();
    return 1;
}

int vokDialog::requestClose()
{
    closeWindow();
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

    m_closed = 0;
    WindowEvent built = windowEvent(*this);
    buildUI(built);
    // A screen that closed itself while it was built is done: its window is gone, and a loop
    // would wait for it with the owner disabled.
    if (m_closed)
        return 1;
    // What the screen filled in as it was built was not typed.
    m_changed = 0;

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    WindowBuffers::Placement placed
        = WindowBuffers::place(*this, { m_x, m_y, m_width, m_height }, screenWidth, screenHeight, screenHeight);
    m_x = placed.x;
    m_y = placed.y;
    m_width = placed.width;
    m_height = placed.height;

    MoveWindow(native, m_x, m_y, m_width, m_height, FALSE);
    // Translated again: buildUI may have given the dialog a caption of its own.
    title = translate(m_title);
    SetWindowTextW(native, title.getBuffer());
    RECT client;
    GetClientRect(native, &client);
    m_clientRect = vokRect(client.left, client.top, client.right - client.left, client.bottom - client.top);
    m_contentPane->setSize(m_clientRect.width, m_clientRect.height);
    m_contentPane->setLocation(0, 0);

    {
        ScopedOwnerDisable ownerDisabled(owner);
        m_disabledOwner = &ownerDisabled;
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
        m_disabledOwner = nullptr;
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
    if (m_closed)
        return;
    // Typed work that is not saved yet goes only after a question; Yes saves it first, and a
    // save that fails (it has said why) keeps the window and the work.
    if (holdsUnsavedWork() && askToSaveChanges()) {
        bool saved = saveUnsavedWork();
        if (m_closed || !saved)
            return;
    }
    closeDialog();
}

bool vokDialog::askToSaveChanges(const vokString& caption)
{
    return askQuestion(kSaveQuestion, caption, kYesNoQuestion) == kYes;
}

void vokDialog::closeDialog()
{
    // Closed once already: the window and the close's report are gone with the first.
    if (m_closed)
        return;
    WindowEvent event = windowEvent(*this);
    if (!canClose(event))
        return;
    // The owner comes back before the window goes, so that the system does not activate another
    // application.
    if (IsWindow(m_nativeWindow) && m_disabledOwner)
        m_disabledOwner->restore();
    windowClosed(event);
    if (IsWindow(m_nativeWindow))
        releaseWindowSurface();
    DestroyWindow(m_nativeWindow);
    m_closed = 1;
}

void vokDialog::onCancelKey()
{
    // Escape never drops typed work: the screen's Cancel and its close box are there for that.
    if (holdsUnsavedWork())
        return;
    if (canPress(m_cancelButton))
        m_cancelButton->pressByKey();
    else
        close();
}

void vokDialog::releaseWindowSurface()
{
    WindowBuffers::release(m_nativeWindow, m_windowSurface);
}

void vokDialog::paint()
{
    WindowBuffers::paint(*this, { m_windowSurface, m_firstBuffer, m_secondBuffer, m_bufferWidth, m_bufferHeight });
}
