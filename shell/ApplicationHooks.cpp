#include "shell/ApplicationHooks.h"

#include "common/PictureStep.h"
#include "common/Shared_TaxSetup.h"
#include "data/BackendFactory.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "inventory/InventoryServices.h"
#include "shell/CommandHandlers.h"
#include "shell/CommandRegistry.h"
#include "widgets/vokDatabaseExportDialog.h"

namespace {

void openDatabaseExport(vokWindow& window)
{
    vokDatabaseExportDialog dialog;
    (void)dialog.showModal(&window);
}

vokString runTaxCodeSetup(vokWindow& parent)
{
    Shared_TaxSetup setup;
    (void)setup.showModal(&parent);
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
    commandRegistry().clear();
    registerCommandHandlers(commandRegistry());
}
