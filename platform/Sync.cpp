/*
 * Hands out mutex handles from a counter and answers waits and releases by testing only which
 * range the handle lies in.
 */
#include "platform/Sync.h"

namespace plat {

namespace {

// Mutex handles lie far above the file handles.
constexpr HANDLE kFirstMutexHandle = 0x40000000;

bool isMutexHandle(HANDLE handle)
{
    return handle >= kFirstMutexHandle;
}

}

HANDLE CreateMutexW(const void*, BOOL, LPCWSTR)
{
    static HANDLE s_next = kFirstMutexHandle;
    // Starts over at the first value, so no handle reaches 0x7FFFFFFF.
    if (s_next == 0x7FFFFFFF)
        s_next = kFirstMutexHandle;
    return s_next++;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD)
{
    return isMutexHandle(handle) ? WAIT_OBJECT_0 : WAIT_FAILED;
}

BOOL ReleaseMutex(HANDLE mutex)
{
    return isMutexHandle(mutex) ? TRUE : FALSE;
}

}
