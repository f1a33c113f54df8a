/*
 * Lays out a form letter on a drawing surface, on screen or on paper. Both ways meet in layOut,
 * which reads the recordset's current row, writes the head and the sender block, and gives the
 * room between them to the body text. The recordset's position is therefore shared state: the key
 * handlers move it and repaint, and printing every letter walks it and then puts it back. Printing
 * needs setRecordset and loadTemplate first, while the preview also draws without them, with
 * placeholders and an empty body.
 */
#include "reports/vokMailMerge.h"

#include "framework/ComponentTypes.h"
#include "framework/DateHelpers.h"
#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokColor.h"
#include "framework/vokDatabase.h"
#include "framework/vokGraphics.h"
#include "framework/vokPrinter.h"
#include "framework/vokRect.h"
#include "platform/Streams.h"
#include "reports/FileTidying.h"
#include "reports/PrintoutEnd.h"

#include <cctype>

namespace {

// The order matches the Recipient enum, since layOut uses one index for this table, the values and
// the column names.
constexpr const char16_t* kPlaceholders[] = { u"<Title>", u"<First Name>", u"<Last Name>", u"<Street>", u"<City>",
    u"<State>", u"<Zipcode>", u"<Telephone>", u"<Fax>", u"<Email Address>" };

// Indexes into m_sender, in the order in which setSender fills it. The prefixed names avoid the
// class's own Recipient names, which would hide a plain Street or City inside its methods.
enum Sender { Name,
    Contact,
    SenderStreet,
    SenderCity,
    SenderState,
    SenderZip,
    SenderTelephone,
    SenderFax,
    SenderEmail };

const vokColor kOutline(92, 92, 92);

vokDatabase* database() { return theApplication.getDatabase(); }

// Today as MM/DD/YY.
vokString standardDate()
{
    // The slices take the date as YYYYMMDD, so 20240315 gives 03/15/24.
    vokString today = getTodayDate();
    return today.mid(4, 2) + u"/" + today.mid(6, 2) + u"/" + today.mid(2, 2);
}

// A break character ends a word but stays part of it, so a line may end just after the hyphen of
// "well-known".
bool isBreakCharacter(char16_t character)
{
    if (character == u' ' || character == u'\t')
        return true;
    // ispunct is defined only for values that fit an unsigned char, so characters from 0x80 up are
    // turned away before the call and do not end a word.
    return character < 0x80 && std::ispunct(static_cast<unsigned char>(character));
}

}

vokMailMerge::vokMailMerge() { m_type = kTypeMailMerge; }

vokMailMerge::~vokMailMerge() = default;

void vokMailMerge::mousePressed(MouseEvent&) { requestFocus(); }

void vokMailMerge::mouseDoubleClicked(MouseEvent&) { requestFocus(); }

// Runs one recordset step and redraws, whatever the step returned. The steps are lambdas without
// captures because only those convert to a plain function pointer.
void vokMailMerge::move(int (*step)(int))
{
    if (!m_bound)
        return;
    step(m_recordsetId);
    repaint();
}

void vokMailMerge::upKeyPressed(KeyEvent&)
{
    move([](int id) { return database() ? database()->RecordsetMovePrev(id) : 0; });
}

void vokMailMerge::downKeyPressed(KeyEvent&)
{
    move([](int id) { return database() ? database()->RecordsetMoveNext(id) : 0; });
}

// Paging moves by one row, as the arrows do, since the preview holds a single letter.
void vokMailMerge::pageUpKeyPressed(KeyEvent& event) { upKeyPressed(event); }

void vokMailMerge::pageDownKeyPressed(KeyEvent& event) { downKeyPressed(event); }

void vokMailMerge::homeKeyPressed(KeyEvent&)
{
    move([](int id) { return database() ? database()->RecordsetMoveFirst(id) : 0; });
}

void vokMailMerge::endKeyPressed(KeyEvent&)
{
    move([](int id) { return database() ? database()->RecordsetMoveLast(id) : 0; });
}

