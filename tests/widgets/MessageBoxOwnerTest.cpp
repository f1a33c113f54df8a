#include "framework/MessageBoxes.h"

#include "framework/vokDialog.h"
#include "platform/HeadlessDriver.h"
#include "platform/MessageBox.h"
#include "platform/UserInternal.h"
#include "platform/UserMessageBox.h"

#include <gtest/gtest.h>

namespace {

class QuestionDialog : public vokDialog {
public:
    void actionPerformed(ActionEvent&) override { }
};

class MessageBoxOwnerTest : public testing::Test {
protected:
    plat::HeadlessDriver m_driver;
    plat::DisplayDriverScope m_scope { m_driver };
};

TEST_F(MessageBoxOwnerTest, ABoxOverADialogIsOwnedByItsWindowAndAnsweredByKeys)
{
    plat::DrawnMessageBoxes drawn;
    plat::ScopedMessageBoxDriver boxes(drawn);
    QuestionDialog dialog;
    struct Case {
        const char* name;
        int kind;
        plat::UINT key;
        int answer;
    };
    const Case cases[] = {
        { "Cancel of kind 6", 6, plat::VK_ESCAPE, 4 },
        { "OK of kind 7", 7, plat::VK_RETURN, 3 },
        { "kind 0 asks Yes and No", 0, plat::VK_RIGHT, 2 },
    };
    std::vector<int> answers;
    plat::HWND owner = nullptr;
    m_driver.whenIdle([&] {
        for (const auto& c : cases) {
            m_driver.whenIdle([&] {
                for (plat::HWND window : plat::windowsInZOrder()) {
                    if (plat::windowClassName(window) == plat::kMessageBoxClassName)
                        owner = plat::GetParent(window);
                }
                m_driver.pressKey(c.key);
                if (c.key == plat::VK_RIGHT)
                    m_driver.pressKey(plat::VK_RETURN);
            });
            answers.push_back(showQuestionBox(&dialog, u"LBL_OK", u"Question", c.kind));
            EXPECT_EQ(owner, dialog.getHandle()) << c.name;
        }
        dialog.close();
    });
    EXPECT_EQ(dialog.runModal(nullptr), 1);
    EXPECT_EQ(answers, (std::vector<int> { 4, 3, 2 }));
}

}
