#include "framework/vokContainer.h"

#include "framework/ComponentTypes.h"

vokContainer::vokContainer()
{
    m_type = kTypeContainer;
    m_focusable = 0;
    m_border = 0;
}

vokContainer::~vokContainer() = default;

bool vokContainer::isContainer()
{
    return true;
}

void vokContainer::add(vokComponent* component)
{
    if (component)
        m_children.add(component);
}

vokComponent* vokContainer::getComponentAt(int x, int y)
{
    if (!isShowing() || !contains(x, y))
        return nullptr;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child || !child->isShowing() || !child->contains(x, y))
            continue;
        if (!child->isContainer())
            return child;
        vokComponent* inner = static_cast<vokContainer*>(child)->getComponentAt(x, y);
        return inner ? inner : child;
    }
    return this;
}

vokComponent* vokContainer::findComponentById(int id)
{
    if (id < 1)
        return nullptr;
    if (id == m_id)
        return this;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (child && !child->isContainer() && child->getId() == id)
            return child;
    }
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (child && child->isContainer()) {
            if (vokComponent* found = static_cast<vokContainer*>(child)->findComponentById(id))
                return found;
        }
    }
    return nullptr;
}

int vokContainer::getShowingComponents(vokVector<vokComponent>& list)
{
    if (!isShowing())
        return 1;
    for (int i = 0; i < m_children.size(); ++i) {
        vokComponent* child = m_children.get(i);
        if (!child || !child->isShowing())
            continue;
        list.add(child);
        if (child->isContainer())
            static_cast<vokContainer*>(child)->getShowingComponents(list);
    }
    return 1;
}
