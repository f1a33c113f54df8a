#pragma once

// UPC-A symbols: twelve digits (eleven data digits and a modulo-10 check digit) drawn as 95
// modules with the human-readable digits below, into any drawable.

#include "reports/vokBarcode.h"

#include "framework/vokString.h"

class vokDrawable;
class vokRect;

// The drawing settings of a symbol; every UPC-A drawing uses these.
class vokBarcodeStyle {
public:
    int showDigits { 1 };
    vokString face { u"Courier New" };
    int size { 12 };
    int bold { 1 };
};

class vokBarcodeUPCA : public vokBarcode {
public:
    vokBarcodeUPCA();
    ~vokBarcodeUPCA() override;

    int setCode(const vokString& code);
    void draw(vokDrawable* target, const vokRect& rect);
    int isValidCode(const vokString& code);

private:
    vokString m_code;
};

// Draws the symbol of `code` into `rect` of `target`. Empty when drawn (or when no drawing buffer
// could be made); the refusal text when the code is not a positive number of digits.
vokString drawUPCABarcode(const vokBarcodeStyle& style, vokDrawable* target, vokString code, const vokRect& rect);

// The check digit of a digit string, as one decimal character; a non-digit counts 0.
vokString upcCheckDigit(const vokString& digits);
