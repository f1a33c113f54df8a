#pragma once

// The menus that the editions of the product family share. Each builder fills the menu it is
// given; an entry whose command has no registered handler yet shows greyed.

class vokMenu;
class vokString;

void buildSharedSetupMenu(vokMenu& menu);
void buildSharedBankMenu(vokMenu& menu);
void buildSharedMaintenanceMenu(vokMenu& menu);
void buildSharedPayrollMenu(vokMenu& menu);
void buildSharedToolsMenu(vokMenu& menu);
void buildSharedLanguageMenu(vokMenu& menu);

// Adds the entry, greyed unless available.
void addMenuCommand(vokMenu& menu, const vokString& label, int commandId, bool available);
