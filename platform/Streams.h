#pragma once

// The C library's wide-character file calls. Streams are ordinary FILE* streams whose bytes
// travel through the platform's file handles (so share modes, the path mapping and injected
// faults apply to them as to every other file). Text mode, the default, writes each LF as
// CR LF and reads CR LF as LF; positions are those of the bytes in the file.

#include "platform/Win32Types.h"

#include <cstdio>
#include <memory>

namespace plat {

struct FileStreamCloser {
    void operator()(std::FILE* stream) const
    {
        if (stream)
            std::fclose(stream);
    }
};

using FileStream = std::unique_ptr<std::FILE, FileStreamCloser>;

// Modes "r", "w", "a", each with "+", "b" or "t", and "x" (fail when the file exists). Null
// with errno set when the file cannot be opened or the mode is not one of these.
[[nodiscard]] std::FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode);

// 0 on success, -1 with errno set.
int _wremove(LPCWSTR fileName);
int _wmkdir(LPCWSTR dirName);

// The current directory as a Windows path; null when it does not fit maxLength characters.
LPWSTR _wgetcwd(LPWSTR buffer, int maxLength);

constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;

// Splits into "X:", the folder up to and with its last separator, the name, and the
// extension from its last "." (with the dot). Any output may be null; each is cut to its
// _MAX_ size.
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);

}
