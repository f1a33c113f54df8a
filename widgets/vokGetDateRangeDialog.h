#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokVerticalCalendar.h"

// Asks for a start and an end date on two calendars; a start after the end warns and stays open.
class vokGetDateRangeDialog : public vokDialog {
public:
    vokGetDateRangeDialog();
    ~vokGetDateRangeDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void acceptRange();

    vokString getStartText() const { return m_startText; }
    vokString getEndText() const { return m_endText; }
    int getOkFlag() const { return m_okFlag; }

private:
    vokVerticalCalendar m_endCalendar;
    vokVerticalCalendar m_startCalendar;
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokButton m_ok;
    vokButton m_cancel;
    int m_okFlag { 0 };
    vokString m_startText { m_startCalendar.getSelectedDate() };
    vokString m_endText { m_endCalendar.getSelectedDate() };
};
