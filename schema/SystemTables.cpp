// The system's own setup: company profile, settings, roles and tasks, identity keys, states.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kCompanyprofileColumns[] = {
    // column            type     size  width  key
    { "companyname",      kText,   100,  100,   kNoKey },
    { "companyaddress",   kText,   100,  100,   kNoKey },
    { "companycity",      kText,   50,   100,   kNoKey },
    { "companystate",     kText,   30,   100,   kNoKey },
    { "companyzipcode",   kText,   30,   100,   kNoKey },
    { "companytelephone", kText,   30,   100,   kNoKey },
    { "companyfax",       kText,   30,   100,   kNoKey },
    { "companyemail",     kText,   100,  100,   kNoKey },
    { "companywebsite",   kText,   120,  100,   kNoKey },
};

// The setup screen's settings and the drawer kick both use the first row of this table, so a
// renamed column has to change in both places too. The 60 characters of devicestring limit how
// much a kick can send: fifteen three-digit numbers with one separator between them take 59.
const SchemaColumn kCashdrawerColumns[] = {
    // column        type     size  width  key
    { "CreatedDate",  kText,   10,   100,   kNoKey },
    { "devicestring", kText,   60,   100,   kNoKey },
    { "porttype",     kText,   10,   100,   kNoKey },
    { "portno",       kText,   10,   100,   kNoKey },
    { "devicetype",   kText,   10,   100,   kNoKey },
};

// smtpport is text, unlike the hours and minutes of kGeneralsetupColumns, so code that needs a
// number has to convert it.
const SchemaColumn kEmailsetupColumns[] = {
    // column            type     size  width  key
    { "CreatedDate",      kText,   10,   100,   kNoKey },
    { "smtpserver",       kText,   150,  100,   kNoKey },
    { "smtpport",         kText,   30,   100,   kNoKey },
    { "smtpemailaccount", kText,   150,  100,   kNoKey },
};

// A size of 0 is right for the kNumber columns, whose width is fixed. Start and end times are
// split into an hour and a minute column, and the date format into three texts of at most ten
// characters. The texts of size 1 have room for a single character only.
const SchemaColumn kGeneralsetupColumns[] = {
    // column                  type     size  width  key
    { "CreatedDate",            kText,   10,   100,   kNoKey },
    { "lookandfeel",            kNumber, 0,    80,    kNoKey },
    { "starthour",              kNumber, 0,    80,    kNoKey },
    { "startminute",            kNumber, 0,    80,    kNoKey },
    { "endhour",                kNumber, 0,    80,    kNoKey },
    { "endminute",              kNumber, 0,    80,    kNoKey },
    { "printsmallreceipts",     kText,   1,    100,   kNoKey },
    { "autoshipinvoices",       kText,   1,    100,   kNoKey },
    { "appointmentincrement",   kNumber, 0,    80,    kNoKey },
    { "cash_register_port",     kText,   10,   100,   kNoKey },
    { "cash_register_baudrate", kText,   10,   100,   kNoKey },
    { "cash_register_parity",   kText,   10,   100,   kNoKey },
    { "cash_register_bitdata",  kText,   10,   100,   kNoKey },
    { "cash_register_stopbit",  kText,   10,   100,   kNoKey },
    { "startingcustomerno",     kNumber, 0,    80,    kNoKey },
    { "dateformatpart1",        kText,   10,   100,   kNoKey },
    { "dateformatpart2",        kText,   10,   100,   kNoKey },
    { "dateformatpart3",        kText,   10,   100,   kNoKey },
    { "telephoneformat",        kText,   20,   100,   kNoKey },
};

// The only table in this file with key columns, and it has two: the address number and the owner's
// number. addressowner is a one-character text outside the key.
const SchemaColumn kAddressesColumns[] = {
    // column             type     size  width  key
    { "CreatedDate",       kText,   10,   100,   kNoKey },
    { "identityaddressno", kNumber, 0,    100,   kKey },
    { "addressowner",      kText,   1,    100,   kNoKey },
    { "addressownerid",    kNumber, 0,    100,   kKey },
    { "addressname",       kText,   50,   100,   kNoKey },
    { "address",           kText,   60,   100,   kNoKey },
    { "city",              kText,   35,   100,   kNoKey },
    { "state",             kText,   20,   100,   kNoKey },
    { "zipcode",           kText,   15,   100,   kNoKey },
    { "sdate",             kText,   10,   100,   kNoKey },
    { "addresstype",       kText,   1,    100,   kNoKey },
};

