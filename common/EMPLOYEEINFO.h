#pragma once

// One row of table employee: each field holds the text of the column of its name.

#include "framework/vokString.h"

class EMPLOYEEINFO : public vokObject {
public:
    EMPLOYEEINFO();
    ~EMPLOYEEINFO() override;

    vokString gender;
    vokString identityemployeeno;
    vokString employeeid;
    vokString firstname;
    vokString lastname;
    vokString address;
    vokString city;
    vokString state;
    vokString zipcode;
    vokString telephone;
    vokString cellphone;
    vokString ssn;
    vokString dob;
    vokString username;
    // A password being set, as typed, in memory only; the loader never fills it.
    vokString userpassword;
    vokString workposition;
    vokString manager;
    vokString hiredate;
    vokString terminationdate;
    vokString payrate;
    vokString employeestanding;
    vokString identityroleid;
    vokString contactname;
    vokString contactaddress;
    vokString contactcity;
    vokString contactstate;
    vokString contactzipcode;
    vokString contactphone;
    vokString contactcellphone;
    vokString relationtoemployee;
    vokString worksoncommission;
    vokString overrideitemcommission;
    vokString commissionrate;
    vokString commissionMethod;
    vokString picturefilename;
    vokString marital_status;
    vokString number_of_allowances;
    vokString additional_withholding;
};
