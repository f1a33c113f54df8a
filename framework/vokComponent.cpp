#include "framework/vokComponent.h"

#include "framework/MessageBoxes.h"
#include "framework/vokActionHandler.h"
#include "framework/vokApplication.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokMouseHandler.h"
#include "framework/vokSelectionHandler.h"
#include "framework/vokWindow.h"

vokComponent::vokComponent()
    : m_fontFace(getApplicationFontName())
    , m_fontSize(getApplicationFontSize())
    , m_id(theApplication.nextComponentId())
{
    m_mutex.create(u"ComponentEventQueue");
}

vokComponent::~vokComponent() = default;

bool vokComponent::isContainer()
{
    return false;
}

vokGraphics* vokComponent::getGraphics(vokComponent* component)
{
    return m_parent ? m_parent->getGraphics(component) : nullptr;
}

void vokComponent::repaintComponent(vokComponent* component)
{
    if (m_parent)
        m_parent->repaintComponent(component);
}

vokWindow* vokComponent::getWindow()
{
    if (!m_parent)
        return nullptr;
    if (!m_window)
        m_window = m_parent->getWindow();
    return m_window;
}

void vokComponent::getCursorPos(int& x, int& y)
{
    x = 0;
    y = 0;
    if (vokWindow* window = getWindow())
        window->getCursorPos(x, y);
}

void vokComponent::clientToScreen(vokPoint&)
{
}

bool vokComponent::contains(int x, int y)
{
    return m_x <= x && x <= m_x + m_width && m_y <= y && y <= m_y + m_height;
}

void vokComponent::mousePressed(MouseEvent&) { }
void vokComponent::mouseReleased(MouseEvent&) { }
void vokComponent::mouseDoubleClicked(MouseEvent&) { }
void vokComponent::rightMousePressed(MouseEvent&) { }
void vokComponent::mouseMoved(MouseEvent&) { }
void vokComponent::mouseWheel(MouseEvent&) { }
void vokComponent::charTyped(KeyEvent&) { }
void vokComponent::upKeyPressed(KeyEvent&) { }
void vokComponent::downKeyPressed(KeyEvent&) { }
void vokComponent::pageUpKeyPressed(KeyEvent&) { }
void vokComponent::pageDownKeyPressed(KeyEvent&) { }
void vokComponent::leftKeyPressed(KeyEvent&) { }
void vokComponent::rightKeyPressed(KeyEvent&) { }
void vokComponent::homeKeyPressed(KeyEvent&) { }
void vokComponent::endKeyPressed(KeyEvent&) { }
void vokComponent::insertKeyPressed(KeyEvent&) { }
void vokComponent::deleteKeyPressed(KeyEvent&) { }
void vokComponent::backspaceKeyPressed(KeyEvent&) { }
void vokComponent::enterKeyPressed(KeyEvent&) { }
int vokComponent::tabKeyPressed(KeyEvent&) { return 0; }
void vokComponent::escapeKeyPressed(KeyEvent&) { }

int vokComponent::takesDialogKey(int)
{
    return 0;
}

void vokComponent::pressByKey() { }

int vokComponent::takesControlCharacters()
{
    return 0;
}
void vokComponent::f1KeyPressed(KeyEvent&) { }
void vokComponent::f2KeyPressed(KeyEvent&) { }
void vokComponent::f3KeyPressed(KeyEvent&) { }
void vokComponent::f4KeyPressed(KeyEvent&) { }
void vokComponent::f5KeyPressed(KeyEvent&) { }
void vokComponent::f6KeyPressed(KeyEvent&) { }
void vokComponent::f7KeyPressed(KeyEvent&) { }
void vokComponent::f8KeyPressed(KeyEvent&) { }
void vokComponent::f9KeyPressed(KeyEvent&) { }
void vokComponent::f10KeyPressed(KeyEvent&) { }
void vokComponent::f11KeyPressed(KeyEvent&) { }
void vokComponent::f12KeyPressed(KeyEvent&) { }
void vokComponent::focusGained(FocusEvent&) { }
void vokComponent::focusLost(FocusEvent&) { }
void vokComponent::buildUI(WindowEvent&) { }
void vokComponent::windowOpened(WindowEvent&) { }
bool vokComponent::canClose(WindowEvent&) { return true; }
void vokComponent::windowClosed(WindowEvent&) { }
void vokComponent::sizeChanged() { }
void vokComponent::paint() { }
void vokComponent::windowDestroyed() { }
void vokComponent::close() { }

vokColor vokComponent::getBackgroundColor()
{
    return vokColor(255, 255, 255);
}

vokColor vokComponent::getForegroundColor()
{
    return vokColor(0, 0, 0);
}

void vokComponent::setLocation(int x, int y)
{
    m_x = x;
    m_y = y;
}

void vokComponent::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void vokComponent::setVisible(int flag)
{
    if (m_visible == flag)
        return;
    m_visible = flag;
    paint();
}

void vokComponent::setEnabled(int flag)
{
    m_enabled = flag;
    paint();
}

void vokComponent::setPaintEnabled(int flag)
{
    m_painting = flag;
    if (flag == 1)
        paint();
}

void vokComponent::setFocusable(int flag)
{
    m_focusable = flag;
}

int vokComponent::getFocusable() const
{
    return m_focusable;
}

bool vokComponent::hasFocus() const
{
    return theApplication.getFocusedComponentId() == m_id;
}

void vokComponent::requestFocus()
{
    if (vokWindow* window = getWindow())
        window->changeFocus(this);
}

void vokComponent::setFont(const vokString& face, int size, int bold, int italic)
{
    m_fontFace = face;
    m_fontSize = size;
    m_bold = bold;
    m_italic = italic;
}

void vokComponent::setAlignment(int code)
{
    m_alignment = code;
}

void vokComponent::setUseParentColors(int flag)
{
    m_useParentColors = flag;
}

void vokComponent::setBorder(int flag)
{
    m_border = flag;
}

void vokComponent::setBorders(int flag)
{
    m_border = flag;
}

void vokComponent::setCell(int column, int row, int columnSpan, int rowSpan)
{
    m_cellColumn = column;
    m_cellRow = row;
    m_columnSpan = columnSpan;
    m_rowSpan = rowSpan;
}

void vokComponent::fireActionEvent(ActionEvent& event)
{
    if (m_actionHandler)
        m_actionHandler->actionPerformed(event);
}

void vokComponent::fireDataChangeEvent(ChangeEvent& event)
{
    if (m_dataChangeHandler)
        m_dataChangeHandler->dataChanged(event);
}

void vokComponent::fireSelectionEvent(SelectionEvent& event)
{
    if (m_selectionHandler)
        m_selectionHandler->selectionChanged(event);
}

void vokComponent::fireMouseEvent(MouseEvent& event)
{
    if (m_mouseHandler)
        m_mouseHandler->mouseClicked(event);
}

void vokComponent::showInfo(const vokString& text, const vokString& caption, int)
{
    showInfoBox(getWindow(), text, caption);
}

void vokComponent::showWarning(const vokString& text, const vokString& caption, int)
{
    showWarningBox(getWindow(), text, caption);
}

void vokComponent::showError(const vokString& text, const vokString& caption, int)
{
    showErrorBox(getWindow(), text, caption);
}

int vokComponent::askQuestion(const vokString& text, const vokString& caption, int kind)
{
    return showQuestionBox(getWindow(), text, caption, kind);
}
