/*
 * Keeps the list of window classes in the shared state and finds them by name without regard to
 * case. Registration copies the caller's record into the list and hands out an atom, and
 * CreateWindowExW later takes the window procedure and style from that copy. A class must
 * therefore be registered before a window of it can be created.
 */
#include "platform/User.h"

#include "platform/Unicode.h"
#include "platform/UserInternal.h"
#include "platform/UserStateInternal.h"

// The window classes: their registry, the module handle they are registered for, and the
// platform's own classes.

namespace plat {

using namespace user_state;

namespace {

bool sameName(const std::u16string& a, LPCWSTR b)
{
    if (!b)
        return false;
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    // Both names must end together: "Edit" against "EditBox" stops at i == 4 with b[4] still set,
    // which is no match.
    return i == a.size() && !b[i];
}

}

namespace user_state {

WindowClass* findClass(LPCWSTR name)
{
    for (auto& windowClass : state().classes) {
        if (sameName(windowClass.name, name))
            return &windowClass;
    }
    return nullptr;
}

}

HINSTANCE GetModuleHandleW(LPCWSTR)
{
    static NativeInstance* s_module = reinterpret_cast<NativeInstance*>(static_cast<UINT_PTR>(0x400000));
    return s_module;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    auto& s = state();
    // A count set by failNextClassRegistrations is used up before the arguments are looked at.
    if (s.failRegistrations > 0) {
        --s.failRegistrations;
        return 0;
    }
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName || !windowClass->lpszClassName[0])
        return 0;
    if (findClass(windowClass->lpszClassName))
        return 0;
    WindowClass record;
    record.name = windowClass->lpszClassName;
    record.info = *windowClass;
    // The name lives on in record.name; the caller's string pointers need not outlive this call.
    record.info.lpszClassName = nullptr;
    record.info.lpszMenuName = nullptr;
    record.atom = s.nextAtom++;
    s.classes.push_back(record);
    return record.atom;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass)
{
    WindowClass* record = findClass(className);
    if (!record)
        return FALSE;
    if (windowClass) {
        *windowClass = record->info;
        // The stored record holds no name pointer, so the caller gets its own back.
        windowClass->lpszClassName = className;
    }
    return TRUE;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (sameName(it->name, className)) {
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

bool ensureWindowClass(LPCWSTR className, WNDPROC proc, UINT style)
{
    // A class already registered under this name counts as success, even with another procedure or
    // style.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, nullptr))
        return true;
    WNDCLASSEXW windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

void failNextClassRegistrations(int count)
{
    state().failRegistrations = count;
}

}
