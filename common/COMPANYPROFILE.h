#pragma once

// The station's company profile: one row of table companyprofile per location. Each field holds
// the text of the column of its name.

#include "framework/vokString.h"

class COMPANYPROFILE : public vokObject {
public:
    COMPANYPROFILE();
    ~COMPANYPROFILE() override;

    vokString companyname;
    vokString companyaddress;
    vokString companycity;
    vokString companystate;
    vokString companyzipcode;
    vokString companytelephone;
    vokString companyfax;
    vokString companyemail;
    vokString companywebsite;
};
