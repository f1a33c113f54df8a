#include "common/TaxCodeLookup.h"

#include "common/RecordsetInternal.h"
#include "framework/PlainDecimal.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeastDecimals = 2;
// The tax setup takes a rate of at most six decimals, as many as a number's text shows.
constexpr int kMostDecimals = 6;

// The digits after the point of a plain decimal text; 0 for any other text.
int decimalsOf(const vokString& text)
{
    if (!isPlainDecimalWithin(text, { -1e15, 1e15, kAnyDecimals }))
        return 0;
    vokString digits = trimmed(text);
    int point = digits.find(u".", 0, true);
    return point < 0 ? 0 : digits.length() - point - 1;
}

}

bool readTaxCodeRate(vokString taxCodeId, vokString& rate)
{
    double sum = 0.0;
    int decimals = kLeastDecimals;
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
            if (std::isfinite(percent)) {
                sum += percent;
                decimals = std::max(decimals, std::min(decimalsOf(percentText), kMostDecimals));
            }
        }
    }
    vokString text;
    rate = text.setDouble(sum, decimals, -1, u' ');
    return true;
}

vokString lookupTaxCodeRate(vokString taxCodeId)
{
    vokString rate;
    if (!readTaxCodeRate(taxCodeId, rate))
        return vokString().setDouble(0.0, kLeastDecimals, -1, u' ');
    return rate;
}

vokString getTaxCodeRate(vokString taxCodeId)
{
    return lookupTaxCodeRate(taxCodeId);
}
