#include "widgets/vokRadioButton.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokLanguageSettingsRecord.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kColumnLayout = 5;
constexpr int kRowLayout = 6;

// A rectangle with a size contains the points of its far edges too.
bool cellContains(const vokRect& cell, int x, int y)
{
    return cell.width != 0 && cell.height != 0 && cell.x <= x && x <= cell.x + cell.width && cell.y <= y
        && y <= cell.y + cell.height;
}

}

vokRadioButton::vokRadioButton()
{
    m_type = kTypeRadioButton;
    m_alignment = kColumnLayout;
}

vokRadioButton::~vokRadioButton() = default;

bool vokRadioButton::isRowLayout() const
{
    return m_alignment == kRowLayout;
}

void vokRadioButton::addOption(const vokString& text, int value)
{
    m_options.push_back(RadioOption { text, value, vokRect() });
    repaint();
}

void vokRadioButton::selectText(const vokString& text)
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].text.equals(text)) {
            m_selectedIndex = static_cast<int>(i);
            markWindowChanged(*this);
            repaint();
            return;
        }
    }
}

const vokRadioButton::RadioOption* vokRadioButton::getOption(int index) const
{
    if (index < 0 || index >= getOptionCount())
        return nullptr;
    return &m_options[static_cast<std::size_t>(index)];
}

vokString vokRadioButton::getSelectedText() const
{
    const RadioOption* option = getOption(m_selectedIndex);
    return option ? option->text : vokString(u"");
}

int vokRadioButton::getSelectedValue() const
{
    const RadioOption* option = getOption(m_selectedIndex);
    return option ? option->value : -1;
}

void vokRadioButton::setText(const vokString& text)
{
    m_caption = text;
    repaint();
}

void vokRadioButton::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    if (!m_useParentColors)
        graphics->fillFaceColor(rect);
    graphics->setFont(graphics->getDefaultFontName(), graphics->getDefaultFontSize(), 0, 0, 0);
    graphics->setForegroundColor(vokColor::black());
    int h = std::min(graphics->getTextHeight(u"AAA") + 2, rect->height);
    m_lastShown = m_firstShown - 1;
    int count = getOptionCount();
    // Right to left, the row runs from the right edge leftwards; the column layout leaves the
    // mirroring to the drawing layer.
    bool mirrored = isRightToLeft();
    int markRight = rect->getRight() - 23;
    int top = isRowLayout() && rect->height > h ? rect->y + (rect->height - h) / 2 : rect->y + 10;
    int markLeft = rect->x + 22;
    for (int i = std::max(m_firstShown, 0); i < count; ++i) {
        RadioOption& option = m_options[static_cast<std::size_t>(i)];
        if (isRowLayout() && mirrored) {
            int markLeftEdge = markRight - h + 1;
            int textRight = markLeftEdge - 3;
            int textLeft = textRight - (graphics->getTextWidth(option.text) + 10) + 1;
            if (textLeft < rect->x)
                break;
            option.cell = vokRect(textLeft, top, markRight - textLeft + 1, h);
            markRight = textLeft - h - 5;
        } else if (isRowLayout()) {
            int textLeft = markLeft + h - 1 + 2;
            int textRight = textLeft + graphics->getTextWidth(option.text) + 10 - 1;
            if (textRight > rect->getRight())
                break;
            option.cell = vokRect(markLeft, top, textRight - markLeft + 1, h);
            markLeft = textRight + 5;
        } else {
            if (top + h - 1 > rect->getBottom())
                break;
            option.cell = vokRect(rect->x + 4, top, rect->width - 11, h);
            top += h + 4;
        }
        ++m_lastShown;
        graphics->drawRadioButton(&option.cell, option.text, i == m_selectedIndex ? 1 : 0, isEnabled(), 0, 0, 1, 0);
    }
}

void vokRadioButton::repaint()
{
    repaintWidget(*this);
}

void vokRadioButton::paint()
{
    if (isShowing())
        repaint();
}

void vokRadioButton::mousePressed(MouseEvent& event)
{
    if (!isEnabled() || !isShowing())
        return;
    requestFocus();
    int count = getOptionCount();
    if (m_firstShown < 0 || m_firstShown >= count)
        m_firstShown = 0;
    if (m_lastShown < m_firstShown || m_lastShown >= count)
        m_lastShown = count - 1;
    for (int i = m_firstShown; i <= m_lastShown; ++i) {
        RadioOption& option = m_options[static_cast<std::size_t>(i)];
        if (!cellContains(option.cell, event.x, event.y))
            continue;
        m_selectedIndex = i;
        repaint();
        ActionEvent action;
        action.sourceId = option.value;
        action.secondId = getId();
        action.text = option.text;
        fireActionEvent(action);
        markWindowChanged(*this);
        return;
    }
}

void vokRadioButton::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokRadioButton::showEarlier()
{
    if (!isEnabled() || !isShowing())
        return;
    if (m_firstShown > 0) {
        --m_firstShown;
        --m_lastShown;
    }
    repaint();
}

void vokRadioButton::showLater()
{
    if (!isEnabled() || !isShowing())
        return;
    if (m_lastShown < getOptionCount() - 1) {
        ++m_firstShown;
        ++m_lastShown;
    }
    repaint();
}

void vokRadioButton::upKeyPressed(KeyEvent&)
{
    if (!isRowLayout())
        showEarlier();
}

void vokRadioButton::downKeyPressed(KeyEvent&)
{
    if (!isRowLayout())
        showLater();
}

void vokRadioButton::leftKeyPressed(KeyEvent&)
{
    if (isRowLayout())
        showEarlier();
}

void vokRadioButton::rightKeyPressed(KeyEvent&)
{
    if (isRowLayout())
        showLater();
}

void vokRadioButton::focusGained(FocusEvent&)
{
    repaint();
}

void vokRadioButton::focusLost(FocusEvent&)
{
    repaint();
}
