#pragma once

// The printers file "vokPrinters.dat", little-endian:
//
//   OFFSET            SIZE  MEANING
//   0                 4     int32 record count
//   4 + i * 1096      1096  record i, for i from 0 to count - 1
//
// A record:
//
//   OFFSET  SIZE  MEANING
//   0       1024  name: UTF-16LE, zero-terminated, zero-padded; at most 511 characters
//   1024    4     receipt flag: "Y" or "N" with its terminator; set when the first character is 'Y'
//   1028    4     active flag: "Y" or "N" with its terminator, read the same way
//   1032    4     int32 type: 10 report printer, 11 station printer
//   1036    60    port: UTF-16LE, zero-terminated, zero-padded; at most 29 characters
//
// The file is not truncated when it is written again: bytes after the last record may remain
// from a longer earlier file, and only the count says how many records are valid.

namespace printers_file {

constexpr int kCountSize = 4;
constexpr int kRecordSize = 1096;
constexpr int kNameOffset = 0;
constexpr int kNameCharacters = 512;
constexpr int kReceiptOffset = 1024;
constexpr int kActiveOffset = 1028;
constexpr int kTypeOffset = 1032;
constexpr int kPortOffset = 1036;
constexpr int kPortCharacters = 30;

constexpr int recordOffset(int index)
{
    return kCountSize + index * kRecordSize;
}

}
