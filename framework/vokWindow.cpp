#include "framework/vokWindow.h"

#include "framework/Clipboard.h"
#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokMenuBar.h"
#include "framework/vokPoint.h"
#include "framework/vokTablePanel.h"

#include <optional>
#include <utility>

using namespace plat;

namespace {

WindowCommand s_databaseExportCommand = nullptr;

constexpr int kCaretHeight = 14;
constexpr LRESULT kDialogCodeAllKeys = 0x87;
// Ctrl+V and Ctrl+X as typed characters.
constexpr int kPasteCharacter = 22;
constexpr int kCutCharacter = 24;

bool keyDown(int key)
{
    return GetKeyState(key) < 0;
}

int handleValue(HWND window)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(window));
}

void setModifiers(Event& event)
{
    event.ctrl = keyDown(VK_CONTROL) ? 1 : 0;
    event.shift = keyDown(VK_SHIFT) ? 1 : 0;
}

MouseEvent mouseEvent(vokWindow& window, HWND handle, LPARAM lParam)
{
    MouseEvent event;
    event.sourceId = window.getId();
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    POINT point { event.x, event.y };
    ClientToScreen(handle, &point);
    event.screenX = point.x;
    event.screenY = point.y;
    event.window = handle;
    setModifiers(event);
    return event;
}

KeyEvent keyEvent(WPARAM wParam)
{
    KeyEvent event;
    event.key = static_cast<int>(wParam);
    setModifiers(event);
    return event;
}

FocusEvent focusEvent(vokWindow& window, HWND handle)
{
    FocusEvent event;
    event.sourceId = window.getId();
    event.window = handle;
    return event;
}

// Calls one key operation of the window; answers whether the key has an entry in the table.
bool dispatchKey(vokWindow& window, WPARAM key, KeyEvent& event)
{
    switch (key) {
    case VK_TAB:
        window.tabKeyPressed(event);
        return true;
    case VK_UP:
        window.upKeyPressed(event);
        return true;
    case VK_DOWN:
        window.downKeyPressed(event);
        return true;
    case VK_PRIOR:
        window.pageUpKeyPressed(event);
        return true;
    case VK_NEXT:
        window.pageDownKeyPressed(event);
        return true;
    case VK_LEFT:
        window.leftKeyPressed(event);
        return true;
    case VK_RIGHT:
        window.rightKeyPressed(event);
        return true;
    case VK_HOME:
        window.homeKeyPressed(event);
        return true;
    case VK_END:
        window.endKeyPressed(event);
        return true;
    case VK_INSERT:
        window.insertKeyPressed(event);
        return true;
    case VK_DELETE:
        window.deleteKeyPressed(event);
        return true;
    case VK_BACK:
        window.backspaceKeyPressed(event);
        return true;
    case VK_RETURN:
        window.enterKeyPressed(event);
        return true;
    case VK_ESCAPE:
        window.escapeKeyPressed(event);
        return true;
    case VK_F12:
        if (event.ctrl && event.shift) {
            if (s_databaseExportCommand)
                s_databaseExportCommand(window);
        } else {
            window.f12KeyPressed(event);
        }
        return true;
    case VK_F1:
        window.f1KeyPressed(event);
        return true;
    case VK_F2:
        window.f2KeyPressed(event);
        return true;
    case VK_F3:
        window.f3KeyPressed(event);
        return true;
    case VK_F4:
        window.f4KeyPressed(event);
        return true;
    case VK_F5:
        window.f5KeyPressed(event);
        return true;
    case VK_F6:
        window.f6KeyPressed(event);
        return true;
    case VK_F7:
        window.f7KeyPressed(event);
        return true;
    case VK_F8:
        window.f8KeyPressed(event);
        return true;
    case VK_F9:
        window.f9KeyPressed(event);
        return true;
    case VK_F10:
        window.f10KeyPressed(event);
        return true;
    case VK_F11:
        window.f11KeyPressed(event);
        return true;
    default:
        return false;
    }
}

// The messages that every window of the classes answers alike, whether or not a framework window
// is behind it; none for any other message.
std::optional<LRESULT> commonMessage(vokWindow* window, HWND handle, UINT message)
{
    switch (message) {
    case WM_CREATE:
    case WM_ERASEBKGND:
    case WM_SHOWWINDOW:
        return 0;
    case WM_DESTROY:
        if (window)
            window->windowDestroyed();
        else
            PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        if (window)
            window->paint();
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_CLOSE:
        if (window)
            window->close();
        else
            DestroyWindow(handle);
        return 0;
    case WM_GETDLGCODE:
        return kDialogCodeAllKeys;
    default:
        return std::nullopt;
    }
}

