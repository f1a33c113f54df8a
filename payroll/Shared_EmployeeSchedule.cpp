#include "payroll/Shared_EmployeeSchedule.h"

#include "common/DatabaseErrorText.h"
#include "framework/PlainDecimal.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "payroll/Shared_ScheduleHours.h"
#include "widgets/StockDialogParts.h"

#include <climits>

namespace {

constexpr char16_t kNumberColumn[] = u"identityemployeeno";
constexpr int kQuarterHours = vokSchedule::kSlotCount;
constexpr int kLeft = 0;
constexpr int kText = 1;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

struct Day {
    const char16_t* name; // the week view's entry
};
const Day kDays[kScheduleDayCount] = {
    { u"Monday" },
    { u"Tuesday" },
    { u"Wednesday" },
    { u"Thursday" },
    { u"Friday" },
    { u"saturday" },
    { u"Sunday" },
};

vokString toText(const std::string& day)
{
    return vokString::fromUtf8(day);
}

// The employee number of the grid's text: a whole decimal number, blanks around it allowed.
bool parseNumber(const vokString& text, int& number)
{
    long long value = 0;
    if (trimmed(text).length() == 0 || !readPlainWholeNumber(text, { 0, INT_MAX, 0 }, value))
        return false;
    number = static_cast<int>(value);
    return true;
}

}

Shared_EmployeeSchedule::Shared_EmployeeSchedule()
{
    setCancelButton(m_doneButton);
}

Shared_EmployeeSchedule::~Shared_EmployeeSchedule() = default;

void Shared_EmployeeSchedule::buildUI(WindowEvent&)
{
    setSize(1000, 700);
    setTitle(u"LBL_Employee_Schedule");
    setCentered(1);
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_ok.gif");
    setUpButton(m_setButton, this, u"LBL_Set_Schedule", kSetScheduleCommand, u"\\button_calendar.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete_Schedule", kDeleteScheduleCommand, u"\\button_delete.gif");
    m_weekTitle = u"LBL_Selected_Employee_Schedule";
    m_week.setTitle(m_weekTitle);

    if (vokTablePanel* pane = getContentPane()) {
        pane->setInsets(20, 20, 20, 20);
        for (int column = 0; column < 11; ++column)
            pane->addColumn(column % 2 == 0 ? vokTablePanel::kFillSize : 5);
        for (int height : { 25, 235, 10, vokTablePanel::kFillSize, 10, 30 })
            pane->addRow(height);
        pane->add(&m_grid, 0, 0, 11, 2, 0);
        pane->add(&m_week, 0, 3, 11, 1, 0);
        pane->add(&m_setButton, 0, 5, 1, 1, 0);
        pane->add(&m_deleteButton, 2, 5, 1, 1, 0);
        pane->add(&m_doneButton, 10, 5, 1, 1, 0);
    }

    m_grid.setTitle(u"Employees");
    for (auto [field, title] : { std::pair { u"firstname", u"First Name" }, std::pair { u"lastname", u"Last Name" },
             std::pair { u"workposition", u"Title" } })
        m_grid.addColumn(field, title, 100, kLeft, 0, kText, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1,
            0, 0, 0, 0, vokString(), vokString(), 0);
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(u"employee", 1);
    m_grid.setSelectionHandler(this);
    // Selecting the first row shows its week through the selection notice.
    if (m_grid.selectRow(0) != 1)
        employeeSelected();
}

void Shared_EmployeeSchedule::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kDoneCommand:
        requestClose();
        return;
    case kSetScheduleCommand:
        setDayHours();
        return;
    case kDeleteScheduleCommand:
        deleteDaySchedule();
        return;
    default:
        return;
    }
}

void Shared_EmployeeSchedule::selectionChanged(SelectionEvent&)
{
    employeeSelected();
}

