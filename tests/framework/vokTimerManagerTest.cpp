#include "framework/vokTimerManager.h"
#include "framework/vokApplication.h"
#include "framework/vokMutex.h"
#include "framework/vokTimerHandler.h"
#include "platform/HeadlessDriver.h"
#include "platform/UserInternal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Ticks : public vokTimerHandler {
public:
    void onTimer(unsigned int timerId) override
    {
        ids.push_back(timerId);
        if (manager && ids.size() == stopAfter)
            manager->stopTimer(this, timerId);
    }
    std::vector<unsigned int> ids;
    vokTimerManager* manager { nullptr };
    std::size_t stopAfter { 0 };
};

// Runs the queue until it stalls.
void pump()
{
    plat::MSG message;
    while (plat::GetMessageW(&message, nullptr, 0, 0) > 0)
        plat::DispatchMessageW(&message);
}

TEST(vokTimerManagerTest, EachHandlerGetsItsOwnTicksAndMayStopInsideOne)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    driver.setTimeLimit(driver.now() + 1000);
    std::size_t windowsBefore = plat::windowCount();
    {
        // The process has one manager: a second one could not register the timer window class.
        vokTimerManager& manager = theApplication.getTimerManager();
        vokTimerManager second;
        Ticks spare;
        EXPECT_EQ(second.startTimer(&spare, 1, 100), 0);
        Ticks first;
        Ticks other;
        first.manager = &manager;
        first.stopAfter = 2;
        EXPECT_EQ(manager.startTimer(&first, 3, 100), 1);
        EXPECT_EQ(manager.startTimer(&other, 3, 300), 1);
        EXPECT_EQ(manager.startTimer(nullptr, 4, 100), 0);
        EXPECT_EQ(plat::windowCount(), windowsBefore + 2);
        pump();
        EXPECT_EQ(first.ids, (std::vector<unsigned int> { 3, 3 }));
        EXPECT_EQ(other.ids.size(), 3u);
        manager.stopTimer(&first, 3);
        manager.stopTimer(&first, 9);
        EXPECT_EQ(manager.getTimerCount(), 1);
        manager.stopTimer(&other, 3);
        EXPECT_EQ(manager.getTimerCount(), 0);
    }
    EXPECT_EQ(plat::windowCount(), windowsBefore);
}

TEST(vokTimerManagerTest, AClosedTimerWindowStopsTicksAndItsEntryStaysHarmless)
{
    plat::HeadlessDriver driver;
    plat::DisplayDriverScope scope(driver);
    driver.setTimeLimit(driver.now() + 1000);
    vokTimerManager& manager = theApplication.getTimerManager();
    Ticks handler;
    ASSERT_EQ(manager.startTimer(&handler, 1, 100), 1);
    for (plat::HWND window : plat::windowsInZOrder()) {
        if (plat::windowClassName(window) == u"vokTimerManagerWndClass")
            plat::SendMessageW(window, plat::WM_CLOSE, 0, 0);
    }
    pump();
    EXPECT_TRUE(handler.ids.empty());
    EXPECT_EQ(manager.getTimerCount(), 1);
    manager.stopTimer(&handler, 1);
    EXPECT_EQ(manager.getTimerCount(), 0);
}

TEST(vokMutexTest, LocksNeverBlockTheOneThread)
{
    vokMutex never;
    never.lock();
    never.unlock();
    vokMutex named;
    EXPECT_EQ(named.create(u"ComponentEventQueue"), 1);
    named.lock();
    named.lock();
    named.unlock();
    named.unlock();
    vokMutex unnamed;
    EXPECT_EQ(unnamed.create(u""), 1);
}

}
