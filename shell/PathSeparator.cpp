/*
 * Returns the Windows path separator, a single backslash, as a string.
 */
#include "shell/PathSeparator.h"

vokString getPathSeparator()
{
    return vokString(u"\\");
}
