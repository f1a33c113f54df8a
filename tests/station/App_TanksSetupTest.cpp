#include "StationTestSupport.h"

#include "station/App_Tank.h"
#include "station/App_TanksSetup.h"
#include "support/TypedEntry.h"

namespace {

const std::vector<const char16_t*> kTextColumns = { u"tanknumber", u"tankvolume", u"tankdepth", u"maxwater",
    u"tanklocation", u"dealerdailyvolume", u"dealerdailypercentage", u"federalvolume", u"federalpercentage",
    u"oilvolume", u"oilpercentage", u"localvolume", u"localpercentage" };

// What the editor fills a column with: the tank's number and position a text of the column's
// name and the suffix, each figure a number of the column's place and the suffix.
std::string typedValue(const char16_t* column, const std::string& suffix)
{
    std::u16string name(column);
    if (name == u"tanknumber" || name == u"tanklocation")
        return vokString(name.substr(0, 8).c_str()).toUtf8() + "-" + suffix;
    for (std::size_t i = 0; i < kTextColumns.size(); ++i) {
        if (name == kTextColumns[i])
            return std::to_string(i) + "." + suffix;
    }
    return "";
}

class App_TanksSetupTest : public StationTest {
protected:
    // A step that fills the open tank editor: each text field as typedValue gives it for the
    // suffix, the grade chosen unless null, then OK.
    std::function<void()> fillEditor(const std::string& suffix, const char16_t* grade,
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
                editor->getField(column)->setText(vokString::fromUtf8(typedValue(column, suffix)));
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
        for (const char16_t* column : { u"tanknumber", u"tankvolume", u"tankdepth" })
            row.push_back(typedValue(column, suffix));
        row.push_back(grade);
        for (const char16_t* column : { u"dealerdailyvolume", u"dealerdailypercentage", u"federalvolume",
                 u"federalpercentage", u"oilvolume", u"oilpercentage", u"localvolume", u"localpercentage", u"maxwater" })
            row.push_back(typedValue(column, suffix));
        row.push_back("");
        row.push_back(typedValue(u"tanklocation", suffix));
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
                              fillEditor("1", u"SUPER")();
                          },
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor("2", nullptr),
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
    EXPECT_EQ(stored(), (Rows { tankRow("1", "1", "SUPER"), tankRow("2", "2", "") }))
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
                              fillEditor("3", nullptr, &shownOther),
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
        EXPECT_EQ(tanks[1], tankRow("5", "3", "")) << "the number is never changed";
    }
    {
        App_TanksSetup dialog;
        runDialog(dialog, {
                              [&] { dialog.getAddButton().fireAction(); },
                              fillEditor("4", u"DIESEL"),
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
                          fillEditor("5", u"PLUS"),
                          [&] {
                              rowsAfter = dialog.getGrid().getRowCount();
                              dialog.getOkButton().fireAction();
                          },
                      });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Error adding a new record to the database" }));
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_TRUE(stored().empty());
}

// Each entry is typed key by key into an editor that holds a good tank otherwise; one its field
// cannot take keeps the editor open with the entry as typed, and no tank is added.
TEST_P(App_TanksSetupTest, AnEntryItsFieldCannotTakeIsNamedAndTheTankIsNotAdded)
{
    const std::string gallons = "takes a number of gallons from 0 to 9999999.999, with at most three decimals.";
    const std::string percentage = "takes a percentage from 0 to 100, with at most six decimals.";
    struct Case {
        const char16_t* column;
        std::u16string typed;
        std::string box;
    };
    const Case cases[] = {
        { u"tankvolume", u"-10000", "\"Tank Volume\" " + gallons },
        { u"tankdepth", u"ABC", "\"Tank Depth\" takes a depth from 0 to 9999999.999, with at most three decimals." },
        { u"tanknumber", u"", "\"Tank\" must be filled in: it takes a text of at most 20 characters." },
        { u"tanknumber", u"   ", "\"Tank\" must be filled in: it takes a text of at most 20 characters." },
        { u"maxwater", u"12345678901234567890", "\"Max Water\" " + gallons },
        { u"oilvolume", u"1.2345", "\"Oil Daily Volume\" " + gallons },
        { u"localpercentage", u"100.5", "\"Local Daily Percentage\" " + percentage },
        { u"federalpercentage", u"-5", "\"Federal Daily Percentage\" " + percentage },
        { u"tanklocation", std::u16string(21, u'W'), "\"Position\" takes a text of at most 20 characters." },
    };
    App_TanksSetup dialog;
    std::vector<std::string> shown;
    std::vector<std::string> kept;
    std::vector<std::function<void()>> steps { [&] { dialog.getAddButton().fireAction(); } };
    for (const Case& c : cases) {
        steps.push_back([&] {
            App_Tank* editor = openWindow<App_Tank>();
            ASSERT_NE(editor, nullptr);
            m_boxes.clear();
            for (const char16_t* column : kTextColumns)
                editor->getField(column)->setText(vokString::fromUtf8(typedValue(column, "1")));
            editor->getField(c.column)->setText(vokString());
            typeInto(m_driver, *editor->getField(c.column), c.typed);
            clickOn(m_driver, editor->getOkButton());
        });
        steps.push_back([&] {
            App_Tank* editor = openWindow<App_Tank>();
            ASSERT_NE(editor, nullptr) << "the editor stays open";
            shown.push_back(boxes().empty() ? "(none)" : boxes()[0]);
            kept.push_back(utf8(editor->getField(c.column)->getText()));
        });
    }
    steps.push_back([&] {
        App_Tank* editor = openWindow<App_Tank>();
        ASSERT_NE(editor, nullptr);
        for (const char16_t* column : kTextColumns)
            editor->getField(column)->setText(vokString::fromUtf8(typedValue(column, "1")));
        editor->getField(u"tankvolume")->setText(vokString());
        typeInto(m_driver, *editor->getField(u"tankvolume"), u"10000");
        clickOn(m_driver, editor->getOkButton());
    });
    steps.push_back([&] { dialog.getOkButton().fireAction(); });
    runDialog(dialog, steps);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(utf8(cases[i].column));
        EXPECT_EQ(shown[i], "Invalid entry: The field " + cases[i].box);
        EXPECT_EQ(kept[i], utf8(vokString(cases[i].typed.c_str()).toUpper())) << "the entry stays as typed";
    }
    std::vector<std::string> tank = tankRow("1", "1", "");
    tank[2] = "10000";
    EXPECT_EQ(stored(), (Rows { tank })) << "only the tank that was right is added";
}

TEST_P(App_TanksSetupTest, AFailedWriteOnOkShowsTheErrorAndKeepsTheEdits)
{
    App_TanksSetup dialog;
    std::unique_ptr<FailingWrites> failing;
    bool openAfterOk = false;
    int keptRows = 0;
    runDialog(dialog, {
                          [&] { dialog.getAddButton().fireAction(); },
                          fillEditor("6", u"REGULAR"),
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
    EXPECT_EQ(stored(), (Rows { tankRow("1", "6", "REGULAR") }));
}

STATION_ENGINES(App_TanksSetupTest);

}
