#include "reports/FileTidying.h"

#include "framework/FileHelpers.h"

// Why the answers do not matter is said once, in the header.

void closeAfterReading(plat::HANDLE handle)
{
    (void)closeFile(handle);
}

void removeScratchFile(const vokString& path)
{
    (void)deleteFile(path);
}
