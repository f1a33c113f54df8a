/*
 * Checks how a cash drawer string is parsed into bytes and how openCashDrawer uses the stored
 * setting. The second test rewrites one row of the cashdrawer table between calls, then looks at
 * the bytes that reached a fake serial line and at the message boxes asked for. The boxes add up
 * over the whole test, so each step compares the running total.
 */
#include "shell/CashDrawer.h"

#include "framework/vokDatabase.h"
#include "platform/MessageBox.h"
#include "support/BusinessDatabase.h"
#include "support/FakeSerialLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A failed ASSERT returns from this helper only; the calling test goes on.
void storeSetting(vokDatabase& database, const char16_t* port, const char16_t* deviceString)
{
    int id = 0;
    ASSERT_EQ(database.CreateRecordset(&id), 1);
    ASSERT_EQ(database.RecordsetOpen(id, u"cashdrawer"), 1);
    // A row is added only when the table is empty, so later calls overwrite the same setting.
    if (database.RecordsetMoveFirst(id) != 1) {
        ASSERT_EQ(database.RecordsetAddRow(id, 0), 1);
    }
    ASSERT_EQ(database.RecordsetSetFieldValue(id, u"portno", port, 0), 1);
    ASSERT_EQ(database.RecordsetSetFieldValue(id, u"porttype", u"Serial Port", 0), 1);
    ASSERT_EQ(database.RecordsetSetFieldValue(id, u"devicestring", deviceString, 0), 1);
    ASSERT_EQ(database.RecordsetUpdate(id, 0), 1);
    (void)database.RecordsetClose(id);
}

}

TEST(CashDrawerTest, DeviceStringsAreDecimalBytesSplitAtAnyOtherCharacter)
{
    struct Case {
        const char* name;
        const char16_t* text;
        Bytes expected;
    };
    // Values keep their low byte: 300 - 256 = 44, and twenty nines give 255 because 10^20 is a
    // multiple of 256. A minus sign only separates, so -7 gives 7.
    const Case cases[] = {
        { "commas", u"27,112,0,25,250", { 27, 112, 0, 25, 250 } },
        { "blanks and doubled commas", u" ,27 ,, 112,,0, ", { 27, 112, 0 } },
        { "a sign separates", u"-7", { 7 } },
        { "letters separate", u"1a2", { 1, 2 } },
        { "modulo 256", u"300", { 44 } },
        { "the largest number", u"99999999999999999999", { 255 } },
        { "letters only", u"abc", {} },
        { "empty", u"", {} },
        { "a digit beyond ASCII separates", u"1\u0662" u"3", { 1, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCashDrawerString(c.text), c.expected);
    }
}

TEST(CashDrawerTest, TheKickWritesTheStoredBytesToTheStoredPort)
{
    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    FakeSerialLine line;
    ASSERT_FALSE(line.device().empty());

    openCashDrawer();
    ASSERT_EQ(boxes.asked().size(), 1u) << "no setting yet";
    EXPECT_EQ(boxes.asked()[0].caption, u"Database Error.");
    EXPECT_EQ(boxes.asked()[0].owner, nullptr);
    EXPECT_EQ(boxes.asked()[0].text,
        u"Unable to retrieve Cash Drawer Setup information from the database, please make sure the cash drawer is "
        u"already setup.");

    storeSetting(db.database(), u"COM2", u"");
    openCashDrawer();
    ASSERT_EQ(boxes.asked().size(), 2u) << "an empty string counts as no setting";
    EXPECT_EQ(boxes.asked()[1].caption, u"Database Error.");

    storeSetting(db.database(), u"COM2", u"27,112,0,25,250");
    openCashDrawer();
    EXPECT_EQ(boxes.asked().size(), 2u);
    // The length is given because the third byte is zero and would otherwise end the string after
    // two bytes.
    EXPECT_EQ(line.received(), std::string("\x1b\x70\x00\x19\xfa", 5));

    // The text is not empty, so it counts as a setting, but it parses to no bytes: nothing is sent
    // and no box appears.
    storeSetting(db.database(), u"COM2", u"letters");
    openCashDrawer();
    EXPECT_EQ(boxes.asked().size(), 2u) << "the port opens and closes";
    EXPECT_EQ(line.received(), "");

    // Names outside the platform's port table, or none, are refused.
    for (const char16_t* port : { u"LP1", u"USB1", u"", u"..\\..\\etc\\passwd" }) {
        SCOPED_TRACE(vokString(port).toUtf8());
        // The device string is usable here, which leaves the port name as the reason for the
        // refusal.
        storeSetting(db.database(), port, u"27");
        std::size_t before = boxes.asked().size();
        openCashDrawer();
        ASSERT_EQ(boxes.asked().size(), before + 1);
        EXPECT_EQ(boxes.asked().back().caption, u"Invalid Cash Drawer/Printer port.");
        EXPECT_EQ(boxes.asked().back().text, u"Unable to open the specified cash drawer/printer port.");
    }
    EXPECT_EQ(line.received(), "");
}
