#pragma once

// Two file steps done for tidiness only: closing a file that was only read, and removing a
// scratch file (a scan, a staged copy, a partial picture). A failure of either changes nothing
// that anyone reads: the read is over, and a scratch file left behind is never taken for a
// result (a scan counts only once its new file holds a picture, a staged copy is replaced by the
// next one of its name). So these pass a failure over, and callers need not look.

#include "framework/vokString.h"
#include "platform/Win32Types.h"

void closeAfterReading(plat::HANDLE handle);
void removeScratchFile(const vokString& path);
