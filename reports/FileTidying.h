#pragma once

// Removing a scratch file (a scan, a staged copy, a partial picture) is done for tidiness only: a
// scratch file left behind is never taken for a result (a scan counts only once its new file
// holds a picture, a staged copy is replaced by the next one of its name). So a failure is
// passed over, and callers need not look.

#include "framework/vokString.h"

void removeScratchFile(const vokString& path);
