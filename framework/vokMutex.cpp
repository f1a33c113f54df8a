#include "framework/vokMutex.h"

#include "framework/vokString.h"
#include "platform/Sync.h"

vokMutex::~vokMutex()
{
    // The platform's mutex handles hold no resource, so there is nothing to close.
    m_handle = 0;
}

int vokMutex::create(const vokString& name)
{
    m_handle = plat::CreateMutexW(nullptr, plat::FALSE, name.length() > 0 ? name.getBuffer() : nullptr);
    return 1;
}

void vokMutex::lock()
{
    if (m_handle)
        plat::WaitForSingleObject(m_handle, plat::INFINITE);
}

void vokMutex::unlock()
{
    if (m_handle)
        plat::ReleaseMutex(m_handle);
}
