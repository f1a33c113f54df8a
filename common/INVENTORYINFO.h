#pragma once

// One product row of table inventory, as the item loaders fill it and the product screens edit
// it. Texts hold the stored text unchanged; a flag is 1 when its column holds "Y" (any case).

#include "framework/vokString.h"

class INVENTORYINFO : public vokObject {
public:
    INVENTORYINFO();
    ~INVENTORYINFO() override;

    vokString pictureFile; // picturefilename
    vokString itemNumber; // identityitemno
    vokString sku; // scancode
    vokString itemName; // itemdescription
    int isService { 0 }; // isService
    int isPackage { 0 }; // groupitem
    vokString make; // make
    vokString style; // style
    vokString weight; // weight
    vokString size; // itemsize
    vokString location; // location
    vokString salesTaxCode; // identitysalestaxno
    vokString taxRate; // the rate of the tax code, two decimals; filled by the item loaders only
    int taxable { 0 }; // taxable
    vokString departmentNumber; // identitydeptno
    vokString categoryNumber; // identitycategoryno
    vokString commissionRate; // commissionrate
    vokString commissionMethod; // commissionMethod: "A" by amount, "P" by percent
    int commissionable { 0 }; // commissionable
    int allowModifiers { 0 }; // allowModifiers
    vokString unitPrice; // unitprice
    vokString lastCost; // lastcost
    vokString returnPrice; // returnprice
    vokString discountPrice1; // discountedunitprice1
    vokString discountPrice2; // discountedunitprice2
    vokString discountPrice3; // discountedunitprice3
    vokString initialInventory; // initialinventory
    vokString currentInventory; // currentinventory
    vokString maximumQuantity; // maxquantity
    vokString minimumQuantity; // minquantity
    vokString reorderLevel; // reorderlevel_aboveminimum
    vokString lastVendorNumber; // lastvendorno
    vokString sortOrder; // sortorder
};
