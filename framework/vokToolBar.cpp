#include "framework/vokToolBar.h"

#include "framework/ComponentTypes.h"
#include "framework/vokDrawable.h"
#include "framework/vokGraphics.h"
#include "framework/vokLanguageDictionary.h"
#include "platform/User.h"

#include <algorithm>

namespace {

constexpr int kGripSpan = 16;
constexpr int kGripLength = 15;
constexpr int kMinimumButtonWidth = 48;
constexpr int kMaximumButtonWidth = 150;
constexpr int kPictureSize = 32;
constexpr int kAlignCentre = 4;

const vokColor kGripLight(241, 241, 241);
const vokColor kGripDark(128, 128, 128);
const vokColor kBlack(0, 0, 0);
const vokColor kDisabledText(128, 128, 128);
const vokColor kHoverFrame(255, 142, 0);
const vokColor kEdgeLine(158, 158, 158);

}

vokToolBar::vokToolBar()
{
    m_type = kTypeToolBar;
    m_focusable = 0;
}

vokToolBar::~vokToolBar() = default;

void vokToolBar::addButton(const vokString& label, int commandId, const vokString& imagePath, int showLabel)
{
    vokToolbarButton button;
    button.kind = kPushButton;
    button.label = label;
    button.commandId = commandId;
    button.imagePath = imagePath;
    button.showLabel = showLabel;
    m_buttons.push_back(button);
}

void vokToolBar::addSeparator()
{
    vokToolbarButton separator;
    separator.kind = kSeparator;
    m_buttons.push_back(separator);
}

vokString vokToolBar::getButtonText(int commandId) const
{
    for (const auto& button : m_buttons) {
        if (button.commandId == commandId)
            return button.label;
    }
    return vokString();
}

void vokToolBar::setButtonText(int commandId, const vokString& label)
{
    for (auto& button : m_buttons) {
        if (button.commandId == commandId)
            button.label = label;
    }
    repaint();
}

void vokToolBar::paint()
{
    if (isShowing())
        repaint();
}

void vokToolBar::repaint()
{
    if (!isShowing() || !m_painting)
        return;
    vokGraphics* graphics = getGraphics(this);
    if (!graphics || m_width == 0 || m_height == 0)
        return;
    paintBar(graphics, vokRect(m_x, m_y, m_width, m_height));
    repaintComponent(this);
}

void vokToolBar::drawSeparator(vokDrawable* drawable, int x, int top, int bottom)
{
    if (bottom - top + 1 > kGripSpan) {
        top = (bottom - top - kGripLength) / 2 + top - 1;
        bottom = top + kGripLength;
    }
    drawable->setForegroundColor(kGripLight);
    drawable->drawLine(x, top, x, bottom);
    drawable->drawLine(x + 1, top, x + 1, bottom);
    drawable->setForegroundColor(kGripDark);
    drawable->drawLine(x + 2, top, x + 2, bottom);
}

