#include "inventory/Shared_InventorySetup.h"

Shared_InventorySetup::Shared_InventorySetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_Products_and_Services_Setup", 680, 580)
{
    m_list.setSelectionMode(selectionMode);
}

Shared_InventorySetup::~Shared_InventorySetup() = default;