void vokMailMerge::paint()
{
    if (isShowing())
        repaint();
}

// Binds the letters to a recordset and goes to its first row. It does not repaint, so the preview
// shows that row from the next draw on.
int vokMailMerge::setRecordset(int recordsetId)
{
    m_recordsetId = recordsetId;
    m_bound = 1;
    if (vokDatabase* db = database())
        db->RecordsetMoveFirst(recordsetId);
    return 1;
}

// The column setters only store names, which layOut looks up at the next draw. A field whose name
// is empty is not read: it keeps its placeholder on screen and stays blank in print.
void vokMailMerge::setTitleColumn(const vokString& columnName) { m_columns[Title] = columnName; }
void vokMailMerge::setFirstNameColumn(const vokString& columnName) { m_columns[FirstName] = columnName; }
void vokMailMerge::setLastNameColumn(const vokString& columnName) { m_columns[LastName] = columnName; }
void vokMailMerge::setStreetColumn(const vokString& columnName) { m_columns[Street] = columnName; }
void vokMailMerge::setCityColumn(const vokString& columnName) { m_columns[City] = columnName; }
void vokMailMerge::setStateColumn(const vokString& columnName) { m_columns[State] = columnName; }
void vokMailMerge::setZipcodeColumn(const vokString& columnName) { m_columns[Zipcode] = columnName; }
void vokMailMerge::setTelephoneColumn(const vokString& columnName) { m_columns[Telephone] = columnName; }
void vokMailMerge::setFaxColumn(const vokString& columnName) { m_columns[Fax] = columnName; }
void vokMailMerge::setEmailColumn(const vokString& columnName) { m_columns[Email] = columnName; }

void vokMailMerge::setSender(const vokString& name, const vokString& contact, const vokString& street,
    const vokString& city, const vokString& state, const vokString& zipCode, const vokString& telephone,
    const vokString& fax, const vokString& email)
{
    m_sender = { name, contact, street, city, state, zipCode, telephone, fax, email };
}

// Opens the file only to learn whether it can be read; breakLines reads the text at the next draw.
// When the open fails, the former template stays in use.
void vokMailMerge::loadTemplate(const vokString& path)
{
    // The path stays wide: the platform maps it, so folders with non-ASCII names work too.
    plat::FileStream file(plat::_wfopen(path.getBuffer(), u"rt"));
    if (!file) {
        showWarning(u"Cannot open selected file.", u"Invalid file", 0);
        return;
    }
    // Closed before the repaint, because breakLines opens the same file exclusively.
    file.reset();
    m_templatePath = path;
    // Marks the stored lines as stale; without this, drawBody would go on showing the former
    // template.
    m_linesReady = 0;
    repaint();
}

// Rebuilds m_bodyLines by collecting bytes into words and words into lines. Widths are measured in
// the surface's current font, so the caller sets the font first. If the file cannot be opened, the
// list stays empty and m_linesReady stays 0, so the next draw tries again.
void vokMailMerge::breakLines(vokDrawable* surface, int width)
{
    m_bodyLines.clear();
    plat::HANDLE handle = 0;
    if (!openFileExclusive(&handle, m_templatePath, 0))
        return;
    // With room for ten characters of equal width, "one two three" becomes "one two " and "three":
    // the first two words take eight, and the third would make thirteen.
    auto fits = [&](const vokString& text) { return surface->getTextWidth(text) <= width; };
    vokString line;
    vokString word;
    // The word joins the line when both fit; else the line is done and the word starts the next.
    auto placeWord = [&] {
        if (fits(line + word)) {
            line += word;
        } else {
            m_bodyLines.push_back(line);
            line = word;
        }
        word = vokString();
    };
    int size = getFileSize(handle);
    for (int i = 0; i < size; ++i) {
        unsigned char byte = 0;
        if (!seekFile(handle, i) || !readFile(handle, &byte, 1))
            continue;
        auto character = static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
        if (character == u'\n') {
            // A CR LF line end leaves the \r on the word, where it would be measured and drawn as
            // text.
            if (word.charAt(word.length() - 1) == u'\r')
                word = word.left(word.length() - 1);
            if (fits(line + word)) {
                m_bodyLines.push_back(line + word);
                line = vokString();
            } else {
                m_bodyLines.push_back(line);
                line = word;
            }
            word = vokString();
        } else if (isBreakCharacter(character)) {
            word += character;
            placeWord();
        } else {
            word += character;
        }
    }
    // The last word may have no break character after it, so it is placed here, and then the line
    // still being built is stored.
    placeWord();
    if (line.length() > 0)
        m_bodyLines.push_back(line);
    closeAfterReading(handle);
    m_linesReady = 1;
}

