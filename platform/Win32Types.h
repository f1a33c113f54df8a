#pragma once

// The scalar types, handles and plain records that the platform calls take, under the names the
// callers use. Handles of windows and drawing objects are opaque pointers; file handles are
// 32-bit values with -1 as the invalid handle.

#include <cstdint>

namespace plat {

using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using WCHAR = char16_t;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD MAX_PATH = 260;

// File, search and mutex handles.
using HANDLE = std::int32_t;
constexpr HANDLE INVALID_HANDLE_VALUE = -1;

struct NativeWindow;
struct NativeMenu;
struct NativeDeviceContext;
struct NativeGdiObject;
struct NativeInstance;
using HWND = NativeWindow*;
using HMENU = NativeMenu*;
using HDC = NativeDeviceContext*;
using HGDIOBJ = NativeGdiObject*;
using HFONT = NativeGdiObject*;
using HPEN = NativeGdiObject*;
using HBRUSH = NativeGdiObject*;
using HBITMAP = NativeGdiObject*;
using HRGN = NativeGdiObject*;
using HINSTANCE = NativeInstance*;

struct POINT {
    LONG x { 0 };
    LONG y { 0 };
};

struct SIZE {
    LONG cx { 0 };
    LONG cy { 0 };
};

struct RECT {
    LONG left { 0 };
    LONG top { 0 };
    LONG right { 0 };
    LONG bottom { 0 };
};

struct SYSTEMTIME {
    WORD wYear { 0 };
    WORD wMonth { 0 };
    WORD wDayOfWeek { 0 };
    WORD wDay { 0 };
    WORD wHour { 0 };
    WORD wMinute { 0 };
    WORD wSecond { 0 };
    WORD wMilliseconds { 0 };
};

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime { 0 };
    DWORD dwHighDateTime { 0 };
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }

}
