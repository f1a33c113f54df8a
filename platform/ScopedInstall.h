#pragma once

namespace plat {

// Puts an object into a process-wide slot until the guard ends, then puts the previous one
// back. The seams (file driver, environment, message boxes, log) install through it.
template <typename T>
class ScopedInstall {
public:
    ScopedInstall(T*& slot, T& value)
        : m_slot(slot)
        , m_previous(slot)
    {
        slot = &value;
    }
    ~ScopedInstall() { m_slot = m_previous; }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    T*& m_slot;
    T* m_previous { nullptr }; // not owned
};

}
