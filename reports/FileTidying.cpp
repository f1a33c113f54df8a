#include "reports/FileTidying.h"

#include "framework/FileHelpers.h"

void removeScratchFile(const vokString& path)
{
    (void)deleteFile(path);
}
