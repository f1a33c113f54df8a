#include "reports/FileTidying.h"

#include "framework/FileHelpers.h"

void removeScratchFile(const vokString& path)
{
    // A scratch file that stays holds nothing the user needs, and the next one overwrites it.
    (void)deleteFile(path);
}
