#include "StationTestSupport.h"

#include "station/App_Tank.h"
#include "station/App_TanksSetup.h"

namespace {

const std::vector<const char16_t*> kTextColumns = { u"tanknumber", u"tankvolume", u"tankdepth", u"maxwater",
    u"tanklocation", u"dealerdailyvolume", u"dealerdailypercentage", u"federalvolume", u"federalpercentage",
    u"oilvolume", u"oilpercentage", u"localvolume", u"localpercentage" };

class App_TanksSetupTest : public StationTest {
protected:
    // A step that fills the open tank editor: each text field with the start of its column's
    // name and the suffix, the grade chosen unless null, then OK.
    std::function<void()> fillEditor(const std::u16string& suffix, const char16_t* grade,
        std::vector<std::string>* shown = nullptr)
    {
        return [this, suffix, grade, shown] {
            App_Tank* editor = openWindow<App_Tank>();
            ASSERT_NE(editor, nullptr) << "no tank editor is open";
            if (shown) {
                shown->clear();
                for (const char16_t* column : kTextColumns)
                    shown->push_back(utf8(editor->getValue(column)));
                shown->push_back(utf8(editor->getValue(u"fueltype")));
            }
            for (const char16_t* column : kTextColumns)
                editor->getField(column)->setText((std::u16string(column).substr(0, 8) + suffix).c_str());
            if (grade) {
                EXPECT_EQ(editor->getGradeCombo().selectText(grade), 1);
            }
            press(editor->getOkButton());
        };
    }

    Rows stored()
    {
        return rows(u"fueltanks",
            { u"identitytankno", u"tanknumber", u"tankvolume", u"tankdepth", u"fueltype", u"dealerdailyvolume",
                u"dealerdailypercentage", u"federalvolume", u"federalpercentage", u"oilvolume", u"oilpercentage",
                u"localvolume", u"localpercentage", u"maxwater", u"salesadjustments", u"tanklocation" });
    }

    // A stored row as the editor fills it.
    static std::vector<std::string> tankRow(const std::string& number, const std::string& suffix,
        const std::string& grade)
    {
        std::vector<std::string> row { number };
        for (const char* column : { "tanknumber", "tankvolume", "tankdepth" })
            row.push_back(std::string(column).substr(0, 8) + suffix);
        row.push_back(grade);
        for (const char* column : { "dealerdailyvolume", "dealerdailypercentage", "federalvolume", "federalpercentage",
                 "oilvolume", "oilpercentage", "localvolume", "localpercentage", "maxwater" })
            row.push_back(std::string(column).substr(0, 8) + suffix);
        row.push_back("");
        row.push_back("tankloca" + suffix);
        return row;
    }

