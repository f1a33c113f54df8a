#pragma once

// The drawable of printouts: its device is a printer's device context, chosen by name or, when
// the name is empty or unknown, through the print dialog. Fonts are sized in points at the
// printer's resolution and coordinates are device pixels.

#include "framework/vokDrawable.h"
#include "platform/Win32Types.h"

#include <vector>

class vokRect;

class vokPrinter : public vokDrawable {
public:
    vokPrinter();
    ~vokPrinter() override;

    [[nodiscard]] int open(vokString printerName);
    [[nodiscard]] int startDoc();
    [[nodiscard]] int startPage();
    [[nodiscard]] int endPage();
    [[nodiscard]] int endDoc();
    [[nodiscard]] int abortDoc();
    // 0 only while no printer is open; a caller that opened one may ignore the answer.
    int getPageSize(vokRect& rect);
    int getPrintableRect(vokRect& rect);

    [[nodiscard]] static int enumPrinters(std::vector<vokString>& printers);

private:
    void close();
    void tellWhereTheFileWent();

    plat::HDC m_device { nullptr };
    int m_open { 0 };
};
