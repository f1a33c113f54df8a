/*
 * Carries a customer's data between the database and the code that uses it, all as text, so
 * amounts, dates and flags must be converted before they are calculated with or compared.
 */
#pragma once

// One row of table customers: each field holds the text of the column of its name.

#include "framework/vokString.h"

class CUSTOMERINFO : public vokObject {
public:
    CUSTOMERINFO();
    ~CUSTOMERINFO() override;

    vokString identitycustomerno;
    // recalculateCustomerBalance writes this column from the customer's rows, so a value set by
    // hand lasts until the next recalculation. The initialbalance column is an input of that sum
    // and is not changed by it.
    vokString customerbalance;
    vokString initialbalance;
    vokString customername;
    vokString customerfirstname;
    vokString customerlastname;
    vokString customeraddress;
    vokString customercity;
    vokString customerstate;
    vokString customerzipcode;
    vokString customertelephone;
    vokString customerfax;
    vokString email;
    vokString dateofbirth;
    vokString shiptoaddress;
    vokString shiptocity;
    vokString shiptostate;
    vokString shiptozipcode;
    vokString contactname;
    vokString contactphone;
    vokString contactextension;
    vokString contactemail;
    vokString paymentterm;
    vokString customersince;
    vokString creditcardno;
    vokString credittype;
    vokString creditexpdate;
    vokString creditcardowner;
    vokString discountlevel;
    vokString customernote;
    vokString tax_exempt;
    vokString tax_exempt_reason;
    vokString picturefilename;
    vokString max_allowable_balance;
    vokString includeinmailinglist;
};
