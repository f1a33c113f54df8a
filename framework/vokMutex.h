#pragma once

#include "framework/Forward.h"
#include "platform/Win32Types.h"

// A system mutex. One that was never created holds no handle, and locking it does nothing.
class vokMutex {
public:
    vokMutex() = default;
    vokMutex(const vokMutex&) = delete;
    vokMutex& operator=(const vokMutex&) = delete;
    virtual ~vokMutex();

    // 0 when the system gives no mutex; the object then locks nothing, as one never created, so
    // callers may ignore the answer.
    int create(const vokString& name);
    void lock();
    void unlock();

private:
    plat::HANDLE m_handle { 0 };
};
