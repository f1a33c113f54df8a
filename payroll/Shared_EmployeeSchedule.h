#pragma once

// The weekly working hours of the active employees: the employee list above, the week of the
// chosen one below (one row per weekday, 96 quarter hours a row). Set Schedule marks a span of a
// day through the time chooser, Delete Schedule clears a day; each change is written at once into
// the employee's row of employee_schedule. A failed write shows the database's error and the week
// goes back to what is stored.

#include "framework/vokDialog.h"
#include "payroll/WeekSchedule.h"
#include "framework/vokSelectionHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokSchedule.h"

#include <array>
#include <string>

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
