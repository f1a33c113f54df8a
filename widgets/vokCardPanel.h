#pragma once

// A container that shows one of its cards (table panels registered under a name) over its whole
// area. The cards belong to the screen that built them; the panel finds them again by id.

#include "framework/vokContainer.h"

#include <vector>

class vokCardPanel : public vokContainer {
public:
    class ComponentName {
    public:
        virtual ~ComponentName() = default;
        vokString name;
        int id { 0 };
    };

    vokCardPanel();
    ~vokCardPanel() override;

    void paint() override;

    void addCard(const vokString& name, vokComponent* component);
    void showCard(const vokString& name, int flag);
    // The panel's own form of the shown-by-parent walk; table panels call it for card panels.
    void setShown(int flag) override;

    const vokString& getCurrentCardName() const { return m_currentCardName; }

private:
    int m_leftInset { 0 };
    int m_rightInset { 0 };
    int m_topInset { 0 };
    int m_bottomInset { 0 };
    vokString m_currentCardName;
    std::vector<ComponentName> m_cards;
};
