#pragma once

// Reading an employee (table employee).

#include "framework/vokString.h"

#include <span>

class EMPLOYEEINFO;

// A column of table employee and the field of the record that carries it.
struct EmployeeColumn {
    const char16_t* column;
    vokString EMPLOYEEINFO::*field;
};

// The columns that the record carries besides identityemployeeno, in the loader's order. Neither
// the password column nor its hash is among them: a password is checked where it is entered and
// never comes back out of the table.
std::span<const EmployeeColumn> employeeColumns();

// 1 when the active employee of that number was loaded, else 0. Every field takes its column as
// stored except userpassword: the stored password is never read, and the field is left empty.
int loadEmployee(const vokString& number, EMPLOYEEINFO* record);
