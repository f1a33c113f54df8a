#include "customers/Shared_PaymentHistory.h"

#include "framework/vokTablePanel.h"

namespace {

const AccountHistoryDefinition kPayments {
    u"LBL_Payment_History",
    u"LBL_Payment_History",
    u"payments",
    u"LBL_All_Payments",
    u"Payments made by all customers during ",
    u"Payments made by by customer# ",
    u" between ",
    nullptr,
    nullptr,
    0,
    false,
    { 25, 25, 25, 25, 170, 10, vokTablePanel::kFillSize },
    0,
    {
        { u"sdate", u"Payment Date", 140, 0, 7 },
        { u"identitycustomerno", u"Customer", 140, 0, 2, u"customers", u"identitycustomerno", u"customername" },
        { u"amount", u"Payment Amount", 140, 2, 1 },
        { u"identityemployeeno", u"Employee", 80, 0, 2, u"employee", u"identityemployeeno", u"lastname" },
    },
};

}

Shared_PaymentHistory::Shared_PaymentHistory()
    : AccountHistoryDialog(kPayments)
{
}

Shared_PaymentHistory::~Shared_PaymentHistory() = default;
