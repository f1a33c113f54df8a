#include "reports/PrintoutEnd.h"

#include "framework/vokApplication.h"
#include "framework/vokPrinter.h"

int finishPrintout(vokPrinter& printer)
{
    if (printer.endPage() != 1) {
        failPrintout(printer);
        return 0;
    }
    return finishDocument(printer);
}

int finishDocument(vokPrinter& printer)
{
    if (printer.endDoc() == 1)
        return 1;
    failPrintout(printer);
    return 0;
}

void failPrintout(vokPrinter& printer)
{
    dropPrintout(printer);
    vokApplication::showMessage(u"The printout could not be finished.", u"Print Error");
}

void dropPrintout(vokPrinter& printer)
{
    // Nothing is left to say: an abort that fails has no page to take back.
    (void)printer.abortDoc();
}
