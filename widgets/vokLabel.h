#pragma once

#include "framework/vokComponent.h"

class vokDrawable;
class vokRect;

// The static caption of a screen: a one-line or word-wrapped text, normally a dictionary label
// key, translated each time it is drawn.
class vokLabel : public vokComponent {
public:
    vokLabel();
    ~vokLabel() override;

    void rightMousePressed(MouseEvent& event) override;
    void paint() override;

    void setText(const vokString& text);
    vokString getText() const { return m_text; }
    void setVerticalAlignment(int code);
    void setWordWrap(int flag);
    void setUnderline(int flag);
    void setTextColor(const vokColor& color);
    void setBackgroundColor(const vokColor& color);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    vokString m_text;
    int m_verticalAlignment { 1 };
    int m_wordWrap { 0 };
    int m_underline { 0 };
    vokColor m_textColor;
    int m_textColorSet { 0 };
    vokColor m_fillColor;
    int m_fillColorSet { 0 };
};
