#include "customers/Shared_NonDetailedAccountPayments.h"

namespace {

const AccountDayDefinition kPayments {
    u"LBL_Account_Payments",
    u"payments",
    false,
    {
        { u"identitycustomerno", u"Account Name", 400, 2, 2 },
        { u"amount", u"Payment\nAmount", 100, 4, 6 },
    },
};

}

Shared_NonDetailedAccountPayments::Shared_NonDetailedAccountPayments()
    : AccountDayView(kPayments)
{
}

Shared_NonDetailedAccountPayments::~Shared_NonDetailedAccountPayments() = default;
