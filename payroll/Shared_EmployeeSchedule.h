#pragma once

// The weekly working hours of the active employees: the employee list above, the week of the
// chosen one below (one row per weekday, 96 quarter hours a row). Set Schedule marks a span of a
// day through the time chooser, Delete Schedule clears a day; each change is written at once into
// the employee's row of employee_schedule. A failed write shows the database's error and the week
// goes back to what is stored.

#include "framework/vokDialog.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokSchedule.h"

#include <array>
#include <string>

class Status;
class vokDatabase;

constexpr int kScheduleDayCount = 7;

// One employee's standing week, Monday first: each day 96 characters, 'Y' for a quarter hour
// worked and 'N' for one not worked (character k begins k x 15 minutes after midnight).
struct WeekSchedule {
    std::array<std::string, kScheduleDayCount> days;
    WeekSchedule();
};

enum class ScheduleRead {
    Found, // the employee's row was read
    Missing, // the employee has no row: the week is empty
    Failed, // the table could not be read: the week is empty
};

// The stored text of a day as 96 quarter hours: 'Y' (or 'y') counts as worked, any other
// character and any quarter hour beyond a short text as not worked; characters past 96 are
// dropped.
std::string scheduleDayText(const vokString& stored);

// The quarter hours of a span from start to end time: first is the one that begins at the start,
// last the one that ends at the end. False when the span holds no whole quarter hour of the day.
bool scheduleSpan(int startHour, int startMinute, int endHour, int endMinute, int& first, int& last);

// Marks quarter hours first to last of the day as worked. A shift of the day that holds the first
// or the last of them is replaced as a whole, shifts inside the span merge into it and shifts
// elsewhere stay. The day is left as it was when the span lies outside it.
void markScheduleSpan(std::string& day, int first, int last);

// The week of the employee as stored.
ScheduleRead readEmployeeWeek(vokDatabase* database, int employeeNumber, WeekSchedule& week);

// Writes the whole week into the employee's row, adding the row when there is none; a failure
// tells the database's error.
[[nodiscard]] Status writeEmployeeWeek(vokDatabase* database, int employeeNumber, const WeekSchedule& week);

class Shared_EmployeeSchedule : public vokDialog, public vokSelectionHandler {
public:
    static constexpr int kDoneCommand = 1;
    static constexpr int kSetScheduleCommand = 3;
    static constexpr int kDeleteScheduleCommand = 4;

    Shared_EmployeeSchedule();
    ~Shared_EmployeeSchedule() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    // Shows the week of the grid's current employee.
    void employeeSelected();
    void showWeek(int employeeNumber);
    // Asks for a span of the selected day, marks it and writes the week.
    void setDayHours();
    // Clears the selected day after a Yes and writes the week.
    void deleteDaySchedule();

    vokSchedule& getWeekView() { return m_week; }
    vokTable& getGrid() { return m_grid; }
    vokButton& getSetButton() { return m_setButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getDoneButton() { return m_doneButton; }
    const vokString& getWeekTitle() const { return m_weekTitle; }

private:
    // The employee of the week view and its selected day; false after the warning.
    bool selectedDay(int& employeeNumber, int& day);
    // The week as the view shows it.
    WeekSchedule shownWeek();
    // Writes the shown week; after a failed write the error is shown and the stored week comes back.
    void saveWeek(int employeeNumber, const WeekSchedule& week);
    void enableEditing(int enabled);

    vokSchedule m_week;
    vokTable m_grid;
    vokButton m_setButton;
    vokButton m_deleteButton;
    vokButton m_doneButton;
    vokString m_weekTitle;
};
