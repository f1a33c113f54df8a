#include "shell/ApplicationHooks.h"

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

}

void installApplicationHooks()
{
    vokApplication::setDatabaseFactory(createBackend);
    setDatabaseExportCommand(openDatabaseExport);
    // The item entry dialog of the business services opens the products setup.
    installInventoryServices();
    commandRegistry().clear();
    registerCommandHandlers(commandRegistry());
}
