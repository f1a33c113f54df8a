#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

class vokDrawable;

// The low date picker of the daily reports: the year and twelve month buttons on one line,
// weekday names, and the month's days in two lines of 21 cells. Presses on a month or a day
// send a SelectionEvent with the old and new date (YYYYMMDD); digit keys, Delete and Backspace
// type the year without an event. It opens on today.
class vokHorizontalCalendar : public vokComponent {
public:
    // A day cell and whether the last painting put a day number into it.
    class CStateRect {
    public:
        virtual ~CStateRect() = default;

        vokRect rect;
        int state { 0 };
    };

    vokHorizontalCalendar();
    ~vokHorizontalCalendar() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getSelectedDate(vokString& text);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

private:
    void changeDate(int month, int day);

    CStateRect m_dayCells[42];
    vokRect m_monthCells[12];
    int m_year { 0 };
    int m_month { 1 }; // 1 = January
    int m_day { 1 };
};
