#pragma once

// Raw bytes to a serial or parallel port ("COM1", "LPT1" ...) opened as a device file. No line
// settings are made: the port keeps those the system has for it.

#include "framework/Forward.h"
#include "platform/Win32Types.h"

class vokSerialPort {
public:
    vokSerialPort();
    vokSerialPort(const vokSerialPort&) = delete;
    vokSerialPort& operator=(const vokSerialPort&) = delete;
    virtual ~vokSerialPort();

    int open(const vokString& portName);
    int close();
    int writeByte(int value);

private:
    plat::HANDLE m_handle { 0 };
    plat::DWORD m_written { 0 };
};
