/*
 * Draws a push button and turns mouse and key input into action events. A mouse press sets
 * m_pressed and takes the focus; the release clears it and, if inside, goes on to fireAction, as
 * do Space and pressByKey. fireAction is the one place that builds the event, so its enabled and
 * showing check covers all these routes. Changes of text, image, focus or pressed state redraw at
 * once through repaintWidget.
 */
#include "widgets/vokButton.h"

#include "framework/ComponentTypes.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kSpace = 32;

}

vokButton::vokButton()
    : m_commandId(getId())
{
    m_type = kTypeButton;
}

vokButton::~vokButton() = default;

void vokButton::setText(const vokString& text)
{
    m_text = text;
    repaint();
}

void vokButton::setImage(const vokString& path, int)
{
    m_imagePath = path;
    repaint();
}

void vokButton::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->setFont(getApplicationFontName(), getApplicationFontSize(), 1, 0, 0);
    int cursorX = 0;
    int cursorY = 0;
    getCursorPos(cursorX, cursorY);
    // The button looks pressed while the cursor is over it; drawn with the cursor outside, it
    // looks released although m_pressed is still set.
    int pressedLook = m_pressed && rect->contains(cursorX, cursorY) ? 1 : 0;
    graphics->setForegroundColor(vokColor::black());
    int focused = hasFocus() ? 1 : 0;
    if (m_text.length() == 0 && m_imagePath.length() > 0) {
        graphics->drawButton(rect, vokString(), isEnabled(), pressedLook, focused, 1, vokString(), 0,
            vokColor::black(), vokColor::white());
        // An image without text is drawn over an empty button, 2 pixels in from each side: a 100
        // by 30 button leaves 96 by 26.
        vokRect inset(rect->x + 2, rect->y + 2, rect->width - 4, rect->height - 4);
        graphics->drawImage(m_imagePath, &inset, 0);
    } else {
        graphics->drawButton(
            rect, m_text, isEnabled(), pressedLook, focused, 1, m_imagePath, 0, vokColor::black(), vokColor::white());
    }
}

void vokButton::repaint()
{
    repaintWidget(*this);
}

void vokButton::paint()
{
    if (isShowing())
        repaint();
}

void vokButton::mousePressed(MouseEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    requestFocus();
    m_pressed = 1;
    repaint();
}

void vokButton::mouseReleased(MouseEvent& event)
{
    if (!m_pressed)
        return;
    // The state is cleared and redrawn before the action, so the button is already up while the
    // handler runs.
    m_pressed = 0;
    repaint();
    if (contains(event.x, event.y))
        fireAction();
}

void vokButton::mouseDoubleClicked(MouseEvent& event)
{
    // A double click counts as a press, so the release after it sends an action too.
    mousePressed(event);
}

void vokButton::charTyped(KeyEvent& event)
{
    if (!isEnabled() || !isShowing() || !hasFocus() || event.key != kSpace)
        return;
    m_pressed = 1;
    repaint();
    fireAction();
}

void vokButton::focusGained(FocusEvent&)
{
    repaint();
}

void vokButton::focusLost(FocusEvent&)
{
    // This cancels a press in progress: a release that comes later finds m_pressed at 0 and sends
    // nothing.
    m_pressed = 0;
    repaint();
}

void vokButton::pressByKey()
{
    fireAction();
}

void vokButton::fireAction()
{
    if (!isEnabled() || !isShowing())
        return;
    ActionEvent event;
    event.sourceId = m_commandId;
    event.secondId = getId();
    event.text = m_text;
    fireActionEvent(event);
}
