#pragma once

// The cash drawer kick: the bytes of the stored device string written to the stored port.
//
// Device string: decimal numbers, each one byte to send, in order. Any character that is not a
// digit separates numbers (runs of separators and separators at either end give nothing). A
// number above 2147483647 counts as 2147483647; each is sent as its value modulo 256.

#include "framework/vokString.h"

#include <vector>

// The bytes that a device string sends.
std::vector<unsigned char> parseCashDrawerString(const vokString& deviceString);

// True when the device string sends what it says: numbers from 0 to 255 separated by commas,
// semicolons and blanks only. A sign or a letter would be read past, a larger number cut to a
// byte.
bool isByteList(const vokString& deviceString);

// Reads the first row of table cashdrawer and writes the device string's bytes, one write per
// byte, to the port named in portno; a missing setting and a port that does not open show their
// message boxes without owner.
void openCashDrawer();
