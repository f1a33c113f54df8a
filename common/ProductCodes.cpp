/*
 * Compares codes with the reserved shipping code, returns fixed edition ids and keeps the edition
 * code, 4 until it is set.
 */
#include "common/ProductCodes.h"

int isShippingCode(const vokString& code)
{
    return code.equals(u"SHIPPING") ? 1 : 0;
}

vokString getGasStationEditionId()
{
    return vokString(u"GASSTATION");
}

vokString getVideoEditionId()
{
    return vokString(u"VIDEO");
}

vokString getRestaurantEditionId()
{
    return vokString(u"RESTAURANT");
}

namespace {

int s_editionCode = 4;

}

int getEditionCode()
{
    return s_editionCode;
}

void setEditionCode(int code)
{
    s_editionCode = code;
}
