#pragma once

// Reading a department and creating one from its name alone.

#include "framework/vokString.h"

class DEPARTMENTINFO;
class vokWindow;

// 1 when the active department of that number was loaded, else 0 with the record untouched.
int loadDepartment(vokString number, DEPARTMENTINFO& record);

// Creates a department with that name and the next number of "IDENTITYDEPTNO" and gives the
// number; 1 when it was created. An empty name answers 0 at once; a name that an active
// department has, or a database failure, is reported in an error box over the parent window and
// answers 0 with the number text unchanged.
int addDepartmentByName(vokWindow* parent, vokString name, vokString& number);
