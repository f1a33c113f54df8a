/*
 * Joins the supplier list and form in one dialog and makes the form's buttons its default and
 * cancel.
 */
#include "inventory/Shared_VendorSetup.h"

Shared_VendorSetup::Shared_VendorSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Vendor_Setup", 800, 400)
{
    setDefaultButton(m_form.getSaveButton());
    setCancelButton(m_form.getCancelButton());
    m_list.setSelectionMode(selectionMode);
}

Shared_VendorSetup::~Shared_VendorSetup() = default;
