/*
 * Runs the App_AssetTypes dialog through scripted steps and compares its message boxes, its grid
 * and the database with what is expected. A step that fires Add or Modify opens a name prompt, so
 * the next step in the list has to answer or cancel that prompt. Names end up in the assettypes
 * table, and their numbers come from the IDENTITYASSETNO row of identitykeys. Values that exist
 * only while the dialog is open are copied into locals by the steps and checked after runDialog
 * returns.
 */
#include "StationTestSupport.h"

#include "station/App_AssetTypes.h"
#include "widgets/vokGetStringDialog.h"

namespace {

class App_AssetTypesTest : public StationTest {
protected:
    // A step that answers the open prompt: the text it showed is kept, the answer typed over
    // it and confirmed, or the prompt cancelled when the answer is null.
    std::function<void()> answerPrompt(const char16_t* answer, std::string* shown = nullptr)
    {
        // The step keeps only the pointers, so the answer text and the string behind shown must
        // live until runDialog has run it. The callers use literals or locals declared ahead of
        // the dialog.
        return [this, answer, shown] {
            vokGetStringDialog* prompt = openWindow<vokGetStringDialog>();
            // A failed ASSERT leaves only this lambda: the test is marked failed, but the function
            // that called runDialog goes on.
            ASSERT_NE(prompt, nullptr) << "no prompt is open";
            // Read before the answer is set, or the field would give back the answer instead of
            // the text the prompt opened with.
            if (shown)
                *shown = utf8(prompt->getField().getText());
            // Null and empty differ: null presses Escape, while u"" is typed and confirmed, which
            // is how an empty name gets submitted.
            if (!answer) {
                m_driver.pressKey(plat::VK_ESCAPE);
                return;
            }
            prompt->getField().setText(answer);
            m_driver.pressKey(plat::VK_RETURN);
        };
    }

    // Queries the database at each call, so calling it inside a step shows what is already written
    // while the dialog is still open.
    Rows stored() { return rows(u"assettypes", { u"identityassetno", u"assettype" }); }
    std::string counter()
    {
        // A missing counter row gives "(none)", which keeps the index off an empty result and
        // cannot be mistaken for a number.
        Rows found = rows(u"identitykeys", { u"keyvalue" }, u"keyname", u"IDENTITYASSETNO");
        return found.empty() ? "(none)" : found[0][0];
    }
};

using App_AssetTypesFileFaultTest = App_AssetTypesTest;
using App_AssetTypesServerTest = App_AssetTypesTest;

TEST_P(App_AssetTypesTest, AddAndModifyWriteAtOnceUnderNumbersFromTheCounter)
{
    App_AssetTypes dialog;
    Rows afterFirstAdd;
    Rows afterAdds;
    std::string promptedWith;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(u"Cash"),
                          [&] {
                              // Taken before a second Add and long before the dialog closes. The
                              // run ends with Cancel, so rows found here and afterwards cannot
                              // depend on OK.
                              afterFirstAdd = stored();
                              dialog.getAddButton().fireAction();
                          },
                          answerPrompt(u"Cash"),
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(u"Checks"),
                          [&] {
                              afterAdds = stored();
                              (void)dialog.getGrid().selectRow(2);
                              // Row indexes start at 0, so row 2 is the third type, Checks with
                              // number 3.
                              dialog.getModifyButton().fireAction();
                          },
                          answerPrompt(u"Cheques", &promptedWith),
                          [&] {
                              (void)dialog.getGrid().selectRow(0);
                              dialog.getModifyButton().fireAction();
                          },
                          answerPrompt(u""),
                          [&] { dialog.getCancelButton().fireAction(); },
                      });
    // Exactly one box: the repeated "Cash" raises none, and only the empty rename of row 0 does.
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid entry: The field \"Asset Type\" must be filled in: it takes a text of at most 40 characters." }));
    EXPECT_EQ(afterFirstAdd, (Rows { { "1", "Cash" } })) << "the first type after the seeded counter 0 is 1";
    EXPECT_EQ(afterAdds, (Rows { { "1", "Cash" }, { "2", "Cash" }, { "3", "Checks" } }))
        << "a repeated name is a new type";
    EXPECT_EQ(promptedWith, "Checks") << "Modify starts from the current name";
    // Sorted, so the check does not depend on the order in which the rows come back after a
    // rename.
    EXPECT_EQ(sorted(stored()), (Rows { { "1", "Cash" }, { "2", "Cash" }, { "3", "Cheques" } }))
        << "renames keep the number, an empty name is refused";
    // Three adds take the counter from 0 to 3. The two uses of Modify draw no number.
    EXPECT_EQ(counter(), "3");
}

