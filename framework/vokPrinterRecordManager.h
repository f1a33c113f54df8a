#pragma once

// Reads and writes the printers file "vokPrinters.dat" in the application folder.

#include "framework/vokPrinterRecord.h"
#include "framework/vokString.h"

#include <vector>

class vokPrinterRecordManager {
public:
    vokPrinterRecordManager();
    virtual ~vokPrinterRecordManager();

    [[nodiscard]] int savePrinters(const std::vector<vokPrinterRecord>& printers);
    [[nodiscard]] int loadPrinters(std::vector<vokPrinterRecord>& printers);

private:
    vokString m_path;
};
