#pragma once

// The abstract top-level window: it owns the content pane, and it forwards the calls that the
// shared window procedure makes on it to the component under the pointer, the captured one or the
// focused one.

#include "framework/vokActionHandler.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "framework/vokVector.h"
#include "platform/User.h"

#include <memory>

class vokMenuBar;
class vokTablePanel;

// Every window's caret is 1 pixel wide and this high.
int getCaretHeight();

// What Ctrl+Shift+F12 opens over any window (the database export dialog). The layer that holds
// the dialog installs it at start-up; until then the keys do nothing.
using WindowCommand = void (*)(vokWindow& window);
void setDatabaseExportCommand(WindowCommand command);

class vokWindow : public vokComponent, public vokActionHandler {
public:
    vokWindow();
    ~vokWindow() override;

    void getCursorPos(int& x, int& y) override;
    void clientToScreen(vokPoint& point) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void insertKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void escapeKeyPressed(KeyEvent& event) override;
    void f1KeyPressed(KeyEvent& event) override;
    void f2KeyPressed(KeyEvent& event) override;
    void f3KeyPressed(KeyEvent& event) override;
    void f4KeyPressed(KeyEvent& event) override;
    void f5KeyPressed(KeyEvent& event) override;
    void f6KeyPressed(KeyEvent& event) override;
    void f7KeyPressed(KeyEvent& event) override;
    void f8KeyPressed(KeyEvent& event) override;
    void f9KeyPressed(KeyEvent& event) override;
    void f10KeyPressed(KeyEvent& event) override;
    void f11KeyPressed(KeyEvent& event) override;
    void f12KeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void sizeChanged() override;

    // What Enter and Escape do (see setDefaultButton below): press the default or the cancel
    // button; a dialog with no cancel button to press closes as its close box does. A screen
    // whose key does more than a button overrides them.
    virtual void onEnterKey();
    virtual void onCancelKey();
    // Typed work that a screen keeps until it is saved (a document's lines, an edited record):
    // whether the window holds some just now, and its save, which answers false when the work
    // was not saved (its reason shown). A dialog's close box asks before it drops such work, and
    // its Escape leaves it; here it is held only while a window that keeps its changes is
    // changed, and the save presses the default button.
    virtual bool holdsUnsavedWork();
    virtual bool saveUnsavedWork();
    // A window whose every change is work kept until its default button saves it (a record's
    // small editor, a settings form) holds unsaved work while it is changed.
    void setKeepsChanges(int flag) { m_keepsChanges = flag; }
    virtual vokWindow* getHostWindow() = 0;
    // Always 1: closing cannot fail, so callers may ignore the answer.
    virtual int closeWindow() = 0;
    [[nodiscard]] virtual int setMenuBar(vokMenuBar* bar);
    virtual void acceleratorPressed(int character, int shift, int ctrl);

    // The one procedure of the window classes "VOKDialog" and "VOKFrame".
    static plat::LRESULT windowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    vokTablePanel* getContentPane() const { return m_contentPane.get(); }
    plat::HWND getHandle() const { return m_nativeWindow; }
    void setInstanceHandle(plat::HINSTANCE instance) { m_instance = instance; }
    void setTitle(const vokString& text) { m_title = text; }
    vokString getTitle() const { return m_title; }
    void setIconPath(const vokString& path) { m_iconPath = path; }
    vokString getIconPath() const { return m_iconPath; }
    void setCentered(int flag) { m_centered = flag; }
    void setMaximized();
    int getMaximized() const { return m_maximized; }
    int getFullWidth() const { return m_fullWidth; }
    int getFullHeight() const { return m_fullHeight; }
    int getCentered() const { return m_centered; }
    int getCenterHorizontally() const { return m_centerHorizontally; }
    int getCenterVertically() const { return m_centerVertically; }
    vokMenuBar* getMenuBar() const { return m_menuBar; }
    int getHasMenu() const { return m_hasMenu; }
    // The window's default and cancel buttons, which a screen names once. Unless the focused
    // component keeps the key (an open list, a text area's new line, an editable grid cell), Enter
    // runs onEnterKey while the default button shows and is enabled, and Escape runs onCancelKey
    // while the cancel button does and, in a dialog, always; else the key goes to the focused
    // component.
    void setDefaultButton(vokComponent& button) { m_defaultButton = &button; }
    void setCancelButton(vokComponent& button) { m_cancelButton = &button; }
    // Switches that give each key to onEnterKey or onCancelKey outright: a window that sets either
    // passes a key whose switch is off to the focused component, whatever buttons it names.
    void setEnterKeySwitch(int flag) { m_enterFlag = flag; }
    void setEscapeKeySwitch(int flag) { m_escapeFlag = flag; }
    void setChanged(int flag) { m_changed = flag; }
    int getChanged() const { return m_changed; }
    void showCaretAt(int x, int y);
    void hideCaret();
    void getClientRect(vokRect& rect);
    int getClientWidth();
    int getClientHeight();
    void setPopup(vokComponent* component, const vokRect& rect);
    void closePopup();
    bool rectOverlapsPopup(vokComponent* component) const;
    void changeFocus(vokComponent* component);
    // WM_GETMINMAXINFO: the smallest outer size at which the content pane's layout holds.
    void fillMinimumTrackSize(plat::MINMAXINFO& info);

    vokComponent* getCaptureComponent() const { return m_captureComponent; }
    vokComponent* getHoverComponent() const { return m_hoverComponent; }

protected:
    // The focused component when it lies in this window and is enabled and showing.
    vokComponent* focusedTarget();
    // changeFocus with the key that moved the focus in the events (VK_TAB for Tab; 0 otherwise).
    void moveFocus(vokComponent* component, int key);
    // The first enabled, showing component under the point that is neither a table panel nor a
    // card panel.
    vokComponent* pressCandidate(vokVector<vokComponent>& showing, int x, int y);
    // Whether the button lies in this window, shows and is enabled, so that a key may press it.
    bool canPress(vokComponent* button);

    // Whether Escape closes the window when it has no cancel button to press: a dialog's does.
    int m_escapeCloses { 0 };
    int m_enterFlag { 0 };
    int m_escapeFlag { 0 };
    vokComponent* m_defaultButton { nullptr }; // not owned
    vokComponent* m_cancelButton { nullptr }; // not owned
    int m_caretShown { 0 };
    vokRect m_popupRect;
    vokComponent* m_popupComponent { nullptr }; // not owned
    vokComponent* m_hoverComponent { nullptr }; // not owned
    vokComponent* m_captureComponent { nullptr }; // not owned
    plat::HINSTANCE m_instance { plat::GetModuleHandleW(nullptr) };
    plat::HWND m_nativeWindow { nullptr };
    int m_changed { 0 };
    int m_keepsChanges { 0 };
    std::unique_ptr<vokTablePanel> m_contentPane;
    int m_maximized { 0 };
    int m_fullWidth { 0 };
    int m_fullHeight { 0 };
    int m_centered { 1 };
    int m_centerHorizontally { 0 };
    int m_centerVertically { 0 };
    vokMenuBar* m_menuBar { nullptr }; // not owned
    int m_hasMenu { 0 };
    vokString m_title;
    vokString m_iconPath;
    vokRect m_clientRect;
};
