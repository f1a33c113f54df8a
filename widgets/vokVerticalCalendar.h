#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <cstdint>

class vokDrawable;

// The date picker: a year header between two arrows, twelve month buttons and the days of the
// shown month in a grid, Sunday first. Presses on a day, a month or an arrow change the date and
// send a SelectionEvent with the old and new date (YYYYMMDD); digit keys, Delete and Backspace
// type the year without an event. It opens on today.
class vokVerticalCalendar : public vokComponent {
public:
    vokVerticalCalendar();
    ~vokVerticalCalendar() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void paint() override;

    void getSelectedDate(vokString& text);
    void getSelectedDate(int& year, int& month, int& day);
    vokString getSelectedDate();
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();
    int selectAt(MouseEvent& event);

private:
    void changeDate(int year, int month, int day);
    int shownDay() const;

    vokRect m_dayCells[31];
    vokRect m_monthCells[12];
    int m_year { 0 };
    int m_month { 0 }; // 0 = January
    int m_day { 0 }; // 0 = the 1st
    vokRect m_previousYearButton;
    vokRect m_nextYearButton;
    std::int16_t m_cellHeight { 0 };
    std::int16_t m_cellWidth { 0 };
    int m_rows { 7 };
    int m_columns { 7 };
};
