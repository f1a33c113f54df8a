/*
 * Works out the whole purchase order form as text, without touching a database or a screen.
 * Amounts are added up first, then the header lines are laid out by padding with spaces, which
 * lines up only in a fixed-width face such as the one named here.
 */
#include "inventory/PurchaseOrderPrintout.h"

#include "common/COMPANYPROFILE.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "inventory/PurchaseDocuments.h"

#include <algorithm>
#include <cmath>

const char16_t kPurchaseOrderFace[] = u"Courier new";

namespace {

const vokColor kGrey { 58, 58, 58 };
const vokColor kBlue { 53, 102, 153 };

// Infinity and not-a-number become 0, since a single such value would otherwise spoil the whole
// total.
double amountOf(const vokString& text)
{
    double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

vokString padded(vokString text, int width)
{
    return text.padRight(width, u' ');
}

vokString spaces(int count)
{
    return vokString().padRight(count, u' ');
}

}

PurchaseOrderPrintout computePurchaseOrderPrintout(const vokString& orderNumber, const vokString& orderDate,
    const std::vector<PurchaseLine>& lines, const COMPANYPROFILE& company)
{
    PurchaseOrderPrintout printout;
    double total = 0.0;
    for (const PurchaseLine& line : lines) {
        double amount = amountOf(line.price) * amountOf(line.quantity);
        // The exact amount is added, not the text shown. Three lines of 1 at 0.333 each show 0.33
        // but add 0.999, so the total can differ from the sum of the printed line amounts.
        total += amount;
        printout.lineTotals.push_back(moneyText(amount));
    }
    vokString totalText;
    // "12.50" gets five spaces in front.
    totalText = moneyText(total).padLeft(10, u' ');
    printout.total = totalText;

    vokString cityLine = company.companycity + u", " + company.companystate + u" " + company.companyzipcode;
    // The longest of the four company texts sets the width of the SHIP TO block. Each right-hand
    // text is then 13 plus width characters long, so their left edges agree even when the block is
    // set against the right margin. A new line in that block must be counted here too.
    int width = std::max({ company.companyname.length(), company.companyaddress.length(), cityLine.length(),
        company.companytelephone.length() });
    auto line = [](int size, vokString left, vokString right, vokColor color) {
        return PurchaseOrderPrintout::Line { size, left, right, color };
    };
    printout.headerLines = {
        line(20, vokString(), u"PURCHASE ORDER", kGrey),
        line(8, vokString(), vokString(), kGrey),
        line(10, padded(u"Order No:", 15) + orderNumber, vokString(), kGrey),
        line(10, padded(u"Order Date:", 15) + formatDisplayDate(orderDate), vokString(), kGrey),
        line(10, u"Ship  Via : ", vokString(), kGrey),
        line(12, vokString(), vokString(), kGrey),
        line(10, padded(u"COMPANY", 12) + company.companyname, padded(u"SHIP TO", 13) + padded(company.companyname, width),
            kBlue),
        line(10, spaces(12) + company.companyaddress, spaces(13) + padded(company.companyaddress, width), kGrey),
        line(10, spaces(12) + cityLine, spaces(13) + padded(cityLine, width), kGrey),
        line(10, spaces(12) + company.companytelephone, spaces(13) + padded(company.companytelephone, width), kGrey),
    };
    printout.totalLine = line(10, vokString(), vokString(u"   Total: ") + printout.total, kGrey);
    return printout;
}
