/*
 * Offers quarter-hour start and end times between the stored business hours and hands an accepted
 * pair back to the caller. chooseTimes copies the caller's values into the members and runs the
 * dialog; buildUI lays it out and has fillTimes load both lists from the settings row. onOk parses
 * the selected texts into the members and sets m_result, which is what chooseTimes looks at once
 * the dialog has closed. The caller's four values are written only after that, so a cancelled or
 * refused choice never reaches them.
 */
#include "payroll/Shared_ScheduleHours.h"

#include "common/SettingsRow.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char16_t kGeneralSetupTable[] = u"generalsetup";
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

vokString timeText(int hour, int minute)
{
    char text[16] {};
    std::snprintf(text, sizeof(text), "%02d:%02d", hour, minute);
    return vokString::fromUtf8(text);
}

// A time of the list: "HH:MM" split at its first colon; a text without one leaves both as they were.
void splitTime(const vokString& text, int& hour, int& minute)
{
    int colon = text.find(u":", 0, 0);
    if (colon < 0)
        return;
    // "09:45" gives 9 and 45; the length -1 takes everything after the colon.
    hour = text.left(colon).toInt();
    minute = text.mid(colon + 1, -1).toInt();
}

}

Shared_ScheduleHours::Shared_ScheduleHours()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_ScheduleHours::~Shared_ScheduleHours() = default;

int Shared_ScheduleHours::chooseTimes(vokWindow* parent, int& startHour, int& startMinute, int& endHour, int& endMinute)
{
    m_startHour = startHour;
    m_startMinute = startMinute;
    m_endHour = endHour;
    m_endMinute = endMinute;
    // Cleared on each run, or an OK from an earlier run would make a cancelled one count as
    // accepted.
    m_result = 0;
    showModal(parent);
    if (m_result != 1)
        return 0;
    startHour = m_startHour;
    startMinute = m_startMinute;
    endHour = m_endHour;
    endMinute = m_endMinute;
    return 1;
}

void Shared_ScheduleHours::buildUI(WindowEvent&)
{
    setSize(400, 330);
    setCentered(1);
    setTitle(u"LBL_Select_Times");
    m_title.setText(u"LBL_Business_Hours");
    m_title.setAlignment(kCentred);
    m_businessHours.setAlignment(kCentred);
    m_startLabel.setText(u"LBL_Start_Time");
    m_startLabel.setAlignment(kRight);
    m_endLabel.setText(u"LBL_End_Time");
    m_endLabel.setAlignment(kRight);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, nullptr);
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, nullptr);

    vokTablePanel* pane = getContentPane();
    // Row 2, the one 10 high, holds no widget and sets the heading apart from the two choices.
    setUpPane(*pane, 20, 20, 20, 20, { 100, vokTablePanel::kFillSize, 100 }, { 25, 25, 10, 25, 25 });
    pane->add(&m_title, 0, 0, 3, 1, 0);
    pane->add(&m_businessHours, 0, 1, 3, 1, 0);
    pane->add(&m_startLabel, 0, 3, 1, 1, 0);
    pane->add(&m_startTimes, 1, 3, 1, 1, 0);
    pane->add(&m_okButton, 2, 3, 1, 1, 0);
    pane->add(&m_endLabel, 0, 4, 1, 1, 0);
    pane->add(&m_endTimes, 1, 4, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 4, 1, 1, 0);
    fillTimes();
}

// The quarter hours from the business start to the business end; a missing row or a failed
// read gives 00:00 to 23:45. Stored hours beyond the clock are held to 0..23 and minutes to
// 0..59, so that every time offered is a time of day.
void Shared_ScheduleHours::fillTimes()
{
    // Emptied first, so that filling again does not list every time twice.
    m_startTimes.removeAllItems();
    m_endTimes.removeAllItems();
    // The clamps below pick these by position: both hours come first, then both minutes.
    SettingsValue values[] = { { u"starthour", u"0" }, { u"endhour", u"23" }, { u"startminute", u"0" }, { u"endminute", u"45" } };
    readSettingsRow(theApplication.getDatabase(), kGeneralSetupTable, values);
    const int startHour = std::clamp(values[0].value.toInt(), 0, kLastHour);
    const int endHour = std::clamp(values[1].value.toInt(), 0, kLastHour);
    const int startMinute = std::clamp(values[2].value.toInt(), 0, kLastMinute);
    const int endMinute = std::clamp(values[3].value.toInt(), 0, kLastMinute);

    static const char16_t* const kQuarters[] = { u":00", u":15", u":30", u":45" };
    for (int hour = startHour; hour <= endHour; ++hour) {
        // Only the first and the last hour are cut short. Business hours of 08:30 to 17:15 begin
        // at quarter 30 / 15 = 2, so 08:30, and end before quarter 15 / 15 + 1 = 2, so 17:15 is
        // the last time offered. When both fall in one hour, both cuts apply to it.
        int first = hour == startHour ? startMinute / 15 : 0;
        int end = hour == endHour ? endMinute / 15 + 1 : 4;
        for (int quarter = first; quarter < end; ++quarter) {
            // timeText pads the hour to two digits, so left(2) is the whole hour and the quarter's
            // text completes it.
            vokString text = timeText(hour, 0).left(2) + kQuarters[quarter];
            m_startTimes.addItem(text, vokString(), 1);
            m_endTimes.addItem(text, vokString(), 1);
        }
    }
    const vokString start = timeText(startHour, startMinute);
    const vokString end = timeText(endHour, endMinute);
    m_startTimes.selectText(start);
    m_endTimes.selectText(end);
    m_businessHours.setText(start + u" - " + end);
}

void Shared_ScheduleHours::onOk()
{
    // With nothing selected in either list both times read 00:00, which the check below refuses.
    vokString start = m_startTimes.getSelectedIndex() < 0 ? vokString(u"00:00") : m_startTimes.getSelectedText();
    vokString end = m_endTimes.getSelectedIndex() < 0 ? vokString(u"00:00") : m_endTimes.getSelectedText();
    splitTime(start, m_startHour, m_startMinute);
    splitTime(end, m_endHour, m_endMinute);
    // Minutes matter only within the same hour: 09:45 to 10:00 passes, 09:00 to 09:00 does not. A
    // refusal leaves the dialog open and m_result at 0.
    if (m_startHour > m_endHour || (m_startHour == m_endHour && m_startMinute >= m_endMinute)) {
        showWarning(u"Ending time cannot be prior to starting time.", u"Error", 0);
        return;
    }
    // Set before closing, since chooseTimes reads it as soon as showModal returns.
    m_result = 1;
    closeWindow();
}

void Shared_ScheduleHours::onEnterKey()
{
    onOk();
}

void Shared_ScheduleHours::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
