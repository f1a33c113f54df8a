#include "inventory/InventoryServices.h"

#include "common/Shared_InvoiceItemEntry.h"
#include "inventory/Shared_InventorySetup.h"

namespace {

TaxCodeSetupRunner& storedTaxCodeSetupRunner()
{
    static TaxCodeSetupRunner s_runner;
    return s_runner;
}

PictureScanner& storedPictureScanner()
{
    static PictureScanner s_scanner;
    return s_scanner;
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

void setPictureScanner(PictureScanner scanner)
{
    storedPictureScanner() = std::move(scanner);
}

const PictureScanner& pictureScanner()
{
    return storedPictureScanner();
}

void installInventoryServices()
{
    setProductSetupOpener([](vokWindow& parent) {
        Shared_InventorySetup setup(0);
        (void)setup.showModal(&parent);
    });
}
