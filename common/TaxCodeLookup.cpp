#include "common/TaxCodeLookup.h"

#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

#include <cmath>

using common_internal::OwnedRecordset;

vokString lookupTaxCodeRate(vokString taxCodeId)
{
    double rate = 0.0;
    if (common_internal::isPositiveWholeNumber(taxCodeId)) {
        taxCodeId.trim();
        OwnedRecordset codes(theApplication.getDatabase());
        if (codes.filter(u"identitysalestaxno", u"=", taxCodeId, 1) && codes.filter(u"isActive", u"<>", u"N", 0)
            && codes.open(u"taxcodes") && codes.moveFirst()) {
            do {
                double percent = codes.text(u"taxpercent").toDouble();
                if (std::isfinite(percent))
                    rate += percent;
            } while (codes.moveNext());
        }
    }
    vokString text;
    return text.setDouble(rate, 2, -1, u' ');
}

vokString getTaxCodeRate(vokString taxCodeId)
{
    return lookupTaxCodeRate(taxCodeId);
}
