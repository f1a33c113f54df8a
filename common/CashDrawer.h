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

// Reads the first row of table cashdrawer and writes the device string's bytes, one write per
// byte, to the port named in portno; a missing setting and a port that does not open show their
// message boxes without owner.
void openCashDrawer();