    std::string counter()
    {
        Rows found = rows(u"identitykeys", { u"keyvalue" }, u"keyname", u"IDENTITYTANKNO");
        return found.empty() ? "(none)" : found[0][0];
    }
};

TEST_P(App_TanksSetupTest, AddedTanksAreNumberedFromTheCounterAndWrittenByOk)
{
    App_TanksSetup dialog;
    std::vector<std::string> grades;
    Rows storedBeforeOk;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          [&] {
                              App_Tank* editor = openWindow<App_Tank>();
                              ASSERT_NE(editor, nullptr);
                              for (int i = 0; i < editor->getGradeCombo().getItemCount(); ++i)
                                  grades.push_back(utf8(editor->getGradeCombo().getItem(i)->text));
                              EXPECT_EQ(editor->getGradeCombo().getSelectedIndex(), -1) << "no grade at first";
                              fillEditor(u"-a", u"SUPER")();
                          },
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"-b", nullptr),
                          [&] {
                              EXPECT_EQ(dialog.getGrid().getRowCount(), 2);
                              storedBeforeOk = stored();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(grades, (std::vector<std::string> { "DIESEL", "PLUS", "PROPANE", "REGULAR", "SUPER" }));
    EXPECT_TRUE(storedBeforeOk.empty()) << "nothing is written before OK";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(dialog.getResult(), 1);
    EXPECT_EQ(stored(), (Rows { tankRow("1", "-a", "SUPER"), tankRow("2", "-b", "") }))
        << "the first tank of a new database is 1; a tank without a grade has an empty one";
    EXPECT_EQ(counter(), "2");
}

TEST_P(App_TanksSetupTest, ModifyShowsTheTankWithItsGradeAndCancelDropsEverything)
{
    addRows(u"fueltanks",
        { { { u"identitytankno", u"4" }, { u"tanknumber", u"T1" }, { u"fueltype", u"SUPER" },
            { u"maxwater", u"2" } } });
    addRows(u"fueltanks", { { { u"identitytankno", u"5" }, { u"tanknumber", u"T2" }, { u"fueltype", u"KEROSENE" } } });
    {
        App_TanksSetup dialog;
        std::vector<std::string> shown;
        std::vector<std::string> shownOther;
        runDialog(dialog, {
                              [&] {
                                  // Modify and a double click without a choice of row work on the first.
                                  (void)dialog.getGrid().selectRow(0);
                                  MouseEvent click;
                                  click.clickCount = 2;
                                  dialog.mouseClicked(click);
                              },
                              [&] {
                                  App_Tank* editor = openWindow<App_Tank>();
                                  ASSERT_NE(editor, nullptr);
                                  shown.clear();
                                  for (const char16_t* column : kTextColumns)
                                      shown.push_back(utf8(editor->getValue(column)));
                                  shown.push_back(utf8(editor->getValue(u"fueltype")));
                                  editor->getField(u"tankvolume")->setText(u"10000");
                                  press(editor->getOkButton());
                              },
                              [&] {
                                  (void)dialog.getGrid().selectRow(1);
                                  dialog.getModifyButton().fireAction();
                              },
                              fillEditor(u"-c", nullptr, &shownOther),
                              [&] { dialog.getOkButton().fireAction(); },
                          });
        std::vector<std::string> expected { "T1", "", "", "2" };
        expected.resize(13, "");
        expected.push_back("SUPER");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(shownOther.back(), "") << "a grade that is none of the five selects nothing";
        Rows tanks = stored();
        ASSERT_EQ(tanks.size(), 2u);
        EXPECT_EQ(tanks[0][2], "10000");
        EXPECT_EQ(tanks[0][4], "SUPER") << "OK without touching the grade keeps it";
        EXPECT_EQ(tanks[1], tankRow("5", "-c", "")) << "the number is never changed";
    }
    {
        App_TanksSetup dialog;
        runDialog(dialog, {
                              [&] { dialog.getAddButton().fireAction(); },
                              fillEditor(u"-d", u"DIESEL"),
                              [&] { dialog.getCancelButton().fireAction(); },
                          });
        EXPECT_EQ(dialog.getResult(), 0);
        EXPECT_EQ(stored().size(), 2u) << "Cancel writes nothing";
        EXPECT_EQ(counter(), "1") << "the number drawn for a cancelled tank is used up";
    }
}

TEST_P(App_TanksSetupTest, ATankWhoseNumberCannotBeDrawnIsNotAdded)
{
    {
        // Without its counter row no number can be drawn.
        vokDatabase& db = database();
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetAddFilterColumn(id, u"keyname", u"=", u"IDENTITYTANKNO", 0, 0), 1);
        ASSERT_EQ(db.RecordsetOpen(id, u"identitykeys"), 1);
        ASSERT_EQ(db.RecordsetMoveFirst(id), 1);
        ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
    App_TanksSetup dialog;
    int rowsAfter = -1;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"-e", u"PLUS"),
                          [&] {
                              rowsAfter = dialog.getGrid().getRowCount();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Error adding a new record to the database" }));
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_TRUE(stored().empty());
}

TEST_P(App_TanksSetupTest, TheEditorRefusesATextLongerThanItsColumn)
{
    App_TanksSetup dialog;
    bool open = false;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          [&] {
                              App_Tank* editor = openWindow<App_Tank>();
                              ASSERT_NE(editor, nullptr);
                              editor->getField(u"localpercentage")->setText(u"123456789012345678901");
                              editor->getOkButton().fireAction();
                              open = !editor->isClosed();
                              editor->getField(u"localpercentage")->setText(u"12345678901234567890");
                              press(editor->getOkButton());
                          },
                          [&] { dialog.getOkButton().fireAction(); },
                      });
    EXPECT_TRUE(open);
    EXPECT_EQ(boxes(),
        (std::vector<std::string> {
            "Invalid entry: The field \"Local Daily Percentage\" takes a text of at most 20 characters." }));
    Rows tanks = stored();
    ASSERT_EQ(tanks.size(), 1u);
    EXPECT_EQ(tanks[0][12], "12345678901234567890");
}

TEST_P(App_TanksSetupTest, AFailedWriteOnOkShowsTheErrorAndKeepsTheEdits)
{
    App_TanksSetup dialog;
    std::unique_ptr<FailingWrites> failing;
    bool openAfterOk = false;
    int keptRows = 0;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor(u"-f", u"REGULAR"),
                          [&] {
                              failing = std::make_unique<FailingWrites>(*m_db, "fueltanks");
                              dialog.getOkButton().fireAction();
                              openAfterOk = !dialog.isClosed();
                              keptRows = dialog.getGrid().getRowCount();
                              failing->stop();
                              EXPECT_TRUE(stored().empty());
                              dialog.getOkButton().fireAction();
                          },
                      });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Database Error: Error saving the changes to the database.\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(keptRows, 1);
    EXPECT_EQ(stored(), (Rows { tankRow("1", "-f", "REGULAR") }));
}

STATION_ENGINES(App_TanksSetupTest);

}
