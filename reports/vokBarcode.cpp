/*
 * Defines the barcode base's defaulted constructor and virtual destructor.
 */
#include "reports/vokBarcode.h"

vokBarcode::vokBarcode() = default;

vokBarcode::~vokBarcode() = default;