// A hash longer than ten characters does not fit userpassword, hence the separate, wider column.
// Because appendTable completes an existing table, an older adminlogin gains passwordhash and
// keeps its rows.
const SchemaColumn kAdminloginColumns[] = {
    // column        type     size  width  key
    { "CreatedDate",  kText,   10,   100,   kNoKey },
    { "username",     kText,   10,   100,   kNoKey },
    { "userpassword", kText,   10,   100,   kNoKey }, // an older scrambled password, emptied once hashed
    { "passwordhash", kText,   128,  100,   kNoKey },
};

// The trailing 1 is the scale, which is 0 wherever it is left out. identityroleid is defined the
// same way in kUserroleAttributesColumns; change the two together, so that a role's number has one
// form in both tables.
const SchemaColumn kUserrolesColumns[] = {
    // column          type     size  width  key
    { "CreatedDate",    kText,   10,   100,   kNoKey },
    { "identityroleid", kNumber, 0,    100,   kNoKey, 1 },
    { "rolename",       kText,   25,   100,   kNoKey },
};

// A row pairs a role's number with a task's name, not with a task number. A task that is renamed
// in application_tasks therefore no longer matches the rows that hold its old name here.
const SchemaColumn kUserroleAttributesColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "identityroleid",        kNumber, 0,    100,   kNoKey, 1 },
    { "application_task_name", kText,   40,   100,   kNoKey },
};

// Seeding compares the stored names with its own list at every start. The longest seeded name,
// PROCESS_ADJUSTINVENTORYPRICES, has 29 characters and fits the 40; a name stored shortened would
// not match and would be added again.
const SchemaColumn kApplicationTasksColumns[] = {
    // column                 type     size  width  key
    { "CreatedDate",           kText,   10,   100,   kNoKey },
    { "application_task_name", kText,   40,   100,   kNoKey },
};

// Not the table that the drawer kick reads: port and device string come from cashdrawer.
const SchemaColumn kCashDrawerSettingsColumns[] = {
    // column           type     size  width  key
    { "CreatedDate",     kText,   10,   100,   kNoKey },
    { "key_combination", kText,   50,   100,   kNoKey },
};

// One row per counter, found by keyname. No key is declared on keyname; seeding avoids duplicates
// by adding only names that are absent, and it leaves the keyvalue of an existing row alone. New
// rows start at 0, except IDENTITYEMPLOYEENO, which starts at 1.
const SchemaColumn kIdentitykeysColumns[] = {
    // column       type     size  width  key
    { "CreatedDate", kText,   10,   100,   kNoKey },
    { "keyname",     kText,   40,   100,   kNoKey },
    { "keyvalue",    kNumber, 0,    80,    kNoKey },
};

// Seeding fills an empty table and writes the code into both columns, so Alabama starts as AL in
// abbreviation and in statename.
const SchemaColumn kStatesColumns[] = {
    // column        type     size  width  key
    { "CreatedDate",  kText,   10,   100,   kNoKey },
    { "abbreviation", kText,   20,   100,   kNoKey },
    { "statename",    kText,   60,   100,   kNoKey },
};

const SchemaColumn kLanguageSettingsColumns[] = {
    // column            type     size  width  key
    { "CreatedDate",      kText,   10,   100,   kNoKey },
    { "language_name",    kText,   50,   100,   kNoKey },
    { "is_right_to_left", kText,   1,    100,   kNoKey },
    { "date_format",      kText,   30,   100,   kNoKey },
};
// clang-format on

}

// These definitions are visible to other sources only because SchemaInternal.h declares them
// extern first; a const object at namespace scope is otherwise private to its source. Each one
// holds a view of its column array, not a copy, so the array must have static lifetime, as those
// above have.
const SchemaTable kCompanyprofileTable { "companyprofile", kCompanyprofileColumns };
const SchemaTable kCashdrawerTable { "cashdrawer", kCashdrawerColumns };
const SchemaTable kEmailsetupTable { "emailsetup", kEmailsetupColumns };
const SchemaTable kGeneralsetupTable { "generalsetup", kGeneralsetupColumns };
const SchemaTable kAddressesTable { "addresses", kAddressesColumns };
const SchemaTable kAdminloginTable { "adminlogin", kAdminloginColumns };
const SchemaTable kUserrolesTable { "userroles", kUserrolesColumns };
const SchemaTable kUserroleAttributesTable { "userrole_attributes", kUserroleAttributesColumns };
// The seed lists and the drawer code name their tables with string literals of their own, so a
// table renamed here has to be renamed there as well.
const SchemaTable kApplicationTasksTable { "application_tasks", kApplicationTasksColumns };
const SchemaTable kCashDrawerSettingsTable { "cash_drawer_settings", kCashDrawerSettingsColumns };
const SchemaTable kIdentitykeysTable { "identitykeys", kIdentitykeysColumns };
const SchemaTable kStatesTable { "states", kStatesColumns };
const SchemaTable kLanguageSettingsTable { "language_settings", kLanguageSettingsColumns };
