#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokVerticalCalendar.h"

// Asks for one date on the month-grid calendar, which opens on today.
class vokCalendarDialog : public vokDialog {
public:
    vokCalendarDialog();
    ~vokCalendarDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Runs over parent (without owner when null); after OK the chosen date (YYYYMMDD), day,
    // month (1-12) and year are copied back and the answer is 1, else 0 and nothing changes.
    [[nodiscard]] int run(vokWindow* parent, vokString& dateText, int& day, int& month, int& year);

    int getOkFlag() const { return m_okFlag; }

private:
    vokVerticalCalendar m_calendar;
    vokString m_dateText;
    int m_day { 0 };
    int m_month { 0 };
    int m_year { 0 };
    vokButton m_ok;
    vokButton m_cancel;
    int m_okFlag { 0 };
};
