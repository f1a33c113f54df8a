#pragma once

// What the payroll entry dialog and the cycle report read for their choices: every employee (also
// those set inactive) and every payroll cycle, and the pay date of a cycle.

#include "payroll/PayrollChoice.h"

#include <vector>

class vokDatabase;

// "first last" per employee row, in the table's order; false when the table cannot be read.
[[nodiscard]] bool readEmployeeChoices(vokDatabase* database, std::vector<PayrollChoice>& employees);

// "start-end" per payroll cycle row, in the table's order; false when the table cannot be read.
[[nodiscard]] bool readCycleChoices(vokDatabase* database, std::vector<PayrollChoice>& cycles);

// The pay date of the cycle of that number; false when there is none or it cannot be read.
[[nodiscard]] bool readCyclePayDate(vokDatabase* database, const vokString& cycle, vokString& payDate);
