#pragma once

// One row of table suppliers (a vendor).

#include "framework/vokString.h"

class SUPPLIERINFO : public vokObject {
public:
    SUPPLIERINFO();
    ~SUPPLIERINFO() override;

    int unusedNumber { 0 }; // no screen reads or writes it
    vokString unusedText;
    vokString supplierNumber; // identitysupplierno
    vokString name; // suppliername
    vokString address; // supplieraddress
    vokString city; // suppliercity
    vokString state; // supplierstate
    vokString zipCode; // supplierzipcode
    vokString telephone; // suppliertelephone
    vokString fax; // supplierfax
    vokString contactName; // contactname
    vokString contactPhone; // contactphone
    vokString contactExtension; // contactextension
    vokString contactEmail; // contactemail
    vokString unusedTrailingText;
};
