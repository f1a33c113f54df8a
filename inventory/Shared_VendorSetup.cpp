#include "inventory/Shared_VendorSetup.h"

#include "widgets/DialogKeys.h"

Shared_VendorSetup::Shared_VendorSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Vendor_Setup", 800, 400)
{
    setDialogKeys(*this, { &m_form.getSaveButton() }, { &m_form.getCancelButton() });
    m_list.setSelectionMode(selectionMode);
}

Shared_VendorSetup::~Shared_VendorSetup() = default;