// The framework window's size, focus, key and command messages, with their answer in result (which
// the caller sets to 0); false for any other message.
bool windowMessage(vokWindow& window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_GETMINMAXINFO:
        window.fillMinimumTrackSize(*reinterpret_cast<MINMAXINFO*>(lParam));
        return true;
    case WM_SIZE:
        window.sizeChanged();
        window.paint();
        result = DefWindowProcW(handle, message, wParam, lParam);
        return true;
    case WM_SETFOCUS: {
        FocusEvent event = focusEvent(window, handle);
        event.clickCount = handleValue(handle);
        event.wheelDelta = static_cast<int>(wParam);
        CreateCaret(handle, nullptr, 1, kCaretHeight);
        window.focusGained(event);
        return true;
    }
    case WM_KILLFOCUS: {
        FocusEvent event = focusEvent(window, handle);
        event.clickCount = static_cast<int>(wParam);
        event.wheelDelta = handleValue(handle);
        DestroyCaret();
        window.focusLost(event);
        return true;
    }
    case WM_KEYDOWN: {
        KeyEvent event = keyEvent(wParam);
        if (!dispatchKey(window, wParam, event))
            result = DefWindowProcW(handle, message, wParam, lParam);
        return true;
    }
    case WM_CHAR: {
        KeyEvent event = keyEvent(wParam);
        window.charTyped(event);
        return true;
    }
    case WM_COMMAND: {
        ActionEvent event;
        event.sourceId = LOWORD(wParam);
        event.window = handle;
        setModifiers(event);
        window.actionPerformed(event);
        return true;
    }
    case WM_TIMER:
        return true;
    default:
        return false;
    }
}

// The framework window's mouse messages, as windowMessage answers them.
bool mouseMessage(vokWindow& window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_MOUSEMOVE: {
        MouseEvent event = mouseEvent(window, handle, lParam);
        event.leftButton = keyDown(VK_LBUTTON) ? 1 : 0;
        event.rightButton = keyDown(VK_RBUTTON) ? 1 : 0;
        window.mouseMoved(event);
        return true;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(handle);
        MouseEvent event = mouseEvent(window, handle, lParam);
        event.clickCount = 1;
        window.mousePressed(event);
        // A press that ran a modal window (a dialog it opened) may have seen its button come up
        // there: a capture taken now would hold on to no press and take the next click anywhere,
        // the menu bar's included.
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            SetCapture(handle);
        return true;
    }
    case WM_LBUTTONUP: {
        MouseEvent event = mouseEvent(window, handle, lParam);
        ReleaseCapture();
        window.mouseReleased(event);
        ReleaseCapture();
        return true;
    }
    case WM_LBUTTONDBLCLK: {
        MouseEvent event = mouseEvent(window, handle, lParam);
        event.clickCount = 2;
        window.mouseDoubleClicked(event);
        return true;
    }
    case WM_RBUTTONDOWN: {
        MouseEvent event = mouseEvent(window, handle, lParam);
        event.clickCount = 1;
        window.rightMousePressed(event);
        return true;
    }
    case WM_MOUSEWHEEL: {
        POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        ScreenToClient(handle, &point);
        MouseEvent event = mouseEvent(window, handle, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        event.wheelDelta = GET_WHEEL_DELTA_WPARAM(wParam);
        window.mouseWheel(event);
        result = 1;
        return true;
    }
    default:
        return false;
    }
}

}

void setDatabaseExportCommand(WindowCommand command)
{
    s_databaseExportCommand = command;
}

int getCaretHeight()
{
    return kCaretHeight;
}

vokWindow::vokWindow()
    : m_contentPane(std::make_unique<vokTablePanel>())
{
    m_type = kTypeWindow;
    m_width = 400;
    m_height = 300;
}

vokWindow::~vokWindow() = default;

LRESULT vokWindow::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    vokWindow* window = handle ? reinterpret_cast<vokWindow*>(GetWindowLongW(handle, GWL_USERDATA)) : nullptr;
    if (std::optional<LRESULT> answer = commonMessage(window, handle, message))
        return *answer;
    LRESULT result = 0;
    if (window
        && (windowMessage(*window, handle, message, wParam, lParam, result)
            || mouseMessage(*window, handle, message, wParam, lParam, result)))
        return result;
    return DefWindowProcW(handle, message, wParam, lParam);
}

