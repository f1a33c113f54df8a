#pragma once

// The drawing interface of every widget paint and every printout. A drawable holds its current
// font, its NativeGraphic and a link to a target drawable: a drawable that is an off-screen buffer
// copies what it painted into its target with flush.
//
// Colours: the background colour is the fill colour, and the text colour is also the pen colour
// of every line and outline. Operations that change colours set them back when they are done
// (drawSunkenBorder leaves the text colour it set). Rectangles are (x, y, width, height); fills
// leave out the last column and row, outlines include them.

#include "framework/NativeGraphic.h"
#include "framework/vokColor.h"
#include "framework/vokFont.h"
#include "framework/vokString.h"

#include <vector>

class vokRect;

class vokDrawable {
public:
    vokDrawable();
    virtual ~vokDrawable();
    vokDrawable(const vokDrawable&) = delete;
    vokDrawable& operator=(const vokDrawable&) = delete;

    NativeGraphic* getNativeGraphic();
    void setFlushEnabled(int flag);
    [[nodiscard]] int createBuffer(vokDrawable* target, int width, int height);
    [[nodiscard]] int flush(int x, int y, int width, int height, int srcX, int srcY);
    [[nodiscard]] int flushStretched(int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight);

    // The drawing calls below answer 0 only when there is no device or no font to draw with. A
    // paint that fails is drawn again at the next paint, and a printout that fails is reported by
    // vokPrinter's endDoc, so callers may ignore these answers.
    vokColor getBackgroundColor();
    vokColor getForegroundColor();
    int setBackgroundColor(vokColor color);
    int setForegroundColor(vokColor color);
    int setTransparentText(int flag);

    int setFont(vokString face, int size, int bold, int italic, int fourthFlag);
    int getTextWidth(vokString text);
    int getTextHeight(vokString text);
    vokString getDefaultFontName();
    int getDefaultFontSize();

    int drawText(vokString text, vokRect* rect, int alignment, int singleLine, int centerVertically);
    int drawVerticalText(vokString text, vokRect* rect, int alignment);
    int drawWrappedText(vokString text, vokRect* rect);

    int fillRect(vokRect* rect);
    int fillGradient(vokRect* rect, vokColor from, vokColor to, int direction);
    int fillButtonGradient(vokRect* rect, int direction);
    int fillToolbarGradient(vokRect* rect);
    int fillButtonFace(vokRect* rect);
    int fillFaceColor(vokRect* rect);
    int fillWhite(vokRect* rect);
    int fillSelectionColor(vokRect* rect);
    int fillDisabledColor(vokRect* rect);
    int clearWhite(vokRect* rect);
    int drawRect(vokRect* rect);
    int drawFocusRect(vokRect* rect);
    int drawLine(int x1, int y1, int x2, int y2);
    int drawImage(vokString path, vokRect* rect, int stretch);

    // Shaded header cells.
    void drawShadedTitle(vokRect* rect, vokString text, int highlighted, int framed);
    void drawShadedTitleAlt(vokRect* rect, vokString text, int highlighted, int framed);

    // Widget faces.
    void drawRightArrow(vokRect* rect, vokColor color, int withShaft);
    void drawLeftArrow(vokRect* rect, vokColor color, int withShaft);
    void drawUpArrow(vokRect* rect, vokColor color, int withShaft);
    void drawDownArrow(vokRect* rect, vokColor color, int withShaft);
    void drawLeftArrowButton(vokRect* rect, int enabled, int pressed);
    void drawRightArrowButton(vokRect* rect, int enabled, int pressed);
    void drawUpArrowButton(vokRect* rect, int enabled, int pressed);
    void drawDownArrowButton(vokRect* rect, int enabled, int pressed);
    void drawEtchedHorizontalLine(int x, int y, int length);
    void drawEtchedVerticalLine(int x, int y, int length);
    void draw3DFrame(vokRect* rect, int raised);
    void drawSunkenBorder(vokRect* rect);
    void drawRoundedRect(vokRect* rect, vokColor color);
    void drawGreyRect(vokRect* rect);
    void drawStyledText(vokString text, vokRect* rect, int alignment, int style);
    void drawRadioButton(vokRect* rect, vokString label, int checked, int enabled, int unused1, int unused2,
        int unused3, int alignment);
    void drawCheckBox(vokRect* rect, vokString label, int checked, int enabled, int unused1, int focused, int unused2,
        int alignment, int noFill);
    void drawCheckMarkBox(vokRect* rect, int unused1, int checked, int unused2, int alignment);
    void drawProgressBar(vokRect* rect, int minimum, int maximum, int value);
    void drawTextCell(vokRect rect, vokString text, int alignment);
    void drawFolderIcon(vokRect* rect, int unused);
    void drawFileIcon(vokRect* rect);
    void splitTextToWidth(vokString text, std::vector<vokString>& lines, int width);
    void drawButton(vokRect* rect, vokString text, int enabled, int pressed, int focused, int unused,
        vokString picturePath, int pictureAbove, vokColor unused2, vokColor unused3);
    void drawComboField(vokRect* rect, vokString text, int enabled, int selected);

private:
    void fillWith(vokRect* rect, vokColor color);
    void horizontalArrow(vokRect* rect, vokColor color, int withShaft, int pointsRight);
    void verticalArrow(vokRect* rect, vokColor color, int withShaft, int pointsUp);
    void drawShadedCaption(vokRect* rect, const vokString& text, int framed);
    void drawMarkWithLabel(vokRect* rect, const vokString& label, int checked, int enabled, int alignment, int radio);
    void arrowButton(vokRect* rect, int enabled, int pressed, void (vokDrawable::*arrow)(vokRect*, vokColor, int));
    void drawButtonText(const vokString& text, vokRect* rect, vokColor color);
    void line(vokColor color, int x1, int y1, int x2, int y2);

    vokFont m_font;
    NativeGraphic m_nativeGraphic;
    vokDrawable* m_target { nullptr }; // not owned
    int m_flushEnabled { 1 };
    vokColor m_backgroundColor;
    vokColor m_foregroundColor;
};
