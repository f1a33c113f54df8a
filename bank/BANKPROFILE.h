#pragma once

// One bank account of table bank as texts, carried between the accounts list and the account
// detail dialog. The account password never travels back out of the table: userpassword holds a
// password just typed (empty for none typed), passwordhash what table bank stores for it.

#include "framework/vokObject.h"
#include "framework/vokString.h"

class BANKPROFILE : public vokObject {
public:
    ~BANKPROFILE() override;

    vokString identityaccountno;
    vokString accountno;
    vokString bankname;
    vokString address;
    vokString city;
    vokString state;
    vokString zipcode;
    vokString telephone;
    vokString fax;
    vokString contactname;
    vokString userpassword;
    vokString accounttype;
    vokString accountdate;
    vokString accountname;
    vokString accountaddress;
    vokString accountcity;
    vokString accountstate;
    vokString accountzipcode;
    vokString isActive;
    vokString passwordhash;
};
