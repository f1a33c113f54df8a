#pragma once

// Reading an employee (table employee).

#include "framework/vokString.h"

class EMPLOYEEINFO;

// 1 when the active employee of that number was loaded, else 0. Every field takes its column as
// stored except userpassword: the stored password is never read, and the field is left empty.
int loadEmployee(const vokString& number, EMPLOYEEINFO* record);
