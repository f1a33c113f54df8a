#pragma once

// The base of every visual element. Its coordinates are client coordinates of the window that
// finally holds it, not relative to its parent. The window procedure drives its virtual
// operations; the defaults do nothing.

#include "framework/ComponentTypes.h"
#include "framework/Event.h"
#include "framework/vokColor.h"
#include "framework/vokMutex.h"
#include "framework/vokString.h"

class vokActionHandler;
class vokDataChangeHandler;
class vokGraphics;
class vokListHandler;
class vokMouseHandler;
class vokPoint;
class vokSelectionHandler;
class vokWindow;

class vokComponent : public vokObject {
public:
    vokComponent();
    vokComponent(const vokComponent&) = delete;
    vokComponent& operator=(const vokComponent&) = delete;
    ~vokComponent() override;

    virtual bool isContainer();
    virtual vokGraphics* getGraphics(vokComponent* component);
    virtual void repaintComponent(vokComponent* component);
    virtual vokWindow* getWindow();
    virtual void getCursorPos(int& x, int& y);
    virtual void clientToScreen(vokPoint& point);
    virtual bool contains(int x, int y);

    virtual void mousePressed(MouseEvent& event);
    virtual void mouseReleased(MouseEvent& event);
    virtual void mouseDoubleClicked(MouseEvent& event);
    virtual void rightMousePressed(MouseEvent& event);
    virtual void mouseMoved(MouseEvent& event);
    virtual void mouseWheel(MouseEvent& event);
    virtual void charTyped(KeyEvent& event);
    virtual void upKeyPressed(KeyEvent& event);
    virtual void downKeyPressed(KeyEvent& event);
    virtual void pageUpKeyPressed(KeyEvent& event);
    virtual void pageDownKeyPressed(KeyEvent& event);
    virtual void leftKeyPressed(KeyEvent& event);
    virtual void rightKeyPressed(KeyEvent& event);
    virtual void homeKeyPressed(KeyEvent& event);
    virtual void endKeyPressed(KeyEvent& event);
    virtual void insertKeyPressed(KeyEvent& event);
    virtual void deleteKeyPressed(KeyEvent& event);
    virtual void backspaceKeyPressed(KeyEvent& event);
    virtual void enterKeyPressed(KeyEvent& event);
    virtual int tabKeyPressed(KeyEvent& event);
    virtual void escapeKeyPressed(KeyEvent& event);
    // Whether the focused component uses Enter or Escape itself just now (a text area's new
    // line, an open drop-down list), before a window's own Enter and Escape actions; 0 here.
    virtual int takesDialogKey(int virtualKey);
    // What Enter or Escape does to the window's default or cancel button (a button sends its
    // action); nothing here.
    virtual void pressByKey();
    // Whether Ctrl+letter control characters (Ctrl+A, Ctrl+C, Ctrl+V) reach the component's
    // charTyped: the text editors; 0 here.
    virtual int takesControlCharacters();
    virtual void f1KeyPressed(KeyEvent& event);
    virtual void f2KeyPressed(KeyEvent& event);
    virtual void f3KeyPressed(KeyEvent& event);
    virtual void f4KeyPressed(KeyEvent& event);
    virtual void f5KeyPressed(KeyEvent& event);
    virtual void f6KeyPressed(KeyEvent& event);
    virtual void f7KeyPressed(KeyEvent& event);
    virtual void f8KeyPressed(KeyEvent& event);
    virtual void f9KeyPressed(KeyEvent& event);
    virtual void f10KeyPressed(KeyEvent& event);
    virtual void f11KeyPressed(KeyEvent& event);
    virtual void f12KeyPressed(KeyEvent& event);
    virtual void focusGained(FocusEvent& event);
    virtual void focusLost(FocusEvent& event);
    virtual void buildUI(WindowEvent& event);
    virtual void windowOpened(WindowEvent& event);
    virtual bool canClose(WindowEvent& event);
    virtual void windowClosed(WindowEvent& event);
    virtual void sizeChanged();
    virtual void paint();
    virtual void windowDestroyed();
    virtual void close();
    virtual vokColor getBackgroundColor();
    virtual vokColor getForegroundColor();

