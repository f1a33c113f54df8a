#pragma once

// The station's company profile, one row per location in table companyprofile: the name and
// address printed at the head of documents, and the contact data.

#include "common/SettingsRow.h"
#include "framework/vokObject.h"
#include "framework/vokString.h"
#include "reports/PrintoutHeadings.h"

class vokDatabase;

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

// Empties the record and fills it from the row: 1 when a row was read, 0 otherwise (the record
// then stays empty).
int loadCompanyProfile(vokDatabase* database, COMPANYPROFILE* record);

// As loadCompanyProfile, telling a table without a row from one that could not be read.
SettingsRead readCompanyProfile(vokDatabase* database, COMPANYPROFILE& record);

// Writes every field into the row, adding the row when there is none: 1 on success, 0 on
// failure.
int saveCompanyProfile(vokDatabase* database, COMPANYPROFILE* record);

// The heading lines of a grid printout from the application database's company profile: name,
// address, city, state, zip code and telephone; empty lines when there is no profile.
PrintoutHeadings companyPrintoutHeadings();
