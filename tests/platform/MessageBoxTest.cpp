/*
 * Checks how message boxes are answered when a test driver stands in for the screen. A scope guard
 * routes MessageBoxW to a scripted driver, which hands out queued answers first, falls back to a
 * dismissal answer, and records each call for later inspection. When the guard's scope ends, calls
 * reach the shared default driver again.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace plat;

// The drawn boxes and the scripted ones read a type alike: Escape answers only where the box has
// Cancel or OK alone, and an unscripted box is otherwise answered as Enter would answer it.
TEST(MessageBox, UnscriptedBoxesAreDismissed)
{
    struct Case {
        UINT type;
        // Cancel wins over the focused button: MB_OKCANCEL has focus 0, yet expects IDCANCEL.
        // Without Cancel, the focused button answers.
        int answer;
        // 0 means Escape gives no answer.
        int escape;
        // Zero-based. A default beyond the last button falls back to 0, so MB_DEFBUTTON3 on a
        // yes/no box expects IDYES.
        std::size_t focused;
    };
    const Case cases[] = {
        { MB_OK | MB_ICONINFORMATION, IDOK, IDOK, 0 },
        { MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL, 0 },
        { MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL, 0 },
        { MB_YESNO | MB_ICONQUESTION, IDYES, IDNO, 0 },
        { MB_YESNO | MB_DEFBUTTON2, IDNO, IDNO, 1 },
        { MB_YESNO | MB_DEFBUTTON3, IDYES, IDNO, 0 },
        { MB_RETRYCANCEL, IDCANCEL, IDCANCEL, 0 },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, 0, 2 },
        { MB_OK | MB_DEFBUTTON2, IDOK, IDOK, 0 },
        { 0x0000000E, IDOK, IDOK, 0 },
    };
    ScriptedMessageBoxes boxes;
    // Declared after the boxes, so it is destroyed before the driver it refers to.
    ScopedMessageBoxDriver guard(boxes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.type), c.answer);
        EXPECT_EQ(messageBoxEscapeAnswer(c.type), c.escape);
        EXPECT_EQ(messageBoxDefaultButton(c.type), c.focused);
    }
    // Asserted, because the checks below index into the record.
    ASSERT_EQ(boxes.asked().size(), std::size(cases));
    EXPECT_EQ(boxes.asked()[1].type, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(boxes.asked()[1].answer, IDCANCEL);
}

TEST(MessageBox, ScriptedAnswersInOrderAndTheBoxesRecorded)
{
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxDriver guard(boxes);
    boxes.pushAnswer(IDNO);
    boxes.pushAnswer(IDYES);
    // Never used as a window here, only compared with the recorded owner.
    auto* owner = reinterpret_cast<HWND>(0x10);
    EXPECT_EQ(MessageBoxW(owner, u"Continue?", u"Confirm Rebuild", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Again?", nullptr, MB_YESNO), IDYES);
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
    ASSERT_EQ(boxes.asked().size(), 2u);
    EXPECT_EQ(boxes.asked()[0].owner, owner);
    EXPECT_EQ(boxes.asked()[0].text, u"Continue?");
    EXPECT_EQ(boxes.asked()[0].caption, u"Confirm Rebuild");
    EXPECT_EQ(boxes.asked()[0].type, MB_YESNO | MB_ICONQUESTION);
    // A null caption is shown as Windows shows it.
    EXPECT_EQ(boxes.asked()[1].caption, u"Error");
}

TEST(MessageBox, GuardRestoresTheDefaultDriver)
{
    // This recorder outlives a single test, so earlier entries would upset the count below.
    defaultMessageBoxes().clear();
    {
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxDriver guard(boxes);
        (void)MessageBoxW(nullptr, u"inner", u"", MB_OK);
        EXPECT_EQ(boxes.asked().size(), 1u);
    }
    (void)MessageBoxW(nullptr, u"outer", u"", MB_OK);
    ASSERT_EQ(defaultMessageBoxes().asked().size(), 1u);
    EXPECT_EQ(defaultMessageBoxes().asked()[0].text, u"outer");
}
