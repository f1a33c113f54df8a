/*
 * Sets up the general search dialog for table employee in its constructor, leaving the caller to
 * show it and read the selection.
 */
#include "common/Shared_EmployeeSearchDialog.h"

Shared_EmployeeSearchDialog::Shared_EmployeeSearchDialog()
{
    setTitle(u"Please select an Employee");
    setTableName(u"employee");
    addResultColumn(u"identityemployeeno", u"Employee\nNo", 100, 1);
    addResultColumn(u"firstname", u"First\nName", 100, 1);
    addResultColumn(u"lastname", u"Last\nName", 100, 1);
    addResultColumn(u"address", u"Address", 200, 1);
    addResultColumn(u"zipcode", u"Zipcode", 70, 1);
    addResultColumn(u"telephone", u"Telephone", 100, 1);
    addResultColumn(u"CreatedDate", u"Created\nDate", 100, 7);
    // Cell-Phone, City and Date of Birth can be searched though the result list does not show
    // them.
    addFilterColumn(u"firstname", u"First Name");
    addFilterColumn(u"lastname", u"Last Name");
    addFilterColumn(u"zipcode", u"Zipcode");
    addFilterColumn(u"telephone", u"Telephone");
    addFilterColumn(u"cellphone", u"Cell-Phone");
    addFilterColumn(u"city", u"City");
    addFilterColumn(u"dob", u"Date of Birth");
    // The employee number is the key that chooseEmployee passes to loadEmployee; the last name is
    // the display text.
    setKeyAndDisplayColumns(u"identityemployeeno", u"lastname");
}

Shared_EmployeeSearchDialog::~Shared_EmployeeSearchDialog() = default;