// Draws only whole lines. With y 0, height 100 and a line height of 16, lines start at 0, 15 and
// so on to 75; one at 90 would end at 105, past the bottom at 99.
void vokMailMerge::drawBody(vokDrawable* surface, int x, int y, int width, int height)
{
    vokString path = m_templatePath;
    if (path.trim().length() > 0 && !m_linesReady)
        breakLines(surface, width);
    int lineHeight = surface->getTextHeight(u"AAA");
    int bottom = y + height - 1;
    for (const vokString& line : m_bodyLines) {
        if (y + lineHeight - 1 > bottom)
            break;
        vokRect box(x, y, width, lineHeight);
        surface->drawText(line, &box, 0, 1, 1);
        y += lineHeight - 1;
    }
}

// The start argument decides what a field shows when no column supplies it: its placeholder in the
// preview, nothing in print.
void vokMailMerge::layOut(vokDrawable& surface, const vokRect& page, Values start)
{
    std::array<vokString, RecipientCount> values;
    for (int i = 0; i < RecipientCount; ++i) {
        if (start == Placeholders)
            values[static_cast<std::size_t>(i)] = kPlaceholders[i];
    }
    if (m_bound) {
        vokDatabase* db = database();
        for (std::size_t i = 0; db && i < values.size(); ++i) {
            if (m_columns[i].length() == 0)
                continue;
            vokString value;
            db->RecordsetGetFieldValue(m_recordsetId, m_columns[i], &value);
            // Assigned even when the value came back empty, so a blank field in the row replaces
            // the placeholder.
            values[i] = value;
        }
    }

    int textX = page.x + 20;
    int textWidth = page.width - 40;
    int lineHeight = surface.getTextHeight(u"AAA");
    int limit = page.getBottom() - 20;
    // A line that would reach into the bottom margin is left out whole.
    auto line = [&](const vokString& text, int y, int alignment) {
        if (y + lineHeight - 1 > limit)
            return;
        vokRect box(textX, y, textWidth, lineHeight);
        surface.drawText(text, &box, alignment, 1, 1);
    };

    const vokString head[] = {
        vokString(u"Date: ") + standardDate(),
        vokString(),
        vokString(u"Dear ") + values[FirstName] + u" " + values[LastName] + u",",
        values[Street],
        values[City] + u"," + values[State] + u" " + values[Zipcode],
        vokString(u"Telephone: ") + values[Telephone] + u", Fax: " + values[Fax],
        values[Email],
        vokString(),
    };
    int y = page.y + 20;
    for (const vokString& text : head) {
        line(text, y, 0);
        y += lineHeight;
    }
    int bodyTop = y;

    // Listed from the bottom line upward, because the loop below climbs the page; the name ends up
    // on top.
    const vokString sender[] = {
        vokString(u"Email: ") + m_sender[SenderEmail],
        vokString(u"Telephone: ") + m_sender[SenderTelephone] + u", Fax: " + m_sender[SenderFax],
        m_sender[SenderCity] + u", " + m_sender[SenderState] + u" " + m_sender[SenderZip],
        m_sender[SenderStreet],
        vokString(u"Contact: ") + m_sender[Contact],
        m_sender[Name],
    };
    y = page.getBottom() - lineHeight - 20;
    int nameY = y;
    for (const vokString& text : sender) {
        line(text, y, 2);
        nameY = y;
        y -= lineHeight;
    }

    // The body stops one line height above the name. With a page from 0 to 1000 and a line height
    // of 20, the eight head lines put the body's top at 180, the sender lines climb from 960 to
    // 860, and the body ends at 840.
    int bodyBottom = nameY - lineHeight;
    drawBody(&surface, textX, bodyTop, textWidth, bodyBottom - bodyTop);
}

