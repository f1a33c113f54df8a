#include "widgets/vokTextField.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"
#include "framework/vokWindow.h"
#include "platform/User.h"
#include "widgets/WidgetRepaint.h"

vokTextField::vokTextField()
{
    m_type = kTypeTextField;
    setBorder(1);
}

vokTextField::~vokTextField() = default;

vokString vokTextField::getText()
{
    vokString value;
    m_helper.getText(value);
    return value;
}

void vokTextField::setText(const vokString& text)
{
    m_helper.setText(text);
    markWindowChanged(*this);
    repaint();
}

void vokTextField::setMask(const vokString& mask)
{
    m_helper.setMask(mask);
    repaint();
}

void vokTextField::setPasswordMode()
{
    m_helper.setPasswordMode();
    repaint();
}

void vokTextField::setNumericMode(int decimals)
{
    m_helper.setNumericMode(decimals);
    repaint();
}

void vokTextField::setDateMode()
{
    m_helper.setDateMode();
    repaint();
}

void vokTextField::setPhoneMode()
{
    m_helper.setPhoneMode();
    repaint();
}

void vokTextField::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    if (isEnabled())
        graphics->fillWhite(rect);
    else
        graphics->fillDisabledColor(rect);
    if (!m_border) {
        m_helper.paint(graphics, rect, this);
        return;
    }
    vokRect inner(rect->x + 4, rect->y + 2, rect->width - 8, rect->height - 4);
    m_helper.paint(graphics, &inner, this);
    graphics->draw3DFrame(rect, 0);
}

void vokTextField::repaint()
{
    repaintWidget(*this);
}

void vokTextField::paint()
{
    if (isShowing())
        repaint();
}

void vokTextField::leftKeyPressed(KeyEvent& event)
{
    m_helper.leftKeyPressed(event);
    repaint();
}

void vokTextField::rightKeyPressed(KeyEvent& event)
{
    m_helper.rightKeyPressed(event);
    repaint();
}

void vokTextField::homeKeyPressed(KeyEvent& event)
{
    m_helper.homeKeyPressed(event);
    repaint();
}

void vokTextField::endKeyPressed(KeyEvent& event)
{
    m_helper.endKeyPressed(event);
    repaint();
}

void vokTextField::backspaceKeyPressed(KeyEvent& event)
{
    editThroughHelper([&] { m_helper.backspaceKeyPressed(event); });
}

void vokTextField::deleteKeyPressed(KeyEvent& event)
{
    editThroughHelper([&] { m_helper.deleteKeyPressed(event); });
}

void vokTextField::insertKeyPressed(KeyEvent& event)
{
    editThroughHelper([&] { m_helper.insertKeyPressed(event); });
}

void vokTextField::charTyped(KeyEvent& event)
{
    editThroughHelper([&] { m_helper.charTyped(event); });
}

// Only a change marks the window, a deleting key's included: Ctrl+A and Ctrl+C leave the text as
// it was. A paste the field cannot hold is refused in a box that says why.
void vokTextField::editThroughHelper(const std::function<void()>& edit)
{
    vokString before;
    m_helper.getCells(before);
    edit();
    vokString after;
    m_helper.getCells(after);
    if (!after.equals(before))
        markWindowChanged(*this);
    repaint();
    vokString refusal;
    if (m_helper.takePasteRefusal(refusal))
        showError(refusal, kPasteRefusalCaption, 0);
}

void vokTextField::mousePressed(MouseEvent& event)
{
    requestFocus();
    m_helper.mousePressed(event);
    repaint();
}

void vokTextField::rightMousePressed(MouseEvent& event)
{
    // Whatever the menu gave, the window counts as changed.
    editThroughHelper([&] {
        m_helper.rightMousePressed(event);
        markWindowChanged(*this);
    });
}

void vokTextField::mouseMoved(MouseEvent& event)
{
    if (!hasFocus())
        return;
    m_helper.mouseMoved(event);
    repaint();
}

void vokTextField::enterKeyPressed(KeyEvent&)
{
    vokString value = getText();
    if (value.length() == 0)
        return;
    ActionEvent event;
    event.sourceId = getId();
    event.secondId = getId();
    event.text = value;
    fireActionEvent(event);
}

void vokTextField::focusGained(FocusEvent& event)
{
    // Reached by Tab, the field holds its text selected, so that typing replaces what a screen
    // filled in; a click puts the caret where it points instead.
    if (event.key == plat::VK_TAB)
        m_helper.selectAll();
    m_textAtFocus = getText();
    repaint();
}

void vokTextField::focusLost(FocusEvent&)
{
    if (vokWindow* window = getWindow())
        window->hideCaret();
    m_helper.endEditing();
    repaint();
    vokString value = getText();
    if (value.equals(m_textAtFocus))
        return;
    ChangeEvent event;
    event.oldText = m_textAtFocus;
    event.newText = value;
    event.sourceId = getId();
    event.secondId = getId();
    m_textAtFocus = value;
    fireDataChangeEvent(event);
}
