#pragma once

// Reads and writes the printers file "vokPrinters.dat" in the application folder.

#include "framework/vokPrinterRecord.h"
#include "framework/vokString.h"

#include <vector>

class vokPrinterRecordManager {
public:
    vokPrinterRecordManager();
    virtual ~vokPrinterRecordManager();

    int savePrinters(const std::vector<vokPrinterRecord>& printers);
    int loadPrinters(std::vector<vokPrinterRecord>& printers);

private:
    vokString m_path;
};
