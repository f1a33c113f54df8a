#pragma once

// Mutexes for the process's one thread. A mutex may be waited for again by the thread that holds
// it, so with one thread no wait ever blocks and a mutex needs no state: its handle only names it.

#include "platform/Win32Types.h"

namespace plat {

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Answers a new handle; every call with the same name opens the same mutex.
HANDLE CreateMutexW(const void* security, BOOL initialOwner, LPCWSTR name);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL ReleaseMutex(HANDLE mutex);

}
