/*
 * Builds the month dialog around the calendar and carries the chosen month back to the caller. run
 * opens the window through runDialog, onEnterKey copies the calendar's selection into the members
 * and raises the OK flag, and run then reads both.
 */
#include "widgets/vokMonthlyCalendarDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokMonthlyCalendarDialog::vokMonthlyCalendarDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokMonthlyCalendarDialog::~vokMonthlyCalendarDialog() = default;

void vokMonthlyCalendarDialog::buildUI(WindowEvent&)
{
    setSize(330, 280);
    setCentered(1);
    // The flag may still be set from an earlier run, whose OK must not count for this one.
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::None);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 20, 20, 20, { kFillTrack, kFillTrack, 80, 80 }, { kFillTrack, 30 });
    pane.add(&m_calendar, 0, 0, 4, 1, 0);
    pane.add(&m_ok, 2, 1, 1, 1, 0);
    pane.add(&m_cancel, 3, 1, 1, 1, 0);
}

void vokMonthlyCalendarDialog::onEnterKey()
{
    m_calendar.getSelectedMonth(m_monthText, m_year, m_month);
    m_okFlag = 1;
    closeWindow();
}

void vokMonthlyCalendarDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}

int vokMonthlyCalendarDialog::run(vokWindow* parent, vokString& monthText, int& month, int& year)
{
    m_monthText = monthText;
    m_month = month;
    m_year = year;
    runDialog(*this, parent);
    if (!m_okFlag)
        return 0;
    monthText = m_monthText;
    month = m_month;
    year = m_year;
    return 1;
}
