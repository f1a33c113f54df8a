#include "common/TaxCodeLookup.h"

#include "common/RecordsetInternal.h"
#include "framework/vokApplication.h"

#include <cmath>

bool readTaxCodeRate(vokString taxCodeId, vokString& rate)
{
    double sum = 0.0;
    if (common_internal::isPositiveWholeNumber(taxCodeId)) {
        taxCodeId.trim();
        ScopedRecordset codes(theApplication.getDatabase());
        if (!codes.openNumbered(u"taxcodes", u"identitysalestaxno", taxCodeId))
            return false;
        for (bool onRow = codes.moveFirst(); onRow; onRow = codes.moveNext()) {
            vokString percentText;
            if (!codes.getField(u"taxpercent", percentText))
                return false;
            double percent = percentText.toDouble();
            if (std::isfinite(percent))
                sum += percent;
        }
    }
    vokString text;
    rate = text.setDouble(sum, 2, -1, u' ');
    return true;
}

vokString lookupTaxCodeRate(vokString taxCodeId)
{
    vokString rate;
    if (!readTaxCodeRate(taxCodeId, rate))
        return vokString().setDouble(0.0, 2, -1, u' ');
    return rate;
}

vokString getTaxCodeRate(vokString taxCodeId)
{
    return lookupTaxCodeRate(taxCodeId);
}
