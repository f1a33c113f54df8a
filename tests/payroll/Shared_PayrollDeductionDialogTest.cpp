#include "payroll/Shared_PayrollDeductionDialog.h"

#include "framework/Event.h"
#include "support/SetupScreenSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace setup_test;

namespace {

class PayrollDeductionDialogTest : public testing::Test, protected ScreenDriving {
protected:
    void TearDown() override { closeWindows(); }
};

TEST_F(PayrollDeductionDialogTest, OnlyAnOkOfThisRunIsAccepted)
{
    using D = Shared_PayrollDeductionDialog;
    struct Case {
        const char* title;
        bool tick;
        const char16_t* name;
        // How the run ends: a command, or 0 for the window's own close, which asks first whether
        // to keep the name typed and is given the answer.
        int command;
        int accepted;
        int answer { plat::IDNO };
    };
    const Case cases[] = {
        { "OK with the box ticked", true, u"Health Insurance", D::kOkCommand, 1 },
        { "OK with an empty name", false, u"", D::kOkCommand, 1 },
        { "OK keeps the name untrimmed", false, u"  Union dues ", D::kOkCommand, 1 },
        { "Cancel", true, u"Health Insurance", D::kCancelCommand, 0 },
        { "closing the window, No to its question", false, u"Uniform", 0, 0 },
        { "closing the window, Yes to its question", true, u"Uniform", 0, 1, plat::IDYES },
    };
    // The dialogs live to the end: a run's step that its close made needless still looks at it.
    std::vector<std::unique_ptr<D>> dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        D& dialog = *dialogs.emplace_back(std::make_unique<D>());
        // A flag left from an earlier run does not count.
        dialog.accepted = 1;
        bool closed = false;
        runDialog(dialog, { [&] {
            EXPECT_EQ(dialog.accepted, 0);
            EXPECT_EQ(dialog.getBeforeTaxBox().isChecked(), 0);
            EXPECT_EQ(utf8(dialog.getDeductionName()), "");
            EXPECT_EQ(utf8(dialog.getBeforeTaxBox().getText()), "Is Pre-Tax deduction?");
            if (c.tick)
                dialog.getBeforeTaxBox().toggle();
            dialog.getNameField().setText(c.name);
            if (c.command == 0) {
                m_boxes.pushAnswer(c.answer);
                m_driver.requestClose(dialog.getHandle());
            } else {
                ActionEvent event;
                event.sourceId = c.command;
                dialog.actionPerformed(event);
            }
            closed = true;
        } });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(dialog.isClosed());
        EXPECT_EQ(dialog.accepted, c.accepted);
        EXPECT_EQ(dialog.getBeforeTaxBox().isChecked(), c.tick ? 1 : 0);
        EXPECT_EQ(utf8(dialog.getDeductionName()), utf8(c.name));
    }
}

}