TEST_P(App_AssetTypesTest, ANameLongerThanItsColumnIsRefusedAndNothingIsWritten)
{
    // One character over the limit of 40, the shortest name that must be refused. It is a local
    // because the steps hold only its c_str().
    const std::u16string tooLong(41, u'a');
    App_AssetTypes dialog;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(tooLong.c_str()),
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(u"Cash"),
                          [&] {
                              (void)dialog.getGrid().selectRow(0);
                              dialog.getModifyButton().fireAction();
                          },
                          answerPrompt(tooLong.c_str()),
                          [&] { dialog.getCancelButton().fireAction(); },
                      });
    const std::string refused = "Invalid entry: The field \"Asset Type\" takes a text of at most 40 characters.";
    // One box comes from Add and one from Modify, so both paths check the length.
    EXPECT_EQ(boxes(), (std::vector<std::string> { refused, refused }));
    EXPECT_EQ(stored(), (Rows { { "1", "Cash" } })) << "no number is drawn for a refused name";
    // The counter starts at 0, the refused Add leaves it there, Cash draws 1, and the refused
    // rename leaves it at 1.
    EXPECT_EQ(counter(), "1");
}

TEST_P(App_AssetTypesTest, CancelledPromptsAndModifyWithoutRowsChangeNothing)
{
    App_AssetTypes dialog;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(nullptr),
                          [&] {
                              // No row: Modify and a double click open no prompt.
                              dialog.getModifyButton().fireAction();
                              MouseEvent click;
                              click.clickCount = 2;
                              dialog.mouseClicked(click);
                              // Checked here, while the dialog is still open and before OK is
                              // fired, because a prompt opened by either action would have to show
                              // up now.
                              EXPECT_EQ(openWindow<vokGetStringDialog>(), nullptr);
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(stored().empty());
    // A cancelled Add must not use up a number, so the counter keeps its seeded 0.
    EXPECT_EQ(counter(), "0");
}

TEST_P(App_AssetTypesTest, ATypeWhoseNumberCannotBeDrawnIsNeitherShownNorWritten)
{
    // Without its counter row no number can be drawn.
    vokDatabase& db = database();
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    // The filter is set before the open, so the first row is the counter row and the delete leaves
    // the other keys alone. Each call must return 1, since a later one would otherwise work on the
    // wrong state.
    ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"keyname", u"=", u"IDENTITYASSETNO", 0, 0), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"identitykeys"), 1);
    ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    App_AssetTypes dialog;
    // No grid has -1 rows, so the check for 0 also fails if the step that reads the count never
    // runs.
    int rowsAfter = -1;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          answerPrompt(u"Cash"),
                          [&] {
                              rowsAfter = dialog.getGrid().getRowCount();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Database error: Error generating a new Asset#" }));
    EXPECT_EQ(rowsAfter, 0) << "the nameless row is taken out of the grid";
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(stored().empty());
}

