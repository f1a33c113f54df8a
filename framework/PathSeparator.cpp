/*
 * Answers a single backslash, built as a new string each call.
 */
#include "framework/PathSeparator.h"

vokString getPathSeparator()
{
    return vokString(u"\\");
}
