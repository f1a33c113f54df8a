#include "StationTestSupport.h"

#include "station/App_Pump.h"
#include "station/App_PumpsSetup.h"

namespace {

class App_PumpsSetupTest : public StationTest {
protected:
    // A step that fills the open pump editor and presses OK, or Cancel when number is null.
    std::function<void()> answerEditor(const char16_t* number, const char16_t* location,
        std::vector<std::string>* shown = nullptr)
    {
        return [this, number, location, shown] {
            App_Pump* editor = openWindow<App_Pump>();
            ASSERT_NE(editor, nullptr) << "no pump editor is open";
            if (shown)
                *shown = { utf8(editor->getNumberField().getText()), utf8(editor->getLocationField().getText()) };
            if (!number) {
                press(editor->getCancelButton());
                return;
            }
            editor->getNumberField().setText(number);
            editor->getLocationField().setText(location);
            press(editor->getOkButton());
        };
    }

    Rows stored() { return rows(u"fuelpumps", { u"pumpnumber", u"pumplocation" }); }

    static Rows gridRows(vokGridBase& grid)
    {
        Rows shown;
        for (int row = 0; row < grid.getRowCount(); ++row)
            shown.push_back({ cell(grid, row, u"pumpnumber"), cell(grid, row, u"pumplocation") });
        return shown;
    }
};

using App_PumpsSetupFileFaultTest = App_PumpsSetupTest;

TEST_P(App_PumpsSetupTest, AddedAndChangedPumpsAreWrittenTogetherByOk)
{
    addRows(u"fuelpumps", { { { u"pumpnumber", u"1" }, { u"pumplocation", u"North" } } });
    App_PumpsSetup dialog;
    Rows beforeOk;
    Rows storedBeforeOk;
    std::vector<std::string> editorShowed;
    std::vector<std::string> reopenedWith;
    std::vector<std::string> reopenedAgainWith;
    bool editorOpenAfterBlank = false;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerEditor(u" 2 ", u""),
                          [&] { dialog.getAddButton().fireAction(); },
                          // Another pump's number, also one stored with blanks: refused, and the
                          // editor comes back with what was typed.
                          answerEditor(u"1", u"South"),
                          answerEditor(u"2", u"South", &reopenedWith),
                          answerEditor(u"3", u"South", &reopenedAgainWith),
                          [&] { dialog.getAddButton().fireAction(); },
                          [&] {
                              // Blanks only: refused, the editor stays open.
                              App_Pump* editor = openWindow<App_Pump>();
                              ASSERT_NE(editor, nullptr);
                              editor->getNumberField().setText(u"   ");
                              editor->getOkButton().fireAction();
                              editorOpenAfterBlank = !editor->isClosed();
                              press(editor->getCancelButton());
                          },
                          [&] {
                              (void)dialog.getGrid().selectRow(0);
                              dialog.getModifyButton().fireAction();
                          },
                          answerEditor(u"1A", u"North gate", &editorShowed),
                          [&] {
                              beforeOk = gridRows(dialog.getGrid());
                              storedBeforeOk = stored();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Error: Another pump already has the number 1. Please enter a pump number that no other pump has.",
            "Error: Another pump already has the number 2. Please enter a pump number that no other pump has.",
            "Error: Please enter a pump number." }));
    EXPECT_EQ(reopenedWith, (std::vector<std::string> { "1", "South" }));
    EXPECT_EQ(reopenedAgainWith, (std::vector<std::string> { "2", "South" }));
    EXPECT_TRUE(editorOpenAfterBlank);
    EXPECT_EQ(editorShowed, (std::vector<std::string> { "1", "North" }))
        << "Modify starts from the current row, and the row may keep its own number";
    EXPECT_EQ(beforeOk, (Rows { { "1A", "North gate" }, { " 2 ", "" }, { "3", "South" } }));
    EXPECT_EQ(storedBeforeOk, (Rows { { "1", "North" } })) << "nothing is written before OK";
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(dialog.getResult(), 1);
    if (GetParam() == Engine::File) {
        EXPECT_EQ(sorted(stored()), (Rows { { " 2 ", "" }, { "1A", "North gate" }, { "3", "South" } }))
            << "a number keeps its blanks";
    } else {
        // The SQL back end reads values trimmed; the server holds them as written.
        EXPECT_EQ(sorted(stored()), (Rows { { "1A", "North gate" }, { "2", "" }, { "3", "South" } }));
        EXPECT_EQ(m_db->query("SELECT '[' || pumpnumber || ']' FROM fuelpumps WHERE pumpnumber LIKE '%2%'"),
            (std::vector<std::string> { "[ 2 ]" }));
    }
}

