/*
 * Drives the printer selection dialog with simulated clicks and keys and checks the printer it
 * returns. The dialog call does not return until it is answered, so each test first queues its
 * input with whenIdle and then opens the dialog. The fixture supplies the headless display and
 * removes leftover windows.
 */
#include "platform/PrintDialog.h"

#include "platform/HeadlessDriver.h"
#include "platform/Print.h"
#include "platform/UserInternal.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

const std::vector<std::u16string> kPrinters { u"Office", u"Back room", u"PDF File" };

class PrintDialogTest : public testing::Test {
protected:
    // Destroys whatever a failed test left open, so that the next test starts without windows.
    void TearDown() override
    {
        for (HWND window : windowsInZOrder())
            DestroyWindow(window);
    }
    // Takes the last window in z order as the dialog, which is right while it lies above its
    // owner; null when there is none.
    HWND open() const
    {
        auto windows = windowsInZOrder();
        return windows.empty() ? nullptr : windows.back();
    }
    void clickRect(HWND window, const RECT& rect)
    {
        m_driver.clickClient(window, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    HeadlessDriver m_driver;
    // Declared after the driver it refers to, so it is destroyed first.
    DisplayDriverScope m_scope { m_driver };
};

}

TEST_F(PrintDialogTest, ClickedRowAndOkAnswerThePrinter)
{
    m_driver.whenIdle([this] {
        HWND dialog = open();
        RECT row;
        RECT ok;
        // Rows count from 0, so row 2 is the third printer, PDF File. Button 1 is OK and button 2
        // is Cancel.
        ASSERT_TRUE(printDialogRowRect(dialog, 2, &row));
        ASSERT_TRUE(printDialogButtonRect(dialog, 1, &ok));
        EXPECT_EQ(windowTitle(dialog), u"Print");
        clickRect(dialog, row);
        clickRect(dialog, ok);
    });
    EXPECT_EQ(runPrintDialogWindow(nullptr, kPrinters), std::optional<std::u16string>(u"PDF File"));
    EXPECT_EQ(windowCount(), 0u);
}

TEST_F(PrintDialogTest, KeysChooseAndCancelAndTheOwnerIsDisabledMeanwhile)
{
    ASSERT_TRUE(ensureWindowClass(u"PrintOwner", DefWindowProcW, 0));
    HWND owner = CreateWindowExW(0, u"PrintOwner", u"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
        nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    bool disabled = false;
    m_driver.whenIdle([&] {
        disabled = !IsWindowEnabled(owner);
        // The first row starts out selected, so one step down gives Back room.
        m_driver.pressKey(VK_DOWN);
        m_driver.pressKey(VK_RETURN);
    });
    EXPECT_EQ(runPrintDialogWindow(owner, kPrinters), std::optional<std::u16string>(u"Back room"));
    EXPECT_TRUE(disabled);
    // The owner must be usable again once the dialog is gone.
    EXPECT_TRUE(IsWindowEnabled(owner));

    struct Case {
        const char* name;
        std::function<void(HWND)> act;
    } cases[] = {
        { "escape", [this](HWND) { m_driver.pressKey(VK_ESCAPE); } },
        { "close box", [this](HWND dialog) { m_driver.requestClose(dialog); } },
        { "cancel button",
            [this](HWND dialog) {
                RECT cancel;
                ASSERT_TRUE(printDialogButtonRect(dialog, 2, &cancel));
                clickRect(dialog, cancel);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.whenIdle([&] { c.act(open()); });
        EXPECT_EQ(runPrintDialogWindow(owner, kPrinters), std::nullopt);
    }
    // An empty list can only be cancelled.
    m_driver.whenIdle([this] { m_driver.pressKey(VK_RETURN); });
    EXPECT_EQ(runPrintDialogWindow(owner, {}), std::nullopt);
}

TEST_F(PrintDialogTest, PrintDlgWAsksTheDrawnDialogWhenInstalled)
{
    // The handler is shared by the whole program, so the previous one is kept and put back at the
    // end.
    PrintDialogHandler previous = setPrintDialogHandler(runPrintDialogWindow);
    m_driver.whenIdle([this] { m_driver.pressKey(VK_ESCAPE); });
    PRINTDLGW dialog;
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDC;
    // A cancelled dialog makes PrintDlgW return FALSE.
    EXPECT_FALSE(PrintDlgW(&dialog));
    setPrintDialogHandler(std::move(previous));
}
