#pragma once

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

// An etched horizontal line across the middle of its rectangle, between groups of fields.
class vokSeparator : public vokComponent {
public:
    vokSeparator();
    ~vokSeparator() override;

    void paint() override;

    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    int m_horizontal { 1 };
};