TEST_P(App_PumpsSetupTest, CancelDropsTheChangesAndModifyWithoutRowsDoesNothing)
{
    App_PumpsSetup dialog;
    runDialog(dialog, {
                          [&] {
                              dialog.getModifyButton().fireAction();
                              MouseEvent click;
                              click.clickCount = 2;
                              dialog.mouseClicked(click);
                              EXPECT_EQ(openWindow<App_Pump>(), nullptr);
                              dialog.getAddButton().fireAction();
                          },
                          answerEditor(u"5", u"West"),
                          [&] {
                              EXPECT_EQ(dialog.getGrid().getRowCount(), 1);
                              dialog.getCancelButton().fireAction();
                          },
                      });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(dialog.getResult(), 0);
    EXPECT_TRUE(stored().empty());
}

TEST_P(App_PumpsSetupTest, TheEditorRefusesANumberOrLocationLongerThanItsColumn)
{
    struct Entry {
        const char16_t* number;
        const char16_t* location;
    };
    App_PumpsSetup dialog;
    std::vector<bool> openAfter;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          [&] {
                              App_Pump* editor = openWindow<App_Pump>();
                              ASSERT_NE(editor, nullptr);
                              for (const Entry& entry : { Entry { u"123456789012345678901", u"West" },
                                       Entry { u"7", u"North side by the car wash" } }) {
                                  editor->getNumberField().setText(entry.number);
                                  editor->getLocationField().setText(entry.location);
                                  editor->getOkButton().fireAction();
                                  openAfter.push_back(!editor->isClosed());
                              }
                              editor->getLocationField().setText(u"North side");
                              press(editor->getOkButton());
                          },
                          [&] { dialog.getOkButton().fireAction(); },
                      });
    EXPECT_EQ(openAfter, (std::vector<bool> { true, true }));
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Invalid entry: The field \"Pump Number\" takes a text of at most 20 characters.",
            "Invalid entry: The field \"Pump Location\" takes a text of at most 20 characters." }));
    EXPECT_EQ(stored(), (Rows { { "7", "North side" } }));
}

TEST_P(App_PumpsSetupTest, AFailedWriteOnOkShowsTheErrorAndKeepsTheEdits)
{
    App_PumpsSetup dialog;
    std::unique_ptr<FailingWrites> failing;
    bool openAfterOk = false;
    Rows kept;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerEditor(u"7", u"East"),
                          [&] {
                              failing = std::make_unique<FailingWrites>(*m_db, "fuelpumps");
                              dialog.getOkButton().fireAction();
                              openAfterOk = !dialog.isClosed();
                              kept = gridRows(dialog.getGrid());
                              failing->stop();
                              EXPECT_TRUE(stored().empty());
                              dialog.getOkButton().fireAction();
                          },
                      });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Database Error: Error saving the changes to the database.\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(kept, (Rows { { "7", "East" } }));
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(stored(), (Rows { { "7", "East" } }));
}

TEST_P(App_PumpsSetupFileFaultTest, AFileWriteFailingAnywhereInAddAndOkIsShownAndLosesNothingUnseen)
{
    int failures = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        m_boxes.clear();
        std::u16string number = std::u16string(u"P") + vokString(k).getBuffer();
        std::size_t storedBefore = stored().size();
        WriteFault fault;
        App_PumpsSetup dialog;
        runDialog(dialog, {
                              [&] {
                                  fault.arm(k);
                                  dialog.getAddButton().fireAction();
                              },
                              answerEditor(number.c_str(), u"Lane"),
                              [&] {
                                  dialog.getOkButton().fireAction();
                                  fault.disarm();
                                  if (!dialog.isClosed())
                                      dialog.getOkButton().fireAction();
                              },
                          });
        EXPECT_TRUE(dialog.isClosed());
        Rows after = stored();
        bool written = after.size() == storedBefore + 1 && after.back() == std::vector<std::string> { utf8(vokString(number.c_str())), "Lane" };
        if (boxes().empty()) {
            EXPECT_TRUE(written) << "a pump added without a message is written";
        } else {
            ++failures;
            for (const std::string& box : boxes())
                EXPECT_EQ(box.rfind("Database Error: Error saving the changes to the database.", 0), 0u) << box;
            EXPECT_TRUE(written || after.size() == storedBefore) << "no half pump";
        }
        if (!fault.injected() || testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(failures, 0) << "the faults reached the error path";
}

STATION_ENGINES(App_PumpsSetupTest);
STATION_FILE_ENGINE(App_PumpsSetupFileFaultTest);

}
