#include "sales/GiftCertificatePrintout.h"

#include "framework/vokApplication.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecord.h"
#include "framework/vokRect.h"
#include "reports/PrintoutEnd.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kCentred = 4;
constexpr char16_t kFace[] = u"Times New Roman";

// The next line's rectangle below the previous one, a blank of one line less a pixel between.
vokRect nextLine(const vokRect& previous, const vokRect& page, int height)
{
    int bottom = previous.y + previous.height - 1;
    if (bottom < 0)
        bottom = previous.y;
    return vokRect(page.x, bottom + height, page.width, height);
}

}

GiftCertificatePage computeGiftCertificatePage(const GiftCertificateFields& fields)
{
    const vokString indent = u"         ";
    GiftCertificatePage page;
    page.title = u"Gift Certificate";
    page.lines = {
        indent + u"In the amount of: " + fields.redemptionValue,
        indent + u"From: " + fields.buyerFirstName + u" " + fields.buyerLastName,
        indent + u"To: " + fields.issuedToFirstName + u" " + fields.issuedToLastName,
        indent + u"Note: " + fields.note,
        indent + u"Signed By: ________________________ Name: ____________________________",
    };
    return page;
}

void printGiftCertificatePage(const GiftCertificatePage& page)
{
    vokPrinterRecord record;
    vokApplication::getReportPrinter(record);
    vokPrinter printer;
    if (!printer.open(record.name) || !printer.startDoc())
        return;
    vokRect printable;
    printer.getPrintableRect(printable);
    if (!printer.startPage()) {
        failPrintout(printer);
        return;
    }
    printer.setFont(kFace, 28, 1, 1, 0);
    vokRect line(printable.x, printable.y, printable.width, printer.getTextHeight(page.title));
    printer.drawText(page.title, &line, kCentred, 1, 1);
    printer.setFont(kFace, 12, 1, 0, 0);
    int height = printer.getTextHeight(u"A");
    for (const vokString& text : page.lines) {
        line = nextLine(line, printable, height);
        printer.drawText(text, &line, kLeftAligned, 1, 1);
    }
    finishPrintout(printer);
}
