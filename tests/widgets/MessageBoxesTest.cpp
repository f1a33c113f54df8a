#include "framework/MessageBoxes.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(MessageBoxes, PlainBoxesHaveTheirIconAndAnOkButton)
{
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxDriver guard(boxes);
    showInfoBox(nullptr, u"Saved.", u"Status");
    showWarningBox(nullptr, u"Not connected to the database.", u"Error!");
    showErrorBox(nullptr, u"LBL_OK", u"");
    ASSERT_EQ(boxes.asked().size(), 3u);
    EXPECT_EQ(boxes.asked()[0].type, 0x40u);
    EXPECT_EQ(boxes.asked()[1].type, 0x30u);
    EXPECT_EQ(boxes.asked()[2].type, 0x10u);
    EXPECT_EQ(boxes.asked()[1].text, u"Not connected to the database.");
    EXPECT_EQ(boxes.asked()[1].caption, u"Error!");
    // Label keys are shown literally.
    EXPECT_EQ(boxes.asked()[2].text, u"LBL_OK");
    EXPECT_EQ(boxes.asked()[0].owner, nullptr);
}

TEST(MessageBoxes, QuestionKindsAndAnswers)
{
    struct Case {
        const char* name;
        int kind;
        bool scripted;
        int button;
        UINT style;
        int answer;
    };
    const Case cases[] = {
        { "yes/no, yes", 5, true, IDYES, 0x24, 1 },
        { "yes/no, no", 5, true, IDNO, 0x24, 2 },
        { "yes/no/cancel, cancel", 6, true, IDCANCEL, 0x23, 4 },
        { "yes/no/cancel, closed", 6, false, 0, 0x23, 4 },
        { "ok/cancel, ok", 7, true, IDOK, 0x21, 3 },
        { "ok/cancel, closed", 7, false, 0, 0x21, 4 },
        { "failed box", 5, true, 0, 0x24, 4 },
        { "kind 0 is yes/no", 0, true, IDYES, 0x24, 1 },
        { "kind 1 is yes/no", 1, true, IDNO, 0x24, 2 },
        { "kind 99 is yes/no", 99, true, IDYES, 0x24, 1 },
        { "unexpected button", 5, true, IDRETRY, 0x24, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxDriver guard(boxes);
        if (c.scripted)
            boxes.pushAnswer(c.button);
        EXPECT_EQ(showQuestionBox(nullptr, u"Continue?", u"Confirm Rebuild", c.kind), c.answer);
        ASSERT_EQ(boxes.asked().size(), 1u);
        EXPECT_EQ(boxes.asked()[0].type, c.style);
        EXPECT_EQ(boxes.asked()[0].caption, u"Confirm Rebuild");
    }
}
