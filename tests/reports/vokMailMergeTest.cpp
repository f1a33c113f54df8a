#include "reports/vokMailMerge.h"

#include "data/vokDbCache.h"
#include "framework/DrawingTestSupport.h"
#include "framework/vokApplication.h"
#include "framework/vokRect.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "support/PdfText.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> utf8(const std::vector<vokString>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.toUtf8());
    return out;
}

// The body lines a template breaks into at the given width.
std::vector<std::string> brokenLines(TempRoot& root, const std::string& text, int width)
{
    // The root's c folder stands for drive c:, so this is the file loaded below as
    // c:\letters\body.txt. Each case writes the same path and loads it into a new object, so no
    // lines carry over from the case before.
    root.write("c/letters/body.txt", text);
    vokMailMerge letters;
    letters.loadTemplate(u"c:\\letters\\body.txt");
    drawing_test::Surface surface(10, 10);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    letters.breakLines(&surface.graphics, width);
    return utf8(letters.getBodyLines());
}

}

TEST(vokMailMergeTest, TemplatesBreakIntoLinesAtWordsThatFit)
{
    TempRoot root("letters");
    drawing_test::Surface surface(10, 10);
    (void)surface.graphics.setFont(u"Arial", 9, 0, 0, 0);
    // Measured in the same font that brokenLines sets, or the widths would not match. The third
    // case allows 2 pixels less than this, so "Dear " still fits but "friend" has to move to the
    // next line.
    int twoWords = surface.graphics.getTextWidth(u"Dear friend");
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } const cases[] = {
        { "last line without a line feed", "We thank you", 500, { "We thank you" } },
        { "CR LF ends a line with nothing after it", "Dear friend\r\nBye\r\n", 500, { "Dear friend", "Bye" } },
        { "a word before the line feed that does not fit starts the next line", "Dear friend\nnext", twoWords - 2,
            { "Dear ", "friendnext" } },
        { "empty lines stay", "a\n\nb", 500, { "a", "", "b" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(brokenLines(root, c.text, c.width), c.lines);
    }
}

TEST(vokMailMergeTest, AMissingTemplateIsReportedAndTheOldOneStays)
{
    // The scripted boxes take the place of real ones, so the driver must be installed before the
    // load that opens a box.
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver installed(boxes);
    TempRoot root("letters");
    vokMailMerge letters;
    letters.loadTemplate(u"c:\\letters\\none.txt");
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"Cannot open selected file.");
    EXPECT_EQ(boxes.asked()[0].caption, u"Invalid file");
}

TEST(vokMailMergeTest, EveryRowPrintsOneLetterWithItsHeadAndTheSender)
{
    TempRoot root("letters");
    theApplication.init(u"GASSTATION", u"c:\\vokgas", u"c:\\vokgas\\images");
    root.write("c/voktrans/printer.txt", "");
    root.write("c/letters/body.txt", "Our store opens a new car wash.\r\nCome and see.\r\n");

    vokDbCache cache;
    theApplication.setDatabase(&cache);
    int id = 0;
    ASSERT_EQ(cache.CreateRecordset(&id), 1);
    for (const char16_t* field : { u"first", u"last", u"street", u"city", u"state", u"zip", u"phone" })
        ASSERT_EQ(cache.addField(id, field, 30), 1);
    ASSERT_EQ(cache.RecordsetOpen(id, u"Customers"), 1);
    const char16_t* rows[][2] = { { u"Ann", u"Smith" }, { u"Bob", u"Jones" } };
    // Street, zip and phone exist as fields but get no value in either row.
    for (auto& row : rows) {
        ASSERT_EQ(cache.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(cache.RecordsetSetFieldValue(id, u"first", row[0], -1), 1);
        ASSERT_EQ(cache.RecordsetSetFieldValue(id, u"last", row[1], -1), 1);
        ASSERT_EQ(cache.RecordsetSetFieldValue(id, u"city", u"Dayton", -1), 1);
        ASSERT_EQ(cache.RecordsetSetFieldValue(id, u"state", u"OH", -1), 1);
    }

    vokMailMerge letters;
    EXPECT_EQ(letters.getType(), 45);
    EXPECT_EQ(letters.setRecordset(id), 1);
    letters.setFirstNameColumn(u"first");
    letters.setLastNameColumn(u"last");
    letters.setCityColumn(u"city");
    letters.setStateColumn(u"state");
    letters.setFaxColumn(u"");
    letters.setSender(u"Corner Gas", u"Dana", u"9 Route 1", u"Akron", u"OH", u"44301", u"555-0100", u"", u"gas@x.y");
    letters.loadTemplate(u"c:\\letters\\body.txt");
    // The answer must be scripted before printing, because printAllLetters asks the print dialog
    // for its printer.
    plat::scriptPrintDialogAnswer(std::u16string(plat::kFilePrinterName));
    letters.printAllLetters();

    plat::clearPrintDialogScript();
    // The application was given a pointer to the local cache. It is taken back ahead of the checks
    // below, since a failing ASSERT there would return at once.
    theApplication.setDatabase(nullptr);

    // The file printer writes into the printouts folder under the root.
    auto pdf = root.folder() / "printouts" / "vokPrintJob.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testing_support::pdfPageCount(pdf), 2);
    std::string text = testing_support::pdfText(pdf);
    for (const char* expected : { "Dear Ann Smith,", "Dear Bob Jones,", "Dayton,OH", "Telephone: , Fax: <Fax>",
             "Our store opens a new car wash.", "Come and see.", "Contact: Dana", "Telephone: 555-0100, Fax:",
             "Akron, OH 44301", "Email: gas@x.y" }) {
        SCOPED_TRACE(expected);
        // Each string must be found, except the one holding "<Fax>", which must be absent: a fax
        // column set to an empty name prints no placeholder.
        bool wanted = std::string(expected).find("<Fax>") == std::string::npos;
        EXPECT_EQ(text.find(expected) != std::string::npos, wanted) << text;
    }
}

TEST(vokMailMergeTest, AnUnboundPreviewShowsThePlaceholders)
{
    vokMailMerge letters;
    letters.setSize(600, 500);
    drawing_test::Surface surface(600, 500);
    vokRect rect(0, 0, 600, 500);
    letters.draw(&surface.graphics, rect);
    // The salutation is the third head line: it holds ink, as the date line does.
    int lineHeight = surface.graphics.getTextHeight(u"AAA");
    // A row has ink if one pixel between x = 10 and x = 589 has a red value below 128, so light
    // grey smoothing alone does not count.
    auto inkOnRow = [&](int y) {
        for (int x = 10; x < 590; ++x) {
            if (plat::GetRValue(surface.pixel(x, y)) < 128)
                return true;
        }
        return false;
    };
    auto inkInLine = [&](int line) {
        for (int y = 24 + line * lineHeight; y < 24 + (line + 1) * lineHeight; ++y) {
            if (inkOnRow(y))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(inkInLine(0));
    EXPECT_TRUE(inkInLine(2));
    EXPECT_FALSE(inkOnRow(24 + lineHeight + lineHeight / 2)) << "the empty line";
}
