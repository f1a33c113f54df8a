#pragma once

// Movable global memory blocks and the clipboard over the display driver's one. The clipboard
// holds text; a block handed to SetClipboardData belongs to the clipboard from then on.

#include "platform/Win32Types.h"

#include <cstddef>

namespace plat {

struct NativeGlobal;
using HGLOBAL = NativeGlobal*;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// Answers the block when the clipboard took it, null otherwise.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The clipboard's block of the format, valid until the clipboard is closed; null without one.
HGLOBAL GetClipboardData(UINT format);

}
