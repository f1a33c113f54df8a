/*
 * Checks that a serial port object writes single bytes, holds its port exclusively and refuses
 * names it cannot open. A fake line stands behind COM2 and records what arrives. Calls answer 1 or
 * 0, and writing or closing needs an open port.
 */
#include "reports/vokSerialPort.h"

#include "framework/vokString.h"
#include "platform/Paths.h"
#include "support/FakeSerialLine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(vokSerialPortTest, WritesTheLowByteOfEachCodeToThePort)
{
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());
    vokSerialPort port;
    EXPECT_EQ(port.writeByte(27), 0) << "not open";
    ASSERT_EQ(port.open(u"COM2"), 1);
    // Just the low 8 bits are sent: 283 is 256 + 27 and arrives as 0x1b, -1 arrives as 0xff.
    for (int code : { 283, 112, 0, 25, 250, -1 })
        EXPECT_EQ(port.writeByte(code), 1);
    EXPECT_EQ(port.close(), 1);
    // The length is given because the third byte is zero and would otherwise end the string after
    // two bytes.
    EXPECT_EQ(line.received(), std::string("\x1b\x70\x00\x19\xfa\xff", 6));
    EXPECT_EQ(port.close(), 0) << "already closed";
    EXPECT_EQ(port.writeByte(27), 0);
}

TEST(vokSerialPortTest, APortIsHeldByOneOpenerAtATime)
{
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());
    {
        vokSerialPort first;
        ASSERT_EQ(first.open(u"COM2"), 1);
        EXPECT_EQ(first.open(u"COM2"), 0) << "already open";
        EXPECT_EQ(first.writeByte(7), 1) << "the first handle is kept";
        vokSerialPort second;
        EXPECT_EQ(second.open(u"com2"), 0) << "no sharing within the process";
        // flock -n gives up at once if the lock is taken, so the shell prints "held" instead of
        // waiting for the port.
        std::string probe = "flock -n '" + line.device() + "' true && echo free || echo held";
        EXPECT_EQ(testing_support::runCommand(probe), "held\n") << "no sharing with other processes";
        // Destroying the open port closes it.
    }
    vokSerialPort again;
    EXPECT_EQ(again.open(u"COM2"), 1);
    EXPECT_EQ(line.received(), "\x07");
}

TEST(vokSerialPortTest, UnknownOrMissingPortsDoNotOpen)
{
    plat::setPortDevice(u"LPT3", testing_support::makeTempDir("ports") / "no-such-device");
    vokSerialPort port;
    for (const char16_t* name : { u"LPT3", u"COM9", u"c:\\vokgas\\file.txt", u"" }) {
        SCOPED_TRACE(vokString(name).toUtf8());
        EXPECT_EQ(port.open(name), 0);
    }
    EXPECT_EQ(port.close(), 0);
    // The mapping does not end with a local object; without this line, later code in the process
    // would still get the missing device for LPT3.
    plat::setPortDevice(u"LPT3", "/dev/lp2");
}
