#pragma once

// Reading the company profile that documents print at their head.

class COMPANYPROFILE;
class vokDatabase;

// Empties the record and fills it from the first companyprofile row of the current location; 1
// when a row was read, 0 otherwise (the record then stays empty).
int loadCompanyProfile(vokDatabase* database, COMPANYPROFILE& record);
