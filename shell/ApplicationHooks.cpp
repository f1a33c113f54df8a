#include "shell/ApplicationHooks.h"

#include "common/Shared_TaxSetup.h"
#include "common/Shared_TwainDialog.h"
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

bool scanPicture(vokWindow& parent, vokString& scannedFile)
{
    Shared_TwainDialog dialog;
    (void)dialog.showModal(&parent);
    if (!dialog.getResult() || !dialog.isScanned())
        return false;
    scannedFile = dialog.getPictureFilePath();
    return scannedFile.length() > 0;
}

}

void installApplicationHooks()
{
    vokApplication::setDatabaseFactory(createBackend);
    setDatabaseExportCommand(openDatabaseExport);
    // The item entry dialog of the business services opens the products setup.
    installInventoryServices();
    // The product form's tax code plus button and Scan Picture.
    setTaxCodeSetupRunner(runTaxCodeSetup);
    setPictureScanner(scanPicture);
    commandRegistry().clear();
    registerCommandHandlers(commandRegistry());
}