void vokMailMerge::draw(vokDrawable* surface, vokRect& rect)
{
    if (!isShowing() || !surface || !m_painting || getWidth() == 0 || getHeight() == 0)
        return;
    vokRect all = rect;
    surface->fillWhite(&all);
    vokRect page(rect.x + 4, rect.y + 4, rect.width - 4, rect.height - 4);
    surface->setFont(surface->getDefaultFontName(), surface->getDefaultFontSize(), 0, 0, 0);
    surface->fillWhite(&page);
    surface->setForegroundColor(vokColor::black());
    layOut(*surface, page, Placeholders);
    // The border follows the text so that it lies on top, and the color goes back to black for
    // whatever is drawn next.
    surface->drawSunkenBorder(&all);
    surface->setForegroundColor(kOutline);
    surface->drawRect(&all);
    surface->setForegroundColor(vokColor::black());
}

void vokMailMerge::repaint()
{
    if (!isShowing() || !m_painting || getWidth() == 0 || getHeight() == 0)
        return;
    vokGraphics* graphics = getGraphics(this);
    if (!graphics)
        return;
    vokRect rect(getX(), getY(), getWidth(), getHeight());
    draw(graphics, rect);
    repaintComponent(this);
}

// Prints the current row's letter on a page of its own, inside a document the caller has started.
bool vokMailMerge::printLetterPage(vokPrinter* printer)
{
    plat::FileStream marker(plat::_wfopen(u"c:\\voktrans\\printer.txt", u"rt"));
    // Without this file no page is started, yet the result is true, so a run over every row
    // carries on to its end.
    if (!marker)
        return true;
    if (!printer->startPage())
        return false;
    printer->setFont(getApplicationFontName(), getApplicationFontSize(), 0, 0, 0);
    printer->setForegroundColor(vokColor::black());
    vokRect page;
    printer->getPrintableRect(page);
    layOut(*printer, page, Empty);
    return printer->endPage() == 1;
}

void vokMailMerge::printLetters(bool everyRow)
{
    vokString path = m_templatePath;
    vokDatabase* db = database();
    if (!m_bound || path.trim().length() == 0 || !db)
        return;
    vokPrinter printer;
    if (!printer.open(u"") || !printer.startDoc())
        return;
    // One letter is that of the row on screen; all letters leave the screen on that row.
    int shown = 0;
    // Taken before the first move, since layOut reads whichever row is current and the walk below
    // changes it.
    const bool hasShown = db->RecordsetGetBookmark(m_recordsetId, &shown) == 1;
    bool printed = true;
    if (!everyRow) {
        if (hasShown)
            printed = printLetterPage(&printer);
    } else if (db->RecordsetMoveFirst(m_recordsetId)) {
        // The first row is already current here, so it is printed before the first step; a failed
        // page ends the walk.
        do
            printed = printLetterPage(&printer);
        while (printed && db->RecordsetMoveNext(m_recordsetId));
        // Back to the row on screen; one that cannot be reached leaves the screen on another.
        if (hasShown)
            db->RecordsetSetBookmark(m_recordsetId, shown);
    }
    if (printed)
        finishDocument(printer);
    else
        failPrintout(printer);
}

void vokMailMerge::printLetter() { printLetters(false); }

void vokMailMerge::printAllLetters() { printLetters(true); }
