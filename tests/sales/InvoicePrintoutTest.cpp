/*
 * Checks the text of a printed invoice down to its spaces, and the sums that the invoice screen
 * shows. The printout is computed from plain source values and the company profile, so lines,
 * sizes and colours can be compared without a printer. The screen totals come from rows of cell
 * texts and must add up unrounded while damaged rows count as nothing.
 */
#include "sales/InvoicePrintout.h"

#include "common/COMPANYPROFILE.h"
#include "sales/InvoiceScreenTotals.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string spaces(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(InvoicePrintoutTest, TheSoldToBlockIsFlushAndTheTotalsHaveTenCharacterLabels)
{
    COMPANYPROFILE company;
    company.companyname = u"Hillside Fuel";
    company.companyaddress = u"200 Route 9";
    company.companycity = u"Albany";
    company.companystate = u"NY";
    company.companyzipcode = u"12207";
    company.companytelephone = u"5185550123";
    InvoicePrintSource source;
    source.invoiceNumber = u"42";
    source.printDate = u"03/15/2026";
    // The longest case for the sold-to block: a label column of 13 characters and a name of 30
    // fill the 43 characters exactly. Shorter texts are padded to the same width.
    source.customerName = u"A customer name of thirty char"; // 30 characters
    source.street = u"1 Main St";
    source.orderTotal = u"10.80";
    source.paidTotal = u"0.00";
    // These sums arrive as numbers and are rounded to two decimals when printed, so 0.82335 shows
    // as 0.82. The order and paid totals above are already texts.
    source.subtotal = 9.98;
    source.taxTotal = 0.82335;
    source.discountTotal = 0.0;
    const InvoicePrintout printout = computeInvoicePrintout(source, company);

    struct Expected {
        int size;
        std::string left;
        std::string right;
    };
    // Empty city, state and zipcode give a comma and two spaces.
    const Expected header[] = {
        { 20, "", "INVOICE" },
        { 8, "", "" },
        { 10, "INVOICE No: 42", "" },
        { 10, "DATE:       03/15/2026", "" },
        { 12, "", "" },
        { 10, "COMPANY     Hillside Fuel", "SOLD TO      A customer name of thirty char" },
        { 10, spaces(12) + "200 Route 9", spaces(13) + "1 Main St" + spaces(21) },
        { 10, spaces(12) + "Albany, NY 12207", spaces(13) + ",  " + spaces(27) },
        { 10, spaces(12) + "5185550123", spaces(13) + "Phone: (   )    -    " + spaces(9) },
    };
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(printout.headerLines.size(), std::size(header));
    for (std::size_t index = 0; index < std::size(header); ++index) {
        SCOPED_TRACE(index);
        const InvoicePrintout::Line& line = printout.headerLines[index];
        EXPECT_EQ(line.size, header[index].size);
        EXPECT_EQ(line.leftText.toUtf8(), header[index].left);
        EXPECT_EQ(line.rightText.toUtf8(), header[index].right);
        // Padding on the right keeps the block flush: 13 + 9 + 21 for the street, 13 + 3 + 27 for
        // the empty city line and 13 + 21 + 9 for the empty phone all make 43.
        if (index >= 5) { // the sold-to block
            EXPECT_EQ(line.rightText.length(), 43);
        }
    }
    EXPECT_EQ(printout.headerLines[5].color.red, 53);
    EXPECT_EQ(printout.headerLines[6].color.red, 58);

    // Each text is 20 characters wide with the amount at its right edge, so the figures line up
    // below each other. The order matters too: Paid comes first and Subtotal last.
    const char* totals[] = { "    Paid:       0.00", "   Total:      10.80", "     Tax:       0.82", "Discount:       0.00",
        "Subtotal:       9.98" };
    ASSERT_EQ(printout.totalLines.size(), std::size(totals));
    for (std::size_t index = 0; index < std::size(totals); ++index) {
        EXPECT_EQ(printout.totalLines[index].leftText.toUtf8(), "");
        EXPECT_EQ(printout.totalLines[index].rightText.toUtf8(), totals[index]);
    }
}

TEST(InvoiceScreenTotalsTest, SumsAddUnroundedRowsAndABadRowCountsAsZero)
{
    // The two rows of 0.005 add 0.01 together, which rounding each row first would not give. In
    // the last two rows the gross is infinite, by overflow or by the typed text, and a single one
    // of them would spoil every sum.
    const std::vector<RowCells> rows = {
        { u"3", u"1.00", u"0", u"0", u"1.00" },
        { u"1", u"0.005", u"0", u"0", u"" },
        { u"1", u"0.005", u"0", u"0", u"" },
        { u"1e308", u"1e308", u"0", u"0", u"" },
        { u"2", u"inf", u"0", u"0", u"" },
    };
    const InvoiceScreenTotals totals = computeInvoiceScreenTotals(rows);
    ASSERT_EQ(totals.rows.size(), rows.size());
    EXPECT_TRUE(totals.rows[0].percentDerived);
    EXPECT_EQ(totals.rows[0].discountPercentText.toUtf8(), "33.33");
    // 3.00 + 0.005 + 0.005 is 3.01, and less the discount of 0.9999 it leaves the total of 2.0101.
    EXPECT_DOUBLE_EQ(totals.subtotal, 3.01);
    EXPECT_NEAR(totals.discountTotal, 0.9999, 1e-12);
    EXPECT_NEAR(totals.total, 2.0101, 1e-12);
    for (std::size_t index : { 3u, 4u }) {
        EXPECT_EQ(totals.rows[index].gross, 0.0);
        EXPECT_EQ(totals.rows[index].total, 0.0);
    }
}

}
