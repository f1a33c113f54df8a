#pragma once

// Private-profile (ini) files: sections of key=value lines, looked up ignoring case. Files are
// read as UTF-16LE (with its byte-order mark), UTF-8 or, when the bytes are not UTF-8, as
// 8-bit text; a write keeps the file's encoding and every other line. A file the program
// creates is UTF-8 and readable by its owner only, since it can hold connection passwords.

#include "platform/Win32Types.h"

namespace plat {

// Copies the value (blanks around it and one pair of enclosing quotes removed), or the
// default when the section or key is missing, cut to size - 1 units; returns the units copied.
DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returnedString,
    DWORD size, LPCWSTR fileName);

// Sets the key (a missing section is added at the end, a missing key after the section's last
// line); a null value deletes the key, a null key the whole section. Names and values that
// would break the line structure (line breaks, "=" or "[" in a key, "]" in a section) are
// refused with ERROR_INVALID_PARAMETER. The file is replaced as a whole, never half-written.
BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string, LPCWSTR fileName);

}
