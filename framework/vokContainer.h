#pragma once

#include "framework/vokComponent.h"
#include "framework/vokVector.h"

// A component that holds children (not owned, in insertion order) and finds them by position
// or by id.
class vokContainer : public vokComponent {
public:
    vokContainer();
    ~vokContainer() override;

    bool isContainer() override;

    void add(vokComponent* component);
    vokComponent* getComponentAt(int x, int y);
    vokComponent* findComponentById(int id);
    int getShowingComponents(vokVector<vokComponent>& list);

    int getComponentCount() const { return m_children.size(); }
    vokComponent* getComponent(int index) const { return m_children.get(index); }

protected:
    vokVector<vokComponent> m_children;
};