void vokToolBar::paintBar(vokDrawable* drawable, vokRect r)
{
    if (!isShowing() || !drawable)
        return;
    drawable->setFont(drawable->getDefaultFontName(), drawable->getDefaultFontSize() - 1, 1, 0, 0);
    drawable->fillToolbarGradient(&r);
    drawable->setTransparentText(1);
    drawSeparator(drawable, 2, r.y, r.getBottom());

    int top = r.y + 4;
    int bot = r.getBottom() - 4;
    int labelHeight = drawable->getTextHeight(u"MMM") + 4;
    int x = r.x + 10;
    m_lastVisible = m_firstVisible - 1;
    for (int i = std::max(m_firstVisible, 0); i < static_cast<int>(m_buttons.size()); ++i) {
        vokToolbarButton& button = m_buttons[static_cast<std::size_t>(i)];
        drawable->setForegroundColor(kBlack);
        if (button.kind == kSeparator) {
            drawSeparator(drawable, x, r.y, r.getBottom());
            x += 10;
            if (x > r.getRight() - 10)
                break;
            m_lastVisible = i;
            continue;
        }
        bool hasPicture = button.imagePath.length() > 0;
        button.bounds.y = top;
        button.bounds.height = bot - top;
        button.imageArea.y = button.bounds.y + 2;
        button.imageArea.height = button.bounds.getBottom() - button.imageArea.y - labelHeight - 1;
        if (hasPicture)
            button.imageArea.height = std::min(button.imageArea.height, kPictureSize);
        if (button.showLabel) {
            button.labelArea.y = button.imageArea.getBottom();
            button.labelArea.height = button.bounds.getBottom() - button.labelArea.y + 1;
            button.bounds.width = std::clamp(
                drawable->getTextWidth(button.label) + 16, kMinimumButtonWidth, kMaximumButtonWidth);
        } else {
            button.bounds.width = kMinimumButtonWidth;
        }
        button.bounds.x = x;
        if (button.bounds.getRight() > r.getRight() - 10)
            break;
        button.imageArea.x = button.bounds.x;
        button.imageArea.width = button.bounds.width;
        if (button.imageArea.width > kPictureSize) {
            button.imageArea.width = kPictureSize;
            button.imageArea.x = button.bounds.x + (button.bounds.width - kPictureSize) / 2;
        }
        button.labelArea.x = button.bounds.x;
        button.labelArea.width = button.bounds.width;
        m_lastVisible = i;

        if (hasPicture && button.imageArea.height > 1 && button.imageArea.width > 1) {
            vokRect area = button.imageArea;
            drawable->drawImage(button.imagePath, &area, 0);
        }
        if (button.showLabel && button.labelArea.height > 1 && button.labelArea.width > 1
            && button.label.length() > 0) {
            drawable->setForegroundColor(button.enabled ? kBlack : kDisabledText);
            vokRect area = button.labelArea;
            drawable->drawText(translate(button.label), &area, kAlignCentre, 1, 1);
        }
        vokRect frame = button.bounds;
        drawable->draw3DFrame(&frame, button.pressed ? 0 : 1);
        if (i == m_hover) {
            drawable->setForegroundColor(kHoverFrame);
            drawable->drawRect(&frame);
            drawable->setForegroundColor(kBlack);
        }
        x = button.bounds.getRight() + 3;
    }
    drawable->setForegroundColor(kEdgeLine);
    drawable->drawLine(r.x, r.y + 1, r.getRight(), r.y + 1);
    drawable->drawLine(r.x, r.getBottom(), r.getRight(), r.getBottom());
    drawable->setTransparentText(0);
}

int vokToolBar::entryAt(int x, int y, bool pushButtonsOnly) const
{
    int last = std::min(m_lastVisible, static_cast<int>(m_buttons.size()) - 1);
    for (int i = std::max(m_firstVisible, 0); i <= last; ++i) {
        const vokToolbarButton& button = m_buttons[static_cast<std::size_t>(i)];
        if (pushButtonsOnly && button.kind == kSeparator)
            continue;
        if (button.bounds.contains(x, y))
            return i;
    }
    return -1;
}

void vokToolBar::mousePressed(MouseEvent& event)
{
    if (!m_enabled || !isShowing())
        return;
    int index = entryAt(event.x, event.y, true);
    if (index < 0)
        return;
    vokToolbarButton& button = m_buttons[static_cast<std::size_t>(index)];
    if (!button.enabled)
        return;
    button.pressed = 1;
    repaint();
}

void vokToolBar::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokToolBar::mouseReleased(MouseEvent& event)
{
    if (!m_enabled || !isShowing())
        return;
    plat::ReleaseCapture();
    bool anyPressed = false;
    const vokToolbarButton* clicked = nullptr;
    int last = std::min(m_lastVisible, static_cast<int>(m_buttons.size()) - 1);
    for (int i = std::max(m_firstVisible, 0); i <= last; ++i) {
        vokToolbarButton& button = m_buttons[static_cast<std::size_t>(i)];
        if (!button.pressed)
            continue;
        anyPressed = true;
        button.pressed = 0;
        if (button.bounds.contains(event.x, event.y)) {
            if (button.enabled)
                clicked = &button;
            break;
        }
    }
    if (!anyPressed)
        return;
    // The event's copies outlive a handler that changes the buttons.
    ActionEvent action;
    if (clicked) {
        action.sourceId = clicked->commandId;
        action.secondId = m_id;
        action.text = clicked->label;
    }
    repaint();
    if (clicked)
        fireActionEvent(action);
}

void vokToolBar::mouseMoved(MouseEvent& event)
{
    int index = entryAt(event.x, event.y, false);
    if (index == m_hover)
        return;
    m_hover = index;
    repaint();
}
