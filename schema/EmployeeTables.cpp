// Employees, job titles, weekly schedules, commissions and worked hours.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kEmployeeColumns[] = {
    // column                  type     size  width  key
    { "CreatedDate",            kText,   10,   100,   kNoKey },
    { "identityemployeeno",     kNumber, 0,    100,   kKey },
    { "employeeid",             kText,   20,   100,   kNoKey },
    { "firstname",              kText,   40,   150,   kNoKey },
    { "lastname",               kText,   40,   150,   kNoKey },
    { "ssn",                    kText,   11,   100,   kNoKey },
    { "dob",                    kText,   10,   100,   kNoKey },
    { "gender",                 kText,   1,    200,   kNoKey },
    { "address",                kText,   60,   200,   kNoKey },
    { "city",                   kText,   35,   150,   kNoKey },
    { "state",                  kText,   20,   100,   kNoKey },
    { "zipcode",                kText,   15,   100,   kNoKey },
    { "telephone",              kText,   14,   100,   kNoKey },
    { "cellphone",              kText,   14,   100,   kNoKey },
    { "workposition",           kText,   20,   100,   kNoKey }, // holds a position title whole
    { "manager",                kText,   40,   150,   kNoKey },
    { "hiredate",               kText,   10,   100,   kNoKey },
    { "terminationdate",        kText,   10,   100,   kNoKey },
    { "username",               kText,   10,   100,   kNoKey },
    { "userpassword",           kText,   10,   100,   kNoKey }, // an older scrambled password, emptied once hashed
    { "passwordhash",           kText,   128,  100,   kNoKey },
    { "employeestanding",       kText,   20,   150,   kNoKey },
    { "identityroleid",         kNumber, 0,    100,   kNoKey },
    { "loggedin",               kText,   1,    100,   kNoKey },
    { "punchedin",              kText,   1,    100,   kNoKey },
    { "punchedinTime",          kText,   10,   100,   kNoKey },
    { "punchedinDate",          kText,   10,   100,   kNoKey },
    { "contactname",            kText,   40,   150,   kNoKey },
    { "contactaddress",         kText,   60,   200,   kNoKey },
    { "contactcity",            kText,   35,   150,   kNoKey },
    { "contactstate",           kText,   20,   100,   kNoKey },
    { "contactzipcode",         kText,   15,   100,   kNoKey },
    { "contactphone",           kText,   14,   100,   kNoKey },
    { "contactcellphone",       kText,   14,   100,   kNoKey },
    { "relationtoemployee",     kText,   20,   100,   kNoKey },
    { "worksoncommission",      kText,   1,    100,   kNoKey },
    { "overrideitemcommission", kText,   1,    100,   kNoKey },
    { "commissionrate",         kText,   10,   100,   kNoKey },
    { "commissionMethod",       kText,   1,    100,   kNoKey },
    { "picturefilename",        kText,   50,   100,   kNoKey },
    { "number_of_allowances",   kText,   10,   100,   kNoKey },
    { "additional_withholding", kText,   10,   100,   kNoKey },
    { "marital_status",         kText,   1,    100,   kNoKey },
    { "payrate",                kText,   10,   100,   kNoKey },
    { "ytd_income",             kText,   15,   100,   kNoKey },
};

const SchemaColumn kEmploymentPositionsColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "position",    kText,   20,   100,   kNoKey },
};

const SchemaColumn kPaidCommissionsColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kKey },
    { "sdate",              kText,   10,   100,   kNoKey },
    { "amount",             kText,   15,   100,   kNoKey },
    { "checkno",            kText,   15,   100,   kNoKey },
};

const SchemaColumn kEmployeeWorkedHoursColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kKey },
    { "sdate",              kText,   10,   100,   kNoKey },
    { "regularhours",       kText,   5,    100,   kNoKey },
    { "overtimehours",      kText,   5,    100,   kNoKey },
};

const SchemaColumn kEmployeeScheduleColumns[] = {
    // column              type     size  width  key
    { "CreatedDate",        kText,   10,   100,   kNoKey },
    { "identityemployeeno", kNumber, 0,    100,   kKey },
    { "description",        kText,   60,   100,   kNoKey },
    { "monhours",           kText,   96,   100,   kNoKey },
    { "tuehours",           kText,   96,   100,   kNoKey },
    { "wedhours",           kText,   96,   100,   kNoKey },
    { "thuhours",           kText,   96,   100,   kNoKey },
    { "frihours",           kText,   96,   100,   kNoKey },
    { "sathours",           kText,   96,   100,   kNoKey },
    { "sunhours",           kText,   96,   100,   kNoKey },
};
// clang-format on

}

const SchemaTable kEmployeeTable { "employee", kEmployeeColumns };
const SchemaTable kEmploymentPositionsTable { "employment_positions", kEmploymentPositionsColumns };
const SchemaTable kPaidCommissionsTable { "PaidCommissions", kPaidCommissionsColumns };
const SchemaTable kEmployeeWorkedHoursTable { "EmployeeWorkedHours", kEmployeeWorkedHoursColumns };
const SchemaTable kEmployeeScheduleTable { "employee_schedule", kEmployeeScheduleColumns };
