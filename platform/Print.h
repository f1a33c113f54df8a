#pragma once

// Printers: the names of the printers the system knows (CUPS queues and the file printer), printer
// device contexts whose pages become a PDF document, and the print dialog.
//
// A printer device context draws in device pixels at kPrinterDpi on pages of the printer's paper
// size. EndDoc sends the document to its CUPS queue, or, for the file printer, writes it as
// "<document name>.pdf" (then "-2", "-3" ... while such a file exists) into the folder that
// VOKGAS_PRINT_DIR names, by default the folder "printouts" under the root folder.

#include "platform/Win32Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

constexpr int kPrinterDpi = 300;
constexpr const char16_t* kFilePrinterName = u"PDF File";

constexpr DWORD PRINTER_ENUM_LOCAL = 0x2;

struct PRINTER_INFO_2W {
    LPWSTR pServerName { nullptr };
    LPWSTR pPrinterName { nullptr };
    LPWSTR pPortName { nullptr };
    LPWSTR pDriverName { nullptr };
    LPWSTR pComment { nullptr };
    DWORD Attributes { 0 };
    DWORD Status { 0 };
};

// Level 2 only. The buffer receives the records followed by their texts; when it is too small the
// call answers FALSE and `needed` tells the size.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed,
    DWORD* returned);

// A printer device context for the printer named `device`; null for an unknown printer.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* initData);

struct DOCINFOW {
    int cbSize { 0 };
    LPCWSTR lpszDocName { nullptr };
    LPCWSTR lpszOutput { nullptr };
    LPCWSTR lpszDatatype { nullptr };
    DWORD fwType { 0 };
};

// Each answers a value above 0 on success.
int StartDocW(HDC dc, const DOCINFOW* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// The file the file printer wrote at the last EndDoc of this device; empty for a CUPS queue, or
// before a document was written.
[[nodiscard]] std::u16string printoutFile(HDC dc);

constexpr DWORD PD_NOSELECTION = 0x4;
constexpr DWORD PD_COLLATE = 0x10;
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;

struct PRINTDLGW {
    DWORD lStructSize { 0 };
    HWND hwndOwner { nullptr };
    HDC hDC { nullptr };
    DWORD Flags { 0 };
    WORD nFromPage { 0 };
    WORD nToPage { 0 };
    WORD nMinPage { 0 };
    WORD nMaxPage { 0 };
    WORD nCopies { 0 };
};

// Asks which printer to use; TRUE with the printer's device context in hDC (PD_RETURNDC) when one
// was chosen, FALSE when the dialog was cancelled.
BOOL PrintDlgW(PRINTDLGW* dialog);

// The print dialog's answer: a printer name, or nothing for Cancel. Scripted answers are taken
// first, in order; then the installed handler (the drawn dialog) asks; with neither the dialog
// answers Cancel.
using PrintDialogHandler
    = std::function<std::optional<std::u16string>(HWND owner, const std::vector<std::u16string>& printers)>;
PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler);
void scriptPrintDialogAnswer(std::optional<std::u16string> printer);
void clearPrintDialogScript();
int printDialogShowCount();

// Forgets the CUPS server chosen so far, so that the next call reads CUPS_SERVER afresh.
void resetPrintServer();

// The printer names EnumPrintersW lists: the CUPS queues (none when no CUPS server runs), then the
// file printer.
std::vector<std::u16string> printerNames();

}
