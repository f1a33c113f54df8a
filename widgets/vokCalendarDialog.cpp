/*
 * Shows a calendar with OK and Cancel and returns the chosen date through run. buildUI clears
 * m_okFlag and lays out the parts; onEnterKey, reached by OK through dispatchOkCancel, stores the
 * date in the members and sets the flag. run reads the flag after the modal run and copies the
 * members out if it is set.
 */
#include "widgets/vokCalendarDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokCalendarDialog::vokCalendarDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokCalendarDialog::~vokCalendarDialog() = default;

void vokCalendarDialog::buildUI(WindowEvent&)
{
    setTitle(u"LBL_Calendar");
    setSize(360, 400);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    vokTablePanel& pane = *getContentPane();
    // The calendar spans all four columns; the two fill columns push the 100 wide buttons to the
    // right, and row 1 is the gap above them.
    setUpPane(pane, 20, 20, 20, 20, { kFillTrack, kFillTrack, 100, 100 }, { kFillTrack, 10, 25 });
    pane.add(&m_calendar, 0, 0, 4, 1, 0);
    pane.add(&m_ok, 2, 2, 1, 1, 0);
    pane.add(&m_cancel, 3, 2, 1, 1, 0);
}

void vokCalendarDialog::onEnterKey()
{
    // The date is read before the window closes. The order here is year, month, day, the reverse
    // of run's arguments.
    m_calendar.getSelectedDate(m_year, m_month, m_day);
    m_calendar.getSelectedDate(m_dateText);
    m_okFlag = 1;
    closeWindow();
}

void vokCalendarDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}

int vokCalendarDialog::run(vokWindow* parent, vokString& dateText, int& day, int& month, int& year)
{
    m_dateText = dateText;
    m_day = day;
    m_month = month;
    m_year = year;
    runDialog(*this, parent);
    if (!m_okFlag)
        return 0;
    dateText = m_dateText;
    day = m_day;
    month = m_month;
    year = m_year;
    return 1;
}
