/*
 * Sets up the general search dialog for table customers in its constructor, so a caller has only
 * to show it and read the selection.
 */
#include "common/Shared_CustomerSearchDialog.h"

Shared_CustomerSearchDialog::Shared_CustomerSearchDialog()
{
    setTitle(u"Please select a Customer");
    setTableName(u"customers");
    addResultColumn(u"identitycustomerno", u"Customer\nNo", 100, 1);
    addResultColumn(u"customername", u"Customer\nName", 150, 1);
    addResultColumn(u"customeraddress", u"Address", 200, 1);
    addResultColumn(u"customerstate", u"State", 70, 1);
    addResultColumn(u"customertelephone", u"Telephone", 100, 1);
    addResultColumn(u"CreatedDate", u"Created\nDate", 100, 7);
    // The filters are independent of the result columns: first name, zipcode or email can be
    // searched without being listed.
    addFilterColumn(u"customername", u"Customer Name");
    addFilterColumn(u"customerfirstname", u"First Name");
    addFilterColumn(u"customerlastname", u"Last Name");
    addFilterColumn(u"customerzipcode", u"Zipcode");
    addFilterColumn(u"customertelephone", u"Telephone");
    addFilterColumn(u"customercity", u"City");
    addFilterColumn(u"email", u"Email");
    addFilterColumn(u"dateofbirth", u"Date of Birth");
    // The first column is the key, which chooseCustomer hands to loadCustomer; the name is the
    // display text.
    setKeyAndDisplayColumns(u"identitycustomerno", u"customername");
}

Shared_CustomerSearchDialog::~Shared_CustomerSearchDialog() = default;
