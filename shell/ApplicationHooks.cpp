#include "shell/ApplicationHooks.h"

#include "common/COMPANYPROFILE.h"
#include "common/PictureStep.h"
#include "data/BackendFactory.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "inventory/InventoryServices.h"
#include "shell/CommandHandlers.h"
#include "shell/CommandIds.h"
#include "shell/CommandRegistry.h"
#include "shell/Shared_TaxSetup.h"
#include "widgets/vokDatabaseExportDialog.h"

namespace {

// The export copies the whole database to another server, as a backup does: it needs the
// backup's right, so nobody reaches it from the Login card or without that right.
void openDatabaseExport(vokWindow& window)
{
    const CommandRow* backup = findCommandRow(command::kBackupDatabase);
    if (!backup || !mayRunCommand(*backup, &window))
        return;
    vokDatabaseExportDialog dialog;
    dialog.showModal(&window);
}

vokString runTaxCodeSetup(vokWindow& parent)
{
    Shared_TaxSetup setup;
    setup.showModal(&parent);
    return setup.getSelectedTaxCodeId();
}

}

void installApplicationHooks()
{
    vokApplication::setDatabaseFactory(createBackend);
    setDatabaseExportCommand(openDatabaseExport);
    // The item entry dialog of the business services opens the products setup.
    installInventoryServices();
    // The product form's tax code plus button, and Scan Picture of the product and employee forms.
    setTaxCodeSetupRunner(runTaxCodeSetup);
    setPictureScanner(scanWithTwainDialog);
    // Every grid printout heads with the station's name and address.
    setPrintoutHeadingsSource(companyPrintoutHeadings);
    commandRegistry().clear();
    registerCommandHandlers(commandRegistry());
}
