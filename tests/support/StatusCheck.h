#pragma once

// A step's answer checked in a test: EXPECT_TRUE(isOk(step())) tells the failure's text when the
// step failed.

#include "framework/Status.h"

#include <gtest/gtest.h>

inline testing::AssertionResult isOk(const Status& status)
{
    if (status)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "failed: " << status.text().toUtf8();
}
