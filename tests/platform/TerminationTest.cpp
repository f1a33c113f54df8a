#include "platform/Termination.h"

#include "platform/HeadlessDriver.h"
#include "platform/User.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

using namespace plat;

namespace {

std::atomic<int> s_wakes { 0 };

void countWake()
{
    s_wakes.fetch_add(1);
}

}

TEST(TerminationTest, EachSignalEndsEveryMessageLoopAndWakesTheDriver)
{
    HeadlessDriver driver;
    DisplayDriverScope scope(driver);
    // A runner that started this process in the background may have left SIGINT ignored.
    (void)std::signal(SIGINT, SIG_DFL);
    (void)std::signal(SIGTERM, SIG_DFL);
    setTerminationWaker(countWake);
    const int signalNumbers[] = { SIGINT, SIGTERM };
    int raised = 0;
    for (int signalNumber : signalNumbers) {
        SCOPED_TRACE(signalNumber);
        installTerminationHandlers();
        ASSERT_FALSE(terminationRequested());
        ASSERT_TRUE(PostMessageW(nullptr, WM_USER, 1, 0));
        // The process goes on: the handler only marks the request.
        ASSERT_EQ(std::raise(signalNumber), 0);
        ++raised;
        EXPECT_TRUE(terminationRequested());
        // A nested loop and the one around it both end, though a message is waiting.
        MSG message {};
        for (int level = 0; level < 2; ++level) {
            EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
            EXPECT_EQ(message.message, WM_QUIT);
        }
        (void)testing_support::waitUntil([&] { return s_wakes.load() >= raised; });
        EXPECT_EQ(s_wakes.load(), raised) << "the waking thread called the driver's waker";
        // Asked once, the next signal ends the process: both are back to their default course.
        for (int other : signalNumbers) {
            struct sigaction current { };
            ASSERT_EQ(sigaction(other, nullptr, &current), 0);
            EXPECT_EQ(current.sa_handler, SIG_DFL);
        }
        clearTerminationRequest();
        EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
        EXPECT_EQ(message.message, WM_USER);
    }
    setTerminationWaker(nullptr);
}
