#include "framework/PathSeparator.h"

#include <gtest/gtest.h>

namespace {

// Paths stay in Windows form above the platform layer, whatever the host uses.
TEST(PathSeparatorTest, IsOneBackslash)
{
    vokString path = vokString(u"c:\\vokgas") + getPathSeparator() + u"vokGas.log";
    EXPECT_EQ(path.toUtf8(), "c:\\vokgas\\vokGas.log");
}

}
