#include "widgets/vokGetDateRangeDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGetDateRangeDialog::vokGetDateRangeDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGetDateRangeDialog::~vokGetDateRangeDialog() = default;

void vokGetDateRangeDialog::buildUI(WindowEvent&)
{
    setTitle(u"Please select the start and end dates");
    setSize(700, 400);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::None);
    m_startLabel.setText(u"LBL_Start_Date");
    m_startLabel.setAlignment(4);
    m_endLabel.setText(u"LBL_End_Date");
    m_endLabel.setAlignment(4);
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 10, 10, 10, 10, { kFillTrack, 20, kFillTrack, 5, 80 }, { 25, 25, kFillTrack });
    pane.add(&m_startLabel, 0, 0, 1, 1, 0);
    pane.add(&m_startCalendar, 0, 1, 1, 2, 0);
    pane.add(&m_endLabel, 2, 0, 1, 1, 0);
    pane.add(&m_endCalendar, 2, 1, 1, 2, 0);
    pane.add(&m_ok, 4, 0, 1, 1, 0);
    pane.add(&m_cancel, 4, 1, 1, 1, 0);
}

void vokGetDateRangeDialog::acceptRange()
{
    vokString start = m_startCalendar.getSelectedDate();
    vokString end = m_endCalendar.getSelectedDate();
    if (start.compare(end) > 0) {
        showWarning(u"Start date cannot be after the end date", u"Invalid date range", 0);
        return;
    }
    m_startText = start;
    m_endText = end;
    m_okFlag = 1;
    closeWindow();
}

void vokGetDateRangeDialog::onEnterKey()
{
    acceptRange();
}

void vokGetDateRangeDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
