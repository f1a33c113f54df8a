#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

class vokDrawable;

// The month picker of the monthly reports: a year header between two arrows over twelve month
// buttons in four rows of three. Presses on a month or an arrow send a SelectionEvent with the
// old and new month (YYYYMM); digit keys, Delete and Backspace type the year without an event.
// It opens on the current month.
class vokYearMonthCalendar : public vokComponent {
public:
    vokYearMonthCalendar();
    ~vokYearMonthCalendar() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void paint() override;

    void getSelectedMonth(vokString& text, int& year, int& month);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();
    int handlePress(MouseEvent& event);

private:
    vokString monthText();
    void changeMonth(int year, int month);

    vokRect m_monthCells[12];
    int m_year { 0 };
    int m_month { 0 }; // 0 = January
    vokRect m_previousYearButton;
    vokRect m_nextYearButton;
};
