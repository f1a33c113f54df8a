#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokYearMonthCalendar.h"

// Asks for one month on the year-month calendar, which opens on the current month.
class vokMonthlyCalendarDialog : public vokDialog {
public:
    vokMonthlyCalendarDialog();
    ~vokMonthlyCalendarDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Runs over parent (without owner when null); after OK the chosen month (YYYYMM), month
    // (1-12) and year are copied back and the answer is 1, else 0 and nothing changes.
    [[nodiscard]] int run(vokWindow* parent, vokString& monthText, int& month, int& year);

    int getOkFlag() const { return m_okFlag; }

private:
    vokYearMonthCalendar m_calendar;
    vokString m_monthText;
    int m_month { 0 };
    int m_year { 0 };
    vokButton m_ok;
    vokButton m_cancel;
    int m_okFlag { 0 };
};
