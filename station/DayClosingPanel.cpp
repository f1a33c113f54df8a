/*
 * Ties a list and a date label to one business date and gives the derived editors their common
 * reactions to writes. loadDay sets the date that later calls of openList filter by, so it has to
 * come before any of them.
 */
#include "station/DayClosingPanel.h"

#include "common/DatabaseErrorText.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "station/StationInternal.h"

DayClosingPanel::DayClosingPanel(const char16_t* table, const char16_t* title)
    : m_table(table)
{
    setInsets(0, 0, 0, 0);
    setUpEditorTitle(m_title, title);
    setUpEditorDateLabel(m_dateLabel);
    m_list.setMouseHandler(this);
}

DayClosingPanel::~DayClosingPanel() = default;

void DayClosingPanel::mouseClicked(MouseEvent&)
{
}

void DayClosingPanel::loadDay(const vokString& date)
{
    // The date is stored first because openList reads m_date, not the parameter.
    m_date = date;
    m_dateLabel.setText(formatDisplayDate(date));
    clear();
    openList();
}

void DayClosingPanel::openList()
{
    openDayList(m_list, m_table, m_date);
}

void DayClosingPanel::showWriteError(const vokString& message)
{
    // The message is put together from the database's error before the list is read again, which
    // is a database access of its own.
    showError(failureText(message, databaseError()), u"Database Error", 0);
    openList();
}

void DayClosingPanel::deleteCurrentRow(const char16_t* failureMessage)
{
    switch (deleteListRow(*this, m_list)) {
    case ListDeletion::NotDone:
        return;
    case ListDeletion::Failed:
        showWriteError(failureMessage);
        return;
    // Only a deletion that went through clears the typed fields; one that was not done leaves list
    // and fields as they are.
    case ListDeletion::Deleted:
        openList();
        clear();
        return;
    }
}
