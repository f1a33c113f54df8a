/*
 * Lays out the invoice form as plain text lines, each with a size, a left text, a right text and a
 * colour. Columns are lined up with spaces alone, which works because the form's face, Courier
 * New, gives every character the same width. The amounts arrive in two forms: paid and total as
 * stored texts used as they are, the other three as numbers that go through moneyText.
 */
#include "sales/InvoicePrintout.h"

#include "common/COMPANYPROFILE.h"
#include "framework/MoneyText.h"
#include "sales/InvoiceScreenTotals.h"

#include <algorithm>

const char16_t kInvoiceFace[] = u"Courier new";
const char16_t kInvoiceReportTitle[] = u"Thank you for your business!";

namespace {

const vokColor kGrey { 58, 58, 58 };
const vokColor kBlue { 53, 102, 153 };

vokString spaces(int count)
{
    return vokString().padRight(count, u' ');
}

vokString padded(vokString text, int width)
{
    return text.padRight(width, u' ');
}

// A total's label followed by its value filled on the left to 10 characters.
vokString totalText(const char16_t* label, vokString value)
{
    // The labels passed in are 10 characters long too, so "12.50" gets five spaces in front and
    // the whole text is 20 characters wide.
    return vokString(label) + value.padLeft(10, u' ');
}

}

InvoicePrintout computeInvoicePrintout(const InvoicePrintSource& source, const COMPANYPROFILE& company)
{
    const vokString cityLine = source.city + u", " + source.state + u" " + source.zipcode;
    const vokString phoneLine = u"Phone: (   )    -    ";
    // All four customer lines are padded to the longest of them, so the block keeps a straight
    // left edge even if the right text is set against the right margin. The blank phone line makes
    // the width at least 21.
    const int width = std::max({ source.customerName.length(), source.street.length(), cityLine.length(), phoneLine.length() });
    auto line = [](int size, vokString left, vokString right, vokColor color) {
        return InvoicePrintout::Line { size, left, right, color };
    };
    InvoicePrintout printout;
    printout.headerLines = {
        line(20, vokString(), u"INVOICE", kGrey),
        line(8, vokString(), vokString(), kGrey),
        line(10, vokString(u"INVOICE No: ") + source.invoiceNumber, vokString(), kGrey),
        line(10, vokString(u"DATE:       ") + source.printDate, vokString(), kGrey),
        line(12, vokString(), vokString(), kGrey),
        line(10, vokString(u"COMPANY     ") + company.companyname, vokString(u"SOLD TO      ") + padded(source.customerName, width),
            kBlue),
        line(10, spaces(12) + company.companyaddress, spaces(13) + padded(source.street, width), kGrey),
        line(10, spaces(12) + company.companycity + u", " + company.companystate + u" " + company.companyzipcode,
            spaces(13) + padded(cityLine, width), kGrey),
        line(10, spaces(12) + company.companytelephone, spaces(13) + padded(phoneLine, width), kGrey),
    };
    // Bottom line first: on paper the block reads Subtotal, Discount, Tax, Total, Paid.
    printout.totalLines = {
        line(10, vokString(), totalText(u"    Paid: ", source.paidTotal), kGrey),
        line(10, vokString(), totalText(u"   Total: ", source.orderTotal), kGrey),
        line(10, vokString(), totalText(u"     Tax: ", moneyText(source.taxTotal)), kGrey),
        line(10, vokString(), totalText(u"Discount: ", moneyText(source.discountTotal)), kGrey),
        line(10, vokString(), totalText(u"Subtotal: ", moneyText(source.subtotal)), kGrey),
    };
    return printout;
}
