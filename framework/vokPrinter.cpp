/*
 * Runs print jobs on a printer device context and lists the local printers. open obtains the
 * device and attaches it to the drawable; then come startDoc, a startPage and endPage pair for
 * each page, and endDoc or abortDoc. The device outlives the document, so another can follow until
 * close or the destructor deletes it. Methods that need the device answer 0 while none is open.
 */
#include "framework/vokPrinter.h"

#include "framework/vokRect.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "platform/User.h"

using namespace plat;

namespace {

constexpr DWORD kPrintDialogSize = 66;
constexpr DWORD kPrintDialogFlags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE | PD_HIDEPRINTTOFILE;
constexpr int kDocInfoSize = 20;

}

vokPrinter::vokPrinter() = default;

vokPrinter::~vokPrinter()
{
    close();
}

void vokPrinter::close()
{
    if (!m_device)
        return;
    // The drawable lets go of the device first, so that nothing draws on a deleted one.
    getNativeGraphic()->releaseBuffer();
    DeleteDC(m_device);
    m_device = nullptr;
    m_open = 0;
}

int vokPrinter::open(vokString printerName)
{
    // Reopening drops the earlier device first, so a failed open leaves the printer closed.
    close();
    HDC device = nullptr;
    if (printerName.length() > 0)
        device = CreateDCW(nullptr, printerName.getBuffer(), nullptr, nullptr);
    // Reached without a name or when the named printer gives no device; the user then picks one in
    // the dialog.
    if (!device) {
        PRINTDLGW dialog {};
        dialog.lStructSize = kPrintDialogSize;
        dialog.Flags = kPrintDialogFlags;
        // A cancelled dialog ends here too, so 0 need not mean an error.
        if (!PrintDlgW(&dialog) || !dialog.hDC)
            return 0;
        device = dialog.hDC;
    }
    SetMapMode(device, MM_TEXT);
    m_device = device;
    m_open = 1;
    // From here on the drawable and this object share the device; close undoes both.
    getNativeGraphic()->attachDevice(device);
    return 1;
}

int vokPrinter::startDoc()
{
    if (!m_open)
        return 0;
    DOCINFOW info {};
    info.cbSize = kDocInfoSize;
    info.lpszDocName = u"vokPrintJob";
    // StartDocW answers a job number above 0 on success, reduced here to 1.
    return StartDocW(m_device, &info) > 0 ? 1 : 0;
}

int vokPrinter::startPage()
{
    return m_open && StartPage(m_device) > 0 ? 1 : 0;
}

int vokPrinter::endPage()
{
    return m_open && EndPage(m_device) > 0 ? 1 : 0;
}

// A printout written as a file is found only by its path: the user is told where it went, over
// the window that has the keyboard.
void vokPrinter::tellWhereTheFileWent()
{
    std::u16string file = printoutFile(m_device);
    // An empty path means there is no file to report.
    if (file.empty())
        return;
    std::u16string text = u"The printout was saved as\n" + file;
    MessageBoxW(GetFocus(), text.c_str(), u"Printout Saved", MB_OK | MB_ICONINFORMATION);
}

int vokPrinter::endDoc()
{
    // The user is told about the file only once the document has ended successfully.
    if (!m_open || EndDoc(m_device) <= 0)
        return 0;
    tellWhereTheFileWent();
    return 1;
}

int vokPrinter::abortDoc()
{
    return m_open && AbortDoc(m_device) > 0 ? 1 : 0;
}

int vokPrinter::getPageSize(vokRect& rect)
{
    if (!m_open)
        return 0;
    // The whole sheet in device units, including margins the printer cannot reach.
    rect = vokRect(0, 0, GetDeviceCaps(m_device, PHYSICALWIDTH), GetDeviceCaps(m_device, PHYSICALHEIGHT));
    return 1;
}

int vokPrinter::getPrintableRect(vokRect& rect)
{
    if (!m_open)
        return 0;
    int offsetX = GetDeviceCaps(m_device, PHYSICALOFFSETX);
    int offsetY = GetDeviceCaps(m_device, PHYSICALOFFSETY);
    rect = vokRect(offsetX, offsetY, GetDeviceCaps(m_device, PHYSICALWIDTH) - 4 * offsetX,
        GetDeviceCaps(m_device, PHYSICALHEIGHT) - 4 * offsetY);
    return 1;
}

int vokPrinter::enumPrinters(std::vector<vokString>& printers)
{
    printers.clear();
    DWORD needed = 0;
    DWORD returned = 0;
    // The first call has no buffer and only asks for the size in bytes, so its failure is
    // expected.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned);
    if (needed == 0)
        return 0;
    std::vector<BYTE> buffer(needed, 0);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned))
        return 0;
    // The records stand at the start of the buffer and their name pointers lead into it, so it
    // must live until the loop ends.
    const auto* records = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < returned; ++i)
        printers.push_back(vokString(records[i].pPrinterName));
    return 1;
}
