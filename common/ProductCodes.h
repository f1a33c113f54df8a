#pragma once

// The reserved product code of the shipping-charge line and the edition ids of the product family.

#include "framework/vokString.h"

// 1 when the code is "SHIPPING" in any case, else 0.
int isShippingCode(const vokString& code);

vokString getGasStationEditionId();
vokString getVideoEditionId();
vokString getRestaurantEditionId();

// The process-wide edition code that the main frame sets (4 in this program). With the code 2
// the sold quantity of an invoice line is its shipped quantity.
int getEditionCode();
void setEditionCode(int code);
