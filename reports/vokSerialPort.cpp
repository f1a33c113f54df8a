#include "reports/vokSerialPort.h"

#include "framework/vokString.h"
#include "platform/Files.h"

vokSerialPort::vokSerialPort() = default;

vokSerialPort::~vokSerialPort() { close(); }

int vokSerialPort::open(const vokString& portName)
{
    if (m_handle)
        return 0;
    vokString device = vokString(u"//./") + portName;
    plat::HANDLE handle = plat::CreateFileW(device.getBuffer(), plat::GENERIC_READ | plat::GENERIC_WRITE, 0, nullptr,
        plat::OPEN_EXISTING, 0, 0);
    if (handle == plat::INVALID_HANDLE_VALUE)
        return 0;
    m_handle = handle;
    return 1;
}

int vokSerialPort::close()
{
    if (!m_handle)
        return 0;
    plat::CloseHandle(m_handle);
    m_handle = 0;
    return 1;
}

int vokSerialPort::writeByte(int value)
{
    if (!m_handle)
        return 0;
    m_written = 0;
    auto byte = static_cast<unsigned char>(value & 0xFF);
    return plat::WriteFile(m_handle, &byte, 1, &m_written, nullptr) ? 1 : 0;
}