void Shared_EmployeeSchedule::employeeSelected()
{
    m_week.setPaintEnabled(0);
    int row = 0;
    vokString text;
    int number = 0;
    if (m_grid.isBound() && m_grid.getCurrentRow(row) == 1 && m_grid.getCurrentRowValue(kNumberColumn, text) == 1) {
        if (parseNumber(text, number)) {
            vokString first;
            vokString last;
            m_grid.getCurrentRowValue(u"firstname", first);
            m_grid.getCurrentRowValue(u"lastname", last);
            m_weekTitle = vokString(u"Schedule of employee: ") + first + u" " + last;
            m_week.setTitle(m_weekTitle);
            showWeek(number);
        } else {
            // A row without a usable number has no week to show or to write.
            m_week.removeAllEntries();
            m_weekTitle = u"LBL_Selected_Employee_Schedule";
            m_week.setTitle(m_weekTitle);
        }
    }
    m_week.setPaintEnabled(1);
    m_week.repaint();
}

void Shared_EmployeeSchedule::showWeek(int employeeNumber)
{
    m_week.removeAllEntries();
    for (const Day& day : kDays)
        m_week.addEntry(day.name, employeeNumber);
    WeekSchedule week;
    const ScheduleRead read = readEmployeeWeek(theApplication.getDatabase(), employeeNumber, week);
    for (int day = 0; day < kScheduleDayCount; ++day)
        m_week.setSlotsByName(kDays[day].name, toText(week.days[static_cast<std::size_t>(day)]));
    m_week.setPaintEnabled(1);
    // A week that could not be read is not written over: the empty days shown are not the
    // stored ones.
    enableEditing(read == ScheduleRead::Failed ? 0 : 1);
    if (read == ScheduleRead::Failed)
        showError(failureText(u"The schedule of the selected employee could not be read.", databaseError()),
            u"Database Error", 0);
}

void Shared_EmployeeSchedule::enableEditing(int enabled)
{
    m_setButton.setEnabled(enabled);
    m_deleteButton.setEnabled(enabled);
}

bool Shared_EmployeeSchedule::selectedDay(int& employeeNumber, int& day)
{
    vokString name;
    if (m_week.getSelectedEntry(day, name, employeeNumber) != 1 || day < 0 || day >= kScheduleDayCount) {
        showWarning(u"Please select a day", u"No day is selected", 0);
        return false;
    }
    return true;
}

WeekSchedule Shared_EmployeeSchedule::shownWeek()
{
    WeekSchedule week;
    for (int day = 0; day < kScheduleDayCount; ++day) {
        vokString slots;
        if (m_week.getSlotsByName(kDays[day].name, slots) == 1)
            week.days[static_cast<std::size_t>(day)] = scheduleDayText(slots);
    }
    return week;
}

void Shared_EmployeeSchedule::setDayHours()
{
    int number = 0;
    int day = 0;
    if (!selectedDay(number, day))
        return;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    Shared_ScheduleHours chooser;
    if (chooser.chooseTimes(this, startHour, startMinute, endHour, endMinute) != 1)
        return;
    int first = 0;
    int last = 0;
    if (!scheduleSpan(startHour, startMinute, endHour, endMinute, first, last))
        return;
    WeekSchedule week = shownWeek();
    markScheduleSpan(week.days[static_cast<std::size_t>(day)], first, last);
    saveWeek(number, week);
}

void Shared_EmployeeSchedule::deleteDaySchedule()
{
    int number = 0;
    int day = 0;
    if (!selectedDay(number, day))
        return;
    if (askQuestion(u"Are you sure you want to delete the selected day schedule?", u"Confirm Deletion", kYesNo) != kYes)
        return;
    WeekSchedule week = shownWeek();
    week.days[static_cast<std::size_t>(day)] = std::string(kQuarterHours, 'N');
    saveWeek(number, week);
}

void Shared_EmployeeSchedule::saveWeek(int employeeNumber, const WeekSchedule& week)
{
    if (Status status = writeEmployeeWeek(theApplication.getDatabase(), employeeNumber, week); !status) {
        showError(failureText(u"Error saving the selected employee schedule.", status), u"Save error", 0);
        // The week shown is the one stored, not the change that could not be written.
        showWeek(employeeNumber);
        return;
    }
    for (int day = 0; day < kScheduleDayCount; ++day)
        m_week.setSlotsByName(kDays[day].name, toText(week.days[static_cast<std::size_t>(day)]));
}
