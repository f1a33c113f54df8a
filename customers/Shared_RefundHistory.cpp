/*
 * Describes the refund history, from its captions to the table it reads and its columns, as one
 * constant that the constructor hands to AccountHistoryDialog, which does the rest.
 */
#include "customers/Shared_RefundHistory.h"

#include "framework/vokTablePanel.h"

namespace {

// The command comes from the class's own constant, so the number the base dialog gets and
// kDeleteCommand cannot drift apart.
const AccountHistoryDefinition kRefunds {
    u"LBL_Refund_History",
    u"LBL_Refund_History",
    u"refunds",
    u"LBL_All_Refunds",
    u"Refunds issued to all customers between ",
    u"Refunds made to customer# ",
    u" between ",
    u"LBL_Delete_Refund",
    u"Delete selected refund?",
    Shared_RefundHistory::kDeleteCommand,
    true,
    { 25, 25, 25, 25, 25, 25, 120, 10, vokTablePanel::kFillSize },
    0,
    {
        { u"sdate", u"Refund\nDate", 1, 0, 7 },
        { u"identitycustomerno", u"Customer#", 1, 0, 2, u"customers", u"identitycustomerno", u"customername" },
        { u"amount", u"Refund\nAmount", 1, 2, 6 },
        { u"reason", u"Reason\nFor Refund", 3, 0, 1 },
    },
};

}

Shared_RefundHistory::Shared_RefundHistory()
    : AccountHistoryDialog(kRefunds)
{
}

Shared_RefundHistory::~Shared_RefundHistory() = default;
