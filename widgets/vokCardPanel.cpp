/*
 * Holds several components in the same place and shows one of them by name. m_cards pairs each
 * name with a component id, and m_currentCardName remembers the choice while the panel is hidden.
 * showCard sets the shown flags and has the window paint; paint then gives the shown card the
 * whole inner area and shrinks the others to nothing. addCard and setShown both go through
 * showCard to pick the visible card.
 */
#include "widgets/vokCardPanel.h"

#include "framework/ComponentTypes.h"
#include "framework/vokGraphics.h"
#include "framework/vokRect.h"
#include "framework/vokTablePanel.h"
#include "framework/vokWindow.h"

namespace {

const vokColor kBorder(128, 128, 128);

// Cards are table panels; anything else only takes the flag itself.
void setCardShown(vokComponent& card, int flag)
{
    if (auto* panel = dynamic_cast<vokTablePanel*>(&card))
        panel->setShown(flag);
    else
        card.setShownByParent(flag);
}

bool inside(const vokRect& area, vokComponent& child)
{
    // Both corners are tested; the -1 is there because a child at x 10 with width 50 ends at 59.
    return area.contains(child.getX(), child.getY())
        && area.contains(child.getX() + child.getWidth() - 1, child.getY() + child.getHeight() - 1);
}

}

vokCardPanel::vokCardPanel()
{
    m_type = kTypeCardPanel;
    m_focusable = 0;
}

vokCardPanel::~vokCardPanel() = default;

void vokCardPanel::addCard(const vokString& name, vokComponent* component)
{
    if (!component)
        return;
    // Adding the same component again does nothing, even under another name.
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.get(i) == component)
            return;
    }
    // The card has no size until paint lays it out.
    component->setLocation(0, 0);
    component->setSize(0, 0);
    component->setShownByParent(m_children.size() == 0 ? 1 : 0);
    add(component);
    ComponentName card;
    card.name = name;
    card.id = component->getId();
    m_cards.push_back(card);
    component->setParent(this);
    component->setParentId(m_id);
    // The first card becomes the current one. If the panel is not showing yet, showCard returns at
    // once, and setShown later falls back to the first card.
    if (m_cards.size() == 1)
        showCard(name, 1);
}

void vokCardPanel::showCard(const vokString& name, int)
{
    if (!isShowing())
        return;
    // Painting stays off while the flags change and the window paints; a return added before the
    // end would have to turn it on again.
    setPaintEnabled(0);
    // An unknown name hides the cards and leaves this empty. Since name is a reference and is
    // compared after this line, it must not refer to m_currentCardName itself.
    m_currentCardName = vokString();
    for (const auto& card : m_cards) {
        // Cards are looked up by id, so one whose component is no longer found is skipped.
        vokComponent* component = findComponentById(card.id);
        if (!component)
            continue;
        bool match = card.name.compare(name) == 0;
        setCardShown(*component, match ? 1 : 0);
        if (match)
            m_currentCardName = card.name;
    }
    if (vokWindow* window = getWindow())
        window->paint();
    setPaintEnabled(1);
}

void vokCardPanel::setShown(int flag)
{
    m_shownByParent = flag;
    for (const auto& card : m_cards) {
        if (vokComponent* component = findComponentById(card.id))
            setCardShown(*component, flag);
    }
    // Hiding ends here and keeps m_currentCardName. With cards A, B and C and B current, showing
    // the panel again therefore picks B.
    if (!flag || m_cards.empty())
        return;
    const ComponentName* chosen = &m_cards.front();
    if (m_currentCardName.length() > 0) {
        for (const auto& card : m_cards) {
            if (card.name.compare(m_currentCardName) == 0) {
                chosen = &card;
                break;
            }
        }
    }
    if (!findComponentById(chosen->id))
        return;
    // name is a copy, so it does not depend on chosen, which points into m_cards, once showCard
    // has run.
    vokString name = chosen->name;
    showCard(name, 1);
    // showCard returns early when the panel is not showing, so the choice is stored here as well.
    m_currentCardName = name;
}

void vokCardPanel::paint()
{
    vokGraphics* graphics = getGraphics(this);
    if (!graphics || !isShowing())
        return;
    vokRect bounds(m_x, m_y, m_width, m_height);
    graphics->fillFaceColor(&bounds);
    // The area starts one pixel before the inset: with m_x 0, width 200 and insets of 10 left and
    // right, it has x 9 and width 180.
    vokRect area(m_x + m_leftInset - 1, m_y + m_topInset - 1, m_width - m_leftInset - m_rightInset,
        m_height - m_topInset - m_bottomInset);
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child)
            continue;
        // Sizes are set on each paint, so a card just shown or a resized panel needs no separate
        // layout step.
        if (child->isShowing()) {
            child->setLocation(area.x, area.y);
            child->setSize(area.width, area.height);
        } else {
            child->setLocation(0, 0);
            child->setSize(0, 0);
        }
    }
    if (m_border) {
        graphics->setForegroundColor(kBorder);
        graphics->drawRect(&area);
    }
    repaintComponent(this);
    // Children paint last because the background fill covers the whole panel; a child that reaches
    // outside the area is left out.
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (child && child->isShowing() && inside(area, *child))
            child->paint();
    }
}
