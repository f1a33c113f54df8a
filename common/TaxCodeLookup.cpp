#include "common/TaxCodeLookup.h"

#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

#include <cmath>

vokString lookupTaxCodeRate(vokString taxCodeId)
{
    double rate = 0.0;
    if (common_internal::isPositiveWholeNumber(taxCodeId)) {
        taxCodeId.trim();
        ScopedRecordset codes(theApplication.getDatabase());
        if (codes.openActiveRow(u"taxcodes", u"identitysalestaxno", taxCodeId)) {
            do {
                double percent = codes.field(u"taxpercent").toDouble();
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
