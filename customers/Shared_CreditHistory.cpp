/*
 * Supplies the credits history with its captions, table, column widths and columns as one constant
 * definition; the working of the dialog comes from AccountHistoryDialog.
 */
#include "customers/Shared_CreditHistory.h"

#include "framework/vokTablePanel.h"

namespace {

// It has static lifetime, so it stays valid for as long as a dialog built on it exists. Its
// columns follow the order of the braces: date, customer, amount, reason.
const AccountHistoryDefinition kCredits {
    u"LBL_Customer_Credits_History",
    u"LBL_Credits_History",
    u"credits",
    u"LBL_All_Credits",
    u"Credits issued to all customers between ",
    u"Credits made to customer# ",
    u" from ",
    u"LBL_Delete_Credit",
    u"Delete selected credit?",
    Shared_CreditHistory::kDeleteCommand,
    false,
    { 25, 25, 25, 25, 25, 145, 10, vokTablePanel::kFillSize },
    2,
    {
        { u"sdate", u"Credit\nDate", 1, 0, 7 },
        { u"identitycustomerno", u"Customer\nNo.", 1, 0, 2, u"customers", u"identitycustomerno", u"customername" },
        { u"amount", u"Credit\nAmount", 1, 2, 6 },
        { u"reason", u"Reason\nFor Credit", 3, 0, 1 },
    },
};

}

Shared_CreditHistory::Shared_CreditHistory()
    : AccountHistoryDialog(kCredits)
{
}

Shared_CreditHistory::~Shared_CreditHistory() = default;
