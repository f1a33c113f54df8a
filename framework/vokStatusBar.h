#pragma once

// The status band at the bottom of the main card: one text at the left, one at the right. Texts
// set show at the next paint.

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

class vokStatusBar : public vokComponent {
public:
    vokStatusBar();
    ~vokStatusBar() override;

    void paint() override;

    void setLeftText(const vokString& text) { m_leftText = text; }
    void setRightText(const vokString& text) { m_rightText = text; }
    const vokString& getLeftText() const { return m_leftText; }
    const vokString& getRightText() const { return m_rightText; }
    void repaint();
    void paintBar(vokDrawable* drawable, vokRect* rect);

private:
    vokString m_leftText;
    vokString m_rightText;
};
