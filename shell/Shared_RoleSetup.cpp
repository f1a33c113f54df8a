/*
 * Passes its list and form to the shared dialog base, ties the form's Save and Cancel to the
 * default and cancel buttons, and returns the chosen key by value.
 */
#include "shell/Shared_RoleSetup.h"

Shared_RoleSetup::Shared_RoleSetup(int selectionMode)
    : SetupDialog(m_list, m_form, u"LBL_User_Role_Setup", 800, 550)
{
    setDefaultButton(m_form.getButton(Shared_RoleSetupForm::kSaveCommand));
    setCancelButton(m_form.getButton(Shared_RoleSetupForm::kCancelCommand));
    m_list.setSelectionMode(selectionMode);
}

Shared_RoleSetup::~Shared_RoleSetup() = default;

vokString Shared_RoleSetup::getSelectedKey()
{
    vokString key;
    SetupDialog::getSelectedKey(key);
    return key;
}