void vokWindow::getCursorPos(int& x, int& y)
{
    x = 0;
    y = 0;
    if (!m_nativeWindow)
        return;
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(m_nativeWindow, &point);
    x = point.x;
    y = point.y;
}

void vokWindow::clientToScreen(vokPoint& point)
{
    if (!m_nativeWindow)
        return;
    POINT native { point.x, point.y };
    ClientToScreen(m_nativeWindow, &native);
    point.x = native.x;
    point.y = native.y;
}

vokComponent* vokWindow::focusedTarget()
{
    int id = theApplication.getFocusedComponentId();
    if (id < 0)
        return nullptr;
    vokComponent* component = m_contentPane->findComponentById(id);
    return component && component->isEnabled() && component->isShowing() ? component : nullptr;
}

vokComponent* vokWindow::pressCandidate(vokVector<vokComponent>& showing, int x, int y)
{
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (component->isEnabled() && component->isShowing() && component->getType() != kTypeTablePanel
            && component->getType() != kTypeCardPanel && component->contains(x, y))
            return component;
    }
    return nullptr;
}

void vokWindow::mousePressed(MouseEvent& event)
{
    if (m_popupComponent && m_popupRect.contains(event.x, event.y)) {
        m_captureComponent = m_popupComponent;
        m_captureComponent->mousePressed(event);
        return;
    }
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    if (vokComponent* candidate = pressCandidate(showing, event.x, event.y)) {
        m_captureComponent = candidate;
        candidate->mousePressed(event);
    }
}

void vokWindow::mouseDoubleClicked(MouseEvent& event)
{
    if (m_popupComponent && m_popupRect.contains(event.x, event.y)) {
        m_popupComponent->mousePressed(event);
        return;
    }
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    if (vokComponent* candidate = pressCandidate(showing, event.x, event.y))
        candidate->mouseDoubleClicked(event);
}

void vokWindow::rightMousePressed(MouseEvent& event)
{
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (component->isShowing() && component->getType() != kTypeTablePanel
            && component->getType() != kTypeCardPanel && component->contains(event.x, event.y)) {
            component->rightMousePressed(event);
            return;
        }
    }
}

void vokWindow::mouseReleased(MouseEvent& event)
{
    if (vokComponent* captured = m_captureComponent) {
        m_captureComponent = nullptr;
        captured->mouseReleased(event);
        return;
    }
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (component->isEnabled() && component->isShowing() && component->contains(event.x, event.y)) {
            component->mouseReleased(event);
            return;
        }
    }
}

void vokWindow::mouseMoved(MouseEvent& event)
{
    if (m_popupComponent && m_popupRect.contains(event.x, event.y)) {
        m_popupComponent->mouseMoved(event);
        m_popupComponent->paint();
        m_hoverComponent = m_popupComponent;
        return;
    }
    if (m_captureComponent) {
        if (keyDown(VK_LBUTTON)) {
            m_captureComponent->mouseMoved(event);
            return;
        }
        m_captureComponent = nullptr;
    }
    vokComponent* target = m_contentPane->getComponentAt(event.x, event.y);
    if (target) {
        if (m_popupComponent && rectOverlapsPopup(target))
            return;
        target->mouseMoved(event);
        if (m_hoverComponent)
            m_hoverComponent->mouseMoved(event);
        m_hoverComponent = target;
        return;
    }
    if (m_hoverComponent)
        m_hoverComponent->mouseMoved(event);
    m_hoverComponent = nullptr;
}

void vokWindow::mouseWheel(MouseEvent& event)
{
    // An open pop-up (a dropped-down list) takes the wheel over it, as it takes presses.
    if (m_popupComponent && m_popupRect.contains(event.x, event.y)) {
        m_popupComponent->mouseWheel(event);
        return;
    }
    if (vokComponent* target = m_contentPane->getComponentAt(event.x, event.y))
        target->mouseWheel(event);
}

bool vokWindow::rectOverlapsPopup(vokComponent* component) const
{
    if (!component || component->getWidth() == 0 || component->getHeight() == 0 || m_popupRect.width == 0
        || m_popupRect.height == 0)
        return false;
    int left = component->getX();
    int top = component->getY();
    int right = left + component->getWidth() - 1;
    int bottom = top + component->getHeight() - 1;
    return m_popupRect.contains(left, top) || m_popupRect.contains(right, top) || m_popupRect.contains(left, bottom)
        || m_popupRect.contains(right, bottom);
}

