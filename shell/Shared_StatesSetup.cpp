#include "shell/Shared_StatesSetup.h"

Shared_StatesSetup::Shared_StatesSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_States_Setup", 500, 400)
{
    setDefaultButton(m_form.getSaveButton());
    setCancelButton(m_form.getCancelButton());
    m_list.setSelectionMode(selectionMode);
}

Shared_StatesSetup::~Shared_StatesSetup() = default;

vokString Shared_StatesSetup::getSelectedKey()
{
    vokString key;
    SetupDialog::getSelectedKey(key);
    return key;
}
