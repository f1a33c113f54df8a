/*
 * Follows starting fuel inventories and the Plus blend ratios from typed text to the single row of
 * fueltypes. fill() sets the whole dialog, its OK button validates and writes, and stored() reads
 * the columns back as text; loadFuelGradeSettings reads the same row as a struct. The ratios must
 * total 100 only while Plus is blended, but their length is checked either way. State such as
 * enabled fields or an open dialog is recorded inside the step, at the moment it matters, and
 * compared after runDialog returns.
 */
#include "StationTestSupport.h"

#include "station/App_FuelType.h"
#include "station/FuelGradeSettings.h"

namespace {

class App_FuelTypeTest : public StationTest {
protected:
    Rows stored()
    {
        // This order is the order of the expected rows below: the blend flag and both ratios stand
        // between the Plus and Super inventories.
        return rows(u"fueltypes",
            { u"reg_startinginventory", u"plus_startinginventory", u"plus_is_blended", u"plus_lowgradepercent",
                u"plus_highgradepercent", u"super_startinginventory", u"diesel_startinginventory",
                u"propane_startinginventory" });
    }

    // The suffix is appended to all five inventories: ".5" turns 1000 into 1000.5 and 500 into
    // 500.5, while " gal" makes all of them invalid at once.
    static void fill(App_FuelType& dialog, const char16_t* suffix, int blended, const char16_t* low, const char16_t* high)
    {
        // Paired by index with names below; the loop's count of 5 has to match both arrays.
        vokTextField* fields[] = { &dialog.getRegularField(), &dialog.getPlusField(), &dialog.getSuperField(),
            &dialog.getDieselField(), &dialog.getPropaneField() };
        const char16_t* names[] = { u"1000", u"2000", u"3000", u"4000", u"500" };
        for (int i = 0; i < 5; ++i)
            fields[i]->setText((std::u16string(names[i]) + suffix).c_str());
        dialog.getBlendedCheck().setChecked(blended);
        // Set even when Plus is not blended and the fields are disabled, because their text is
        // stored in that case too.
        dialog.getLowBlendField().setText(low);
        dialog.getHighBlendField().setText(high);
    }
};

// A plain TEST without the fixture, as the rule works on a settings struct alone and needs neither
// a database nor a dialog.
TEST(FuelGradeSettingsTest, ABlendedPlusNeedsRatiosThatTotalExactly100)
{
    struct Case {
        int blended;
        const char16_t* low;
        const char16_t* high;
        bool valid;
    };
    // 33.3 and 66.7 must count as 100 although neither has an exact binary form, yet 50 + 50.0001
    // must not be rounded into it. An empty ratio counts as zero beside 100. With blending off, 10
    // + 10 passes because the total is not looked at.
    const Case cases[] = {
        { 1, u"60", u"40", true },
        { 1, u"33.3", u"66.7", true },
        { 1, u"60", u"41", false },
        { 1, u"50", u"50.0001", false },
        { 1, u"", u"100", true },
        { 1, u"abc", u"", false },
        { 0, u"10", u"10", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(vokString(c.low)) + " + " + utf8(vokString(c.high)));
        FuelGradeSettings settings;
        settings.plusIsBlended = c.blended;
        settings.plusLowGradePercent = c.low;
        settings.plusHighGradePercent = c.high;
        EXPECT_EQ(blendRatiosAreValid(settings), c.valid);
    }
}

TEST_P(App_FuelTypeTest, TheFirstOkAddsTheRowAndLaterOnesOverwriteIt)
{
    {
        App_FuelType dialog;
        std::vector<int> enabled;
        runDialog(dialog, { [&] {
            // Read before fill() touches the check box, so this is the state the dialog opened
            // with.
            enabled = { dialog.getLowBlendField().isEnabled(), dialog.getHighBlendField().isEnabled() };
            // 10 + 10 is not 100, but with blending off OK must still accept it.
            fill(dialog, u".5", 0, u"10", u"10");
            dialog.getOkButton().fireAction();
        } });
        EXPECT_EQ(enabled, (std::vector<int> { 0, 0 })) << "an empty table shows an unblended Plus";
        EXPECT_TRUE(dialog.isClosed());
        EXPECT_EQ(stored(),
            (Rows { { "1000.5", "2000.5", "N", "10", "10", "3000.5", "4000.5", "500.5" } }))
            << "the ratios of an unblended Plus are kept as typed";
    }
    {
        App_FuelType dialog;
        std::vector<std::string> shown;
        std::vector<int> enabled;
        runDialog(dialog, { [&] {
            // Also read ahead of fill(), to show that the dialog loaded the row written by the
            // first block.
            shown = { utf8(dialog.getRegularField().getText()), utf8(dialog.getPropaneField().getText()),
                utf8(dialog.getLowBlendField().getText()) };
            // The loaded row has N, so one toggle checks the box; the ratio fields must follow at
            // once.
            dialog.getBlendedCheck().toggle();
            enabled = { dialog.getLowBlendField().isEnabled(), dialog.getHighBlendField().isEnabled() };
            fill(dialog, u"", 1, u"60", u"40");
            dialog.getOkButton().fireAction();
        } });
        EXPECT_EQ(shown, (std::vector<std::string> { "1000.5", "500.5", "10" }));
        EXPECT_EQ(enabled, (std::vector<int> { 1, 1 })) << "checking Is Blended enables the ratios";
        // One row, not two: the second OK replaced the values of the first.
        EXPECT_EQ(stored(), (Rows { { "1000", "2000", "Y", "60", "40", "3000", "4000", "500" } }));
    }
    FuelGradeSettings settings;
    ASSERT_TRUE(loadFuelGradeSettings(&database(), settings));
    EXPECT_EQ(settings.plusIsBlended, 1);
    EXPECT_EQ(utf8(settings.plusHighGradePercent), "40");
}

TEST_P(App_FuelTypeTest, WrongRatiosAreRefusedAndUncheckingKeepsThem)
{
    App_FuelType dialog;
    std::vector<std::string> kept;
    std::vector<int> enabled;
    runDialog(dialog, { [&] {
        // 60 + 41 is 101, so OK has to show the error and leave the dialog open.
        fill(dialog, u"", 1, u"60", u"41");
        dialog.getOkButton().fireAction();
        EXPECT_FALSE(dialog.isClosed());
        // Unchecking disables both ratio fields but must not clear the text typed into them.
        dialog.getBlendedCheck().toggle();
        enabled = { dialog.getLowBlendField().isEnabled(), dialog.getHighBlendField().isEnabled() };
        kept = { utf8(dialog.getLowBlendField().getText()), utf8(dialog.getHighBlendField().getText()) };
        dialog.getCancelButton().fireAction();
    } });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Error: Low Blend and High Blend ratio must total 100." }));
    EXPECT_EQ(enabled, (std::vector<int> { 0, 0 }));
    EXPECT_EQ(kept, (std::vector<std::string> { "60", "41" }));
    EXPECT_TRUE(stored().empty());
}

TEST_P(App_FuelTypeTest, AnInventoryOrRatioItsFieldCannotHoldIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        const char16_t* suffix; // after each starting inventory
        int blended;
        const char16_t* low;
        std::string shown;
        // Cases that leave this out get 40, which makes 100 with a low ratio of 60.
        const char16_t* high = u"40";
    };
    // Sixteen zeros after 1000 give twenty digits. The ratio 000000060.5 has eleven characters,
    // one too many, and is paired with 39.5 so that the total is exactly 100 and only the length
    // can be refused. The last case shows that the length limit also holds while blending is off.
    const Case cases[] = {
        { "gallons with a unit", u" gal", 0, u"60",
            "The field \"Regular Unleaded Starting Inventory\" takes a number of gallons from 0 to 9999999.999, with "
            "at most three decimals." },
        { "twenty digits of gallons", u"0000000000000000", 0, u"60",
            "The field \"Regular Unleaded Starting Inventory\" takes a number of gallons from 0 to 9999999.999, with "
            "at most three decimals." },
        { "a blend ratio in words", u"", 1, u"sixty",
            "The field \"Blend Ratio (From Regular Unleaded)\" takes a percentage from 0 to 100, with at most six decimals." },
        // Cut to the column's ten characters, 000000060.5 would be stored as 60.
        { "a blend ratio longer than its column", u"", 1, u"000000060.5",
            "The field \"Blend Ratio (From Regular Unleaded)\" takes a text of at most 10 characters.", u"39.5" },
        { "an unused ratio longer than its column", u"", 0, u"sixty percent",
            "The field \"Blend Ratio (From Regular Unleaded)\" takes a text of at most 10 characters." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes would otherwise add up over the cases, and each case expects exactly
        // one.
        m_boxes.clear();
        App_FuelType dialog;
        bool open = false;
        runDialog(dialog, { [&] {
            fill(dialog, c.suffix, c.blended, c.low, c.high);
            dialog.getOkButton().fireAction();
            open = !dialog.isClosed();
        } });
        // A bad suffix spoils all five inventories, but a single box naming the first of them is
        // expected, so checking stops at the first field refused.
        EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: " + c.shown }));
        EXPECT_TRUE(open);
        EXPECT_TRUE(stored().empty());
    }
}

TEST_P(App_FuelTypeTest, AFailedWriteShowsTheErrorAndKeepsTheValues)
{
    App_FuelType dialog;
    bool open = false;
    std::string kept;
    runDialog(dialog, { [&] {
        // Empty ratios are accepted here because Plus is not blended.
        fill(dialog, u"", 0, u"", u"");
        {
            // Lives only within these braces, so that the second OK below runs after it is gone
            // and can write.
            FailingWrites failing(*m_db, "fueltypes");
            dialog.getOkButton().fireAction();
        }
        open = !dialog.isClosed();
        kept = utf8(dialog.getSuperField().getText());
        EXPECT_TRUE(stored().empty());
        dialog.getOkButton().fireAction();
    } });
    ASSERT_EQ(boxes().size(), 1u);
    // Only the start of the message is compared; what follows the blank line may vary.
    EXPECT_EQ(boxes()[0].rfind("Error: Error saving the changes to the database.\n\n", 0), 0u) << boxes()[0];
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, "3000");
    EXPECT_EQ(dialog.getResult(), 1);
    // One row in all: the failed attempt left nothing behind, and the retry wrote the values still
    // in the fields.
    EXPECT_EQ(stored().size(), 1u);
}

STATION_ENGINES(App_FuelTypeTest);

}