void vokWindow::charTyped(KeyEvent& event)
{
    vokComponent* target = focusedTarget();
    if (!target)
        return;
    bool controlCharacter = event.ctrl && event.key >= 1 && event.key <= 26;
    bool printable = isPrintableChar(event.key);
    if (!printable && !(controlCharacter && target->takesControlCharacters()))
        return;
    target->charTyped(event);
    // What is typed, pasted or cut changes an entry, in a widget that marks its changes itself or
    // not (a grid's cell).
    if (printable || event.key == kPasteCharacter || event.key == kCutCharacter)
        m_changed = 1;
}

#define VOK_FORWARD_KEY(operation)                  \
    void vokWindow::operation(KeyEvent& event)      \
    {                                               \
        if (vokComponent* target = focusedTarget()) \
            target->operation(event);               \
    }

VOK_FORWARD_KEY(upKeyPressed)
VOK_FORWARD_KEY(downKeyPressed)
VOK_FORWARD_KEY(pageUpKeyPressed)
VOK_FORWARD_KEY(pageDownKeyPressed)
VOK_FORWARD_KEY(leftKeyPressed)
VOK_FORWARD_KEY(rightKeyPressed)
VOK_FORWARD_KEY(homeKeyPressed)
VOK_FORWARD_KEY(endKeyPressed)
VOK_FORWARD_KEY(insertKeyPressed)
VOK_FORWARD_KEY(deleteKeyPressed)
VOK_FORWARD_KEY(backspaceKeyPressed)
VOK_FORWARD_KEY(f1KeyPressed)
VOK_FORWARD_KEY(f2KeyPressed)
VOK_FORWARD_KEY(f3KeyPressed)
VOK_FORWARD_KEY(f4KeyPressed)
VOK_FORWARD_KEY(f5KeyPressed)
VOK_FORWARD_KEY(f6KeyPressed)
VOK_FORWARD_KEY(f7KeyPressed)
VOK_FORWARD_KEY(f8KeyPressed)
VOK_FORWARD_KEY(f9KeyPressed)
VOK_FORWARD_KEY(f10KeyPressed)
VOK_FORWARD_KEY(f11KeyPressed)
VOK_FORWARD_KEY(f12KeyPressed)

#undef VOK_FORWARD_KEY

void vokWindow::enterKeyPressed(KeyEvent& event)
{
    vokComponent* target = focusedTarget();
    bool dialogKey = !(target && target->takesDialogKey(VK_RETURN));
    bool switched = m_enterFlag || m_escapeFlag;
    if (dialogKey && (switched ? m_enterFlag != 0 : canPress(m_defaultButton))) {
        onEnterKey();
        return;
    }
    if (target)
        target->enterKeyPressed(event);
}

void vokWindow::escapeKeyPressed(KeyEvent& event)
{
    vokComponent* target = focusedTarget();
    bool dialogKey = !(target && target->takesDialogKey(VK_ESCAPE));
    bool switched = m_enterFlag || m_escapeFlag;
    if (dialogKey && (switched ? m_escapeFlag != 0 : m_escapeCloses || canPress(m_cancelButton))) {
        onCancelKey();
        return;
    }
    if (target)
        target->escapeKeyPressed(event);
}

bool vokWindow::holdsUnsavedWork()
{
    return m_keepsChanges && m_changed;
}

bool vokWindow::saveUnsavedWork()
{
    if (!canPress(m_defaultButton))
        return false;
    m_defaultButton->pressByKey();
    return !holdsUnsavedWork();
}

bool vokWindow::canPress(vokComponent* button)
{
    return button && button->getWindow() == this && button->isEnabled() && button->isShowing();
}

int vokWindow::tabKeyPressed(KeyEvent& event)
{
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    int focusedId = theApplication.getFocusedComponentId();
    int current = -1;
    if (focusedId >= 0) {
        for (int i = 0; i < showing.size(); ++i) {
            if (showing.get(i)->getId() == focusedId) {
                if (showing.get(i)->tabKeyPressed(event) != 0)
                    return 1;
                current = i;
                break;
            }
        }
    }
    int count = showing.size();
    if (count < 2)
        return 1;
    bool backward = event.shift != 0;
    int index = backward ? (current - 1 < 0 ? count - 1 : current - 1) : (current + 1 >= count ? 0 : current + 1);
    for (int visited = 0; visited < count; ++visited) {
        vokComponent* component = showing.get(index);
        if (component->getId() == focusedId
            || (component->getFocusable() && component->isEnabled() && component->isShowing())) {
            moveFocus(component, VK_TAB);
            return 1;
        }
        index = backward ? (index == 0 ? count - 1 : index - 1) : (index + 1 == count ? 0 : index + 1);
    }
    return 1;
}

