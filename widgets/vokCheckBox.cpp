#include "widgets/vokCheckBox.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokRect.h"
#include "widgets/WidgetRepaint.h"

namespace {

constexpr int kSpace = 32;

}

vokCheckBox::vokCheckBox()
    : m_commandId(getId())
{
    m_type = kTypeCheckBox;
}

vokCheckBox::~vokCheckBox() = default;

void vokCheckBox::setText(const vokString& text)
{
    m_label = text;
    repaint();
}

void vokCheckBox::setChecked(int flag)
{
    m_ticked = flag;
    markWindowChanged(*this);
    repaint();
}

void vokCheckBox::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 1, 0, 0);
    graphics->drawCheckBox(rect, m_label, m_ticked, isEnabled(), m_pressed, hasFocus() ? 1 : 0, 0, 0, 0);
}

void vokCheckBox::repaint()
{
    repaintWidget(*this);
}

void vokCheckBox::paint()
{
    if (isShowing())
        repaint();
}

void vokCheckBox::press()
{
    m_pressed = 1;
    repaint();
    toggle();
    m_pressed = 0;
    repaint();
}

void vokCheckBox::mousePressed(MouseEvent&)
{
    if (!isEnabled() || !isShowing())
        return;
    requestFocus();
    press();
}

void vokCheckBox::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokCheckBox::charTyped(KeyEvent& event)
{
    if (!isEnabled() || !isShowing() || !hasFocus() || event.key != kSpace)
        return;
    press();
}

void vokCheckBox::focusGained(FocusEvent&)
{
    repaint();
}

void vokCheckBox::focusLost(FocusEvent&)
{
    repaint();
}

void vokCheckBox::toggle()
{
    if (!isEnabled() || !isShowing())
        return;
    m_ticked = m_ticked ? 0 : 1;
    repaint();
    ActionEvent event;
    event.sourceId = m_commandId;
    event.secondId = getId();
    event.text = m_label;
    fireActionEvent(event);
    markWindowChanged(*this);
}
