#pragma once

// The base of the barcode classes: a name, a work buffer and two settings that the symbologies
// may use. UPC-A drawing reads none of them.

#include "framework/vokString.h"

#include <array>

class vokBarcode {
public:
    vokBarcode();
    vokBarcode(const vokBarcode&) = delete;
    vokBarcode& operator=(const vokBarcode&) = delete;
    virtual ~vokBarcode();

protected:
    vokString m_name;
    std::array<unsigned char, 1024> m_buffer {};
    int m_first { 0 };
    int m_second { 3 };
};