TEST_P(App_AssetTypesServerTest, AFailedWriteShowsTheErrorAndOkClosesOnlyOnceItIsWritten)
{
    addRows(u"assettypes", { { { u"identityassetno", u"1" }, { u"assettype", u"Cash" } } });
    App_AssetTypes dialog;
    // Held outside the steps because one step starts the failure and a later one stops it.
    std::unique_ptr<FailingWrites> failing;
    bool openAfterOk = false;
    std::vector<std::string> kept;
    runDialog(dialog, {
                          [&] {
                              // Started inside the first step, once the dialog exists, and only
                              // for the table that the rename writes to.
                              failing = std::make_unique<FailingWrites>(*m_db, "assettypes");
                              (void)dialog.getGrid().selectRow(0);
                              dialog.getModifyButton().fireAction();
                          },
                          answerPrompt(u"Coins"),
                          [&] {
                              // Read after the failed rename and before OK, to show that the grid
                              // holds the new name while the table still has Cash.
                              kept = { cell(dialog.getGrid(), 0, u"identityassetno"), cell(dialog.getGrid(), 0, u"assettype") };
                              // This OK tries the pending change again and fails, which gives the
                              // second box and leaves the dialog open.
                              dialog.getOkButton().fireAction();
                              openAfterOk = !dialog.isClosed();
                              failing->stop();
                              EXPECT_EQ(stored(), (Rows { { "1", "Cash" } }));
                              // With writes working again, the same pending change is stored
                              // without being typed again, and the dialog can close.
                              dialog.getOkButton().fireAction();
                          },
                      });
    std::vector<std::string> shown = boxes();
    EXPECT_EQ(shown.size(), 2u) << "one box for the change, one for the first OK";
    // rfind with position 0 tests for a prefix, so the error detail after the blank line may vary.
    for (const std::string& box : shown)
        EXPECT_EQ(box.rfind("Database Error: Error saving the changes to the database.\n\n", 0), 0u) << box;
    EXPECT_EQ(kept, (std::vector<std::string> { "1", "Coins" })) << "the change stays in the grid";
    EXPECT_TRUE(openAfterOk) << "OK does not close while the change is not written";
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(stored(), (Rows { { "1", "Coins" } }));
}

TEST_P(App_AssetTypesFileFaultTest, AFileWriteFailingAnywhereInARenameIsShownAndLosesNothingUnseen)
{
    addRows(u"assettypes", { { { u"identityassetno", u"1" }, { u"assettype", u"Cash" } } });
    std::string before = "Cash";
    int failures = 0;
    // Round k makes the k-th write fail, so each write of a rename gets its turn. The loop ends
    // with the first round in which no fault was injected, or on any test failure, which also
    // keeps it from running on forever.
    for (int k = 1;; ++k) {
        SCOPED_TRACE("write " + std::to_string(k));
        m_boxes.clear();
        // A new name each round (Name1, Name2 and so on) tells this round's rename from the
        // previous one.
        std::u16string name = std::u16string(u"Name") + vokString(k).getBuffer();
        WriteFault fault;
        App_AssetTypes dialog;
        runDialog(dialog, {
                              [&] {
                                  // Armed only now, so writes made before this step do not count
                                  // towards k.
                                  fault.arm(k);
                                  (void)dialog.getGrid().selectRow(0);
                                  dialog.getModifyButton().fireAction();
                              },
                              answerPrompt(name.c_str()),
                              [&] {
                                  dialog.getOkButton().fireAction();
                                  fault.disarm();
                                  // The first OK may have closed the dialog already. If not, it is
                                  // fired again with the fault gone, and this time it has to
                                  // close.
                                  if (!dialog.isClosed())
                                      dialog.getOkButton().fireAction();
                              },
                          });
        EXPECT_TRUE(dialog.isClosed());
        // at() throws if the row has vanished, so a lost type fails the test instead of reading
        // past the end.
        std::string after = stored().at(0).at(1);
        if (boxes().empty()) {
            EXPECT_EQ(after, utf8(vokString(name.c_str()))) << "a rename without a message is written";
        } else {
            ++failures;
            for (const std::string& box : boxes())
                EXPECT_EQ(box.rfind("Database Error: Error saving the changes to the database.", 0), 0u) << box;
            // After a reported error either name is accepted: in round 2 that is Name2 or whatever
            // round 1 left, Cash or Name1. Anything else would be damaged data.
            EXPECT_TRUE(after == before || after == utf8(vokString(name.c_str()))) << after;
        }
        before = after;
        if (!fault.injected() || testing::Test::HasFailure())
            break;
    }
    // Without this check, a fault that never fires would end the loop in round 1 with no box and
    // the test would pass.
    EXPECT_GT(failures, 0) << "the faults reached the error path";
}

// The aliases give one fixture three suite names, so tests of file faults and of server errors can
// be set up apart from the general ones.
STATION_ENGINES(App_AssetTypesTest);
STATION_FILE_ENGINE(App_AssetTypesFileFaultTest);
STATION_SERVER(App_AssetTypesServerTest);

}
