#pragma once

// Private-profile (ini) files: sections of key=value lines, looked up ignoring case. A file is
// UTF-16LE (with its byte-order mark), or else each line is UTF-8 when its bytes are and 8-bit
// text when not. A write changes the bytes of the lines it writes and no others, in the file's
// encoding (a line of an 8-bit file that 8-bit text cannot carry exactly is written in UTF-8).
// Of two sections with one name the first is the section; the later one is never read or
// written, and goes when the section is deleted. A file the program creates is UTF-8 and
// readable by its owner only, since it can hold connection passwords.

#include "platform/Win32Types.h"

namespace plat {

// Copies the value (up to a NUL, blanks around it and one pair of enclosing quotes removed), or
// the default when the section or key is missing, cut to size - 1 characters; returns the
// characters copied. Of two lines of one key in the section the first counts.
DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returnedString,
    DWORD size, LPCWSTR fileName);

// Sets the key (a missing section is added at the end, a missing key after the section's last
// line); a null value deletes every line of the key in the section, a null key the section.
// Names and values that would break the line structure (line breaks, "=" or "[" in a key, "]"
// in a section) or hold an unpaired surrogate are refused with ERROR_INVALID_PARAMETER. The
// file is replaced as a whole, never half-written.
BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string, LPCWSTR fileName);

}
