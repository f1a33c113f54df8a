/*
 * Joins the customer list and the customer form into one setup dialog, and runs that dialog
 * modally for callers that need a customer chosen.
 */
#include "customers/Shared_CustomerSetup.h"

Shared_CustomerSetup::Shared_CustomerSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Customers_Setup", 800, 580)
{
    setDefaultButton(m_form.getButton(Shared_CustomerSetupForm::kSaveCommand));
    setCancelButton(m_form.getButton(Shared_CustomerSetupForm::kCancelCommand));
    m_list.setSelectionMode(selectionMode);
}

Shared_CustomerSetup::~Shared_CustomerSetup() = default;

vokString chooseCustomerFromSetup(vokWindow* owner)
{
    Shared_CustomerSetup customers(1);
    customers.showModal(owner);
    vokString chosen;
    customers.getSelectedKey(chosen);
    // Only a key that reads as a number above 0 counts as a choice.
    return chosen.toInt() > 0 ? chosen : vokString();
}