void vokWindow::focusGained(FocusEvent& event)
{
    if (vokComponent* focused = focusedTarget()) {
        focused->focusGained(event);
        return;
    }
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (component->getFocusable() && component->isEnabled()) {
            theApplication.setFocusedComponentId(component->getId());
            FocusEvent gained;
            gained.sourceId = component->getId();
            component->focusGained(gained);
            return;
        }
    }
}

void vokWindow::focusLost(FocusEvent& event)
{
    if (vokComponent* target = focusedTarget())
        target->focusLost(event);
}

void vokWindow::sizeChanged()
{
    vokVector<vokComponent> showing;
    m_contentPane->getShowingComponents(showing);
    for (int i = 0; i < showing.size(); ++i) {
        vokComponent* component = showing.get(i);
        if (component->isEnabled() && component->isShowing())
            component->sizeChanged();
    }
}

// The window is never made smaller than its content pane's layout holds (its frame added), nor
// asked to be larger than the screen.
void vokWindow::fillMinimumTrackSize(MINMAXINFO& info)
{
    int width = 0;
    int height = 0;
    m_contentPane->getMinimumSize(width, height);
    RECT outer;
    RECT client;
    if (!GetWindowRect(m_nativeWindow, &outer) || !GetClientRect(m_nativeWindow, &client))
        return;
    width += (outer.right - outer.left) - (client.right - client.left);
    height += (outer.bottom - outer.top) - (client.bottom - client.top);
    info.ptMinTrackSize.x = std::min(width, GetSystemMetrics(SM_CXSCREEN));
    info.ptMinTrackSize.y = std::min(height, GetSystemMetrics(SM_CYSCREEN));
}

void vokWindow::changeFocus(vokComponent* component)
{
    moveFocus(component, 0);
}

void vokWindow::moveFocus(vokComponent* component, int key)
{
    if (!component)
        return;
    FocusEvent event;
    event.sourceId = component->getId();
    event.key = key;
    int focusedId = theApplication.getFocusedComponentId();
    if (focusedId == component->getId())
        return;
    vokComponent* old = focusedId >= 0 ? m_contentPane->findComponentById(focusedId) : nullptr;
    theApplication.setFocusedComponentId(component->getId());
    if (old)
        old->focusLost(event);
    component->focusGained(event);
}

void vokWindow::onEnterKey()
{
    if (canPress(m_defaultButton))
        m_defaultButton->pressByKey();
}

void vokWindow::onCancelKey()
{
    if (canPress(m_cancelButton))
        m_cancelButton->pressByKey();
}

int vokWindow::setMenuBar(vokMenuBar* bar)
{
    vokWindow* host = getHostWindow();
    if (!host)
        return 0;
    BOOL result = SetMenu(host->getHandle(), bar ? bar->getHandle() : nullptr);
    m_menuBar = bar;
    m_hasMenu = 1;
    return result;
}

void vokWindow::acceleratorPressed(int, int, int)
{
}

void vokWindow::setMaximized()
{
    m_maximized = 1;
    m_fullWidth = 0;
    m_fullHeight = 0;
}

void vokWindow::showCaretAt(int x, int y)
{
    if (!m_caretShown) {
        if (!ShowCaret(m_nativeWindow))
            return;
        m_caretShown = 1;
    }
    SetCaretPos(x, y);
}

void vokWindow::hideCaret()
{
    if (m_caretShown && HideCaret(m_nativeWindow))
        m_caretShown = 0;
}

void vokWindow::getClientRect(vokRect& rect)
{
    RECT client;
    if (!m_nativeWindow || !GetClientRect(m_nativeWindow, &client))
        return;
    rect = vokRect(0, 0, client.right - client.left, client.bottom - client.top);
}

int vokWindow::getClientWidth()
{
    vokRect rect;
    getClientRect(rect);
    return rect.width;
}

int vokWindow::getClientHeight()
{
    vokRect rect;
    getClientRect(rect);
    return rect.height;
}

void vokWindow::setPopup(vokComponent* component, const vokRect& rect)
{
    m_popupComponent = component;
    m_popupRect = rect;
}

void vokWindow::closePopup()
{
    m_popupRect = vokRect(0, 0, 0, 0);
}
