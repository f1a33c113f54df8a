/*
 * Keeps one tax code runner for the whole program and gives common's dialog an opener that shows
 * the products setup modally.
 */
#include "inventory/InventoryServices.h"

#include "common/Shared_InvoiceItemEntry.h"
#include "inventory/Shared_InventorySetup.h"

namespace {

TaxCodeSetupRunner& storedTaxCodeSetupRunner()
{
    // Created on first call; it holds an empty function until a runner is set.
    static TaxCodeSetupRunner s_runner;
    return s_runner;
}

}

void setTaxCodeSetupRunner(TaxCodeSetupRunner runner)
{
    storedTaxCodeSetupRunner() = std::move(runner);
}

const TaxCodeSetupRunner& taxCodeSetupRunner()
{
    return storedTaxCodeSetupRunner();
}

void installInventoryServices()
{
    setProductSetupOpener([](vokWindow& parent) {
        Shared_InventorySetup setup(0);
        setup.showModal(&parent);
    });
}
