/*
 * Joins the product list and form in one setup dialog and wires the form's Save and Cancel as its
 * default and cancel buttons.
 */
#include "inventory/Shared_InventorySetup.h"

// The base class is constructed before m_list and m_form, so it receives references to members
// that do not exist yet and may keep them but not use them in its constructor.
Shared_InventorySetup::Shared_InventorySetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Products_and_Services_Setup", 680, 580)
{
    setDefaultButton(m_form.getButton(Shared_InventorySetupForm::kSaveCommand));
    setCancelButton(m_form.getButton(Shared_InventorySetupForm::kCancelCommand));
    m_list.setSelectionMode(selectionMode);
}

Shared_InventorySetup::~Shared_InventorySetup() = default;