    int getId() const { return m_id; }
    int getType() const { return m_type; }
    vokComponent* getParent() const { return m_parent; }
    void setParent(vokComponent* parent) { m_parent = parent; }
    int getParentId() const { return m_parentId; }
    void setParentId(int id) { m_parentId = id; }
    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setLocation(int x, int y);
    void setSize(int width, int height);
    void setVisible(int flag);
    int isVisible() const { return m_visible; }
    void setEnabled(int flag);
    int isEnabled() const { return m_enabled; }
    bool isShowing() const { return m_visible && m_shownByParent; }
    int getShownByParent() const { return m_shownByParent; }
    void setShownByParent(int flag) { m_shownByParent = flag; }
    // Shows or hides the component with its parent; panels pass it on to their children.
    virtual void setShown(int flag) { setShownByParent(flag); }
    // An open drop-down list, which its panel paints again over the neighbours it covers.
    virtual int isListOpen() const { return 0; }
    void setPaintEnabled(int flag);
    int isPaintEnabled() const { return m_painting; }
    void setFocusable(int flag);
    int getFocusable() const;
    bool hasFocus() const;
    void requestFocus();
    void setFont(const vokString& face, int size, int bold, int italic);
    const vokString& getFontFace() const { return m_fontFace; }
    int getFontSize() const { return m_fontSize; }
    int isBold() const { return m_bold; }
    int isItalic() const { return m_italic; }
    void setAlignment(int code);
    int getAlignment() const { return m_alignment; }
    void setUseParentColors(int flag);
    int getUseParentColors() const { return m_useParentColors; }
    void setBorder(int flag);
    void setBorders(int flag);
    int getBorder() const { return m_border; }

    // The cell of a table panel that holds the component.
    void setCell(int column, int row, int columnSpan, int rowSpan);
    int getCellColumn() const { return m_cellColumn; }
    int getCellRow() const { return m_cellRow; }
    int getColumnSpan() const { return m_columnSpan; }
    int getRowSpan() const { return m_rowSpan; }

    void setListHandler(vokListHandler* handler) { m_listHandler = handler; }
    void setActionHandler(vokActionHandler* handler) { m_actionHandler = handler; }
    void setDataChangeHandler(vokDataChangeHandler* handler) { m_dataChangeHandler = handler; }
    void setSelectionHandler(vokSelectionHandler* handler) { m_selectionHandler = handler; }
    void setMouseHandler(vokMouseHandler* handler) { m_mouseHandler = handler; }
    vokListHandler* getListHandler() const { return m_listHandler; }
    vokActionHandler* getActionHandler() const { return m_actionHandler; }
    void fireActionEvent(ActionEvent& event);
    void fireDataChangeEvent(ChangeEvent& event);
    void fireSelectionEvent(SelectionEvent& event);
    void fireMouseEvent(MouseEvent& event);

    void showInfo(const vokString& text, const vokString& caption, int unused);
    void showWarning(const vokString& text, const vokString& caption, int unused);
    void showError(const vokString& text, const vokString& caption, int unused);
    [[nodiscard]] int askQuestion(const vokString& text, const vokString& caption, int kind);

protected:
    int m_visible { 1 };
    int m_enabled { 1 };
    int m_focusable { 1 };
    vokMutex m_mutex;
    int m_painting { 1 };
    int m_border { 0 };
    vokString m_fontFace;
    int m_fontSize { 0 };
    int m_bold { 0 };
    int m_italic { 0 };
    int m_type { kTypeComponent };
    int m_useParentColors { 0 };
    int m_alignment { 0 };
    vokListHandler* m_listHandler { nullptr }; // not owned
    vokActionHandler* m_actionHandler { nullptr }; // not owned
    vokDataChangeHandler* m_dataChangeHandler { nullptr }; // not owned
    vokSelectionHandler* m_selectionHandler { nullptr }; // not owned
    vokMouseHandler* m_mouseHandler { nullptr }; // not owned
    vokComponent* m_parent { nullptr }; // not owned
    vokWindow* m_window { nullptr }; // not owned
    int m_shownByParent { 1 };
    int m_cellColumn { 0 };
    int m_cellRow { 0 };
    int m_columnSpan { 1 };
    int m_rowSpan { 1 };
    int m_x { 0 };
    int m_y { 0 };
    int m_width { 100 };
    int m_height { 20 };
    int m_id { 0 };
    int m_parentId { -1 };
};
