/*
 * Prints a consent form for one customer: header with picture, acknowledgement, the terms with a
 * box to tick, and lines to fill in and sign. printCustomerConsentForm reads all the data first
 * and opens the printer only when that has succeeded. The print functions then share one
 * ConsentPrintout, whose position moves down the page as they draw, so they must run in the order
 * of the form. A page that cannot be started clears its ok flag; the remaining parts are then
 * skipped and the printout ends as failed.
 */
#include "customers/CustomerConsentForm.h"

#include "common/COMPANYPROFILE.h"
#include "common/CUSTOMERINFO.h"
#include "common/CustomerLoader.h"
#include "common/DatabaseErrorText.h"
#include "common/SettingsRow.h"
#include "customers/CustomerConsentRows.h"
#include "framework/DateHelpers.h"
#include "framework/MessageBoxes.h"
#include "framework/vokApplication.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecord.h"
#include "framework/vokRect.h"
#include "reports/PrintoutEnd.h"

#include <iterator>
#include <utility>

namespace {

constexpr int kLeftAligned = 0;

vokColor headerColor()
{
    return vokColor(58, 58, 58);
}

// Keeps the printing position on the page: the printable edges, the current y and the line height
// of the current font. draw does not move y; callers move it with advance and then call pageCheck
// where the text may run past the bottom. A font must be set before the first advance or draw,
// since the line height is 0 until then.
class ConsentPrintout {
public:
    explicit ConsentPrintout(vokPrinter& printer)
        : m_printer(printer)
    {
        vokRect page;
        m_printer.getPrintableRect(page);
        m_left = page.x;
        m_top = page.y;
        m_width = page.width;
        // Right and bottom are the last positions inside the area, not the first outside it: x 100
        // with width 2400 gives 2499. An empty area at 0 would give -1, which the checks below
        // raise to the left or top edge.
        m_right = page.x + page.width - 1;
        m_bottom = page.y + page.height - 1;
        if (m_right < 0)
            m_right = m_left;
        if (m_bottom < 0)
            m_bottom = m_top;
        m_y = m_top;
    }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int right() const { return m_right; }
    int y() const { return m_y; }
    // False once a new page could not be started.
    bool ok() const { return m_ok; }

    void font(const char16_t* face, int size, int bold, int italic)
    {
        m_printer.setFont(face, size, bold, italic, 0);
        // The height follows the font, so an advance made after a font change moves by the new
        // font's lines. To leave room below a large heading, advance before choosing the next
        // font.
        m_lineHeight = m_printer.getTextHeight(u"A");
    }
    void color(vokColor color) { m_printer.setForegroundColor(color); }
    void advance(int lines) { m_y += lines * m_lineHeight; }

    // Draws one line of text at x, reaching to the right edge; answers its width.
    int draw(const vokString& text, int x)
    {
        vokRect line(x, m_y, m_right - x + 1, m_lineHeight);
        m_printer.drawText(text, &line, kLeftAligned, 1, 1);
        return m_printer.getTextWidth(text);
    }

    // A new page when the next line would pass the bottom edge.
    void pageCheck()
    {
        // The line may end exactly on the bottom edge: with bottom 3299 and a line height of 50, y
        // 3249 stays on the page and 3250 starts a new one.
        if (!m_ok || m_y + m_lineHeight <= m_bottom)
            return;
        m_y = m_top;
        // The new page is started only when the old one ended. After a failure ok stays false, and
        // later calls return at the check above.
        m_ok = m_printer.endPage() && m_printer.startPage();
    }

    // Lays the words of the text out from x on, moving a word that would pass the right edge to
    // the next line at the left margin. A line break in the text starts a new line there too.
    void wrap(const vokString& text, int x)
    {
        int at = 0;
        while (m_ok) {
            bool lineBreak = false;
            vokString word = nextWord(text, at, lineBreak);
            if (word.length() == 0)
                return;
            // A word may reach the right edge exactly. With the edge at 2499 and x at 2400, a word
            // 99 wide stays and one 100 wide moves down.
            if (lineBreak || x + m_printer.getTextWidth(word) > m_right) {
                advance(1);
                x = m_left;
                pageCheck();
                // A word carries the blanks in front of it, which keep the spacing within a line;
                // at the start of a new line they would indent the text.
                word.trim();
                if (!m_ok)
                    return;
            }
            // The drawn width moves x on, so the next word with its leading blanks joins directly.
            x += draw(word, x);
        }
    }

    // The box takes a quarter of the width at the right edge and reaches from the top of the page
    // down to the current y. It must therefore be drawn after the header's lines have advanced y,
    // and on the same page.
    void picture(const vokString& path)
    {
        int boxWidth = m_width / 4;
        vokRect box(m_right - boxWidth, m_top, boxWidth, m_y - m_top);
        m_printer.drawImage(path, &box, 1);
        m_printer.drawRect(&box);
    }

private:
    static bool isBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

    // The next word from at: the blanks in front of it and a run of characters up to a blank or
    // a line break; lineBreak tells whether a line break came before it. Empty at the end.
    static vokString nextWord(const vokString& text, int& at, bool& lineBreak)
    {
        // For "a  b", a line break and "c", the calls give "a", then "  b", then "c" with
        // lineBreak set. Blanks before a break are dropped because start is taken anew after it.
        // Several breaks in a row set the flag just once, so a carriage return with line feed
        // makes one new line and blank lines are not kept.
        for (;;) {
            int start = at;
            while (at < text.length() && text.charAt(at) == u' ')
                ++at;
            if (at < text.length() && isBreak(text.charAt(at))) {
                lineBreak = true;
                ++at;
                continue;
            }
            while (at < text.length() && text.charAt(at) != u' ' && !isBreak(text.charAt(at)))
                ++at;
            // Blanks at the very end are no word: the empty answer tells wrap to stop.
            return at > start && text.charAt(at - 1) != u' ' ? text.mid(start, at - start) : vokString();
        }
    }

    vokPrinter& m_printer;
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_right { 0 };
    int m_bottom { 0 };
    int m_y { 0 };
    int m_lineHeight { 0 };
    bool m_ok { true };
};

void showReadFailure(vokWindow* parent, const vokString& what, const Status& failure)
{
    showErrorBox(parent, failureText(what, failure), u"Database Error");
}

void printHeader(ConsentPrintout& out, const COMPANYPROFILE& company, const CUSTOMERINFO& customer)
{
    out.color(headerColor());
    out.font(u"Arial", 24, 1, 1);
    out.draw(u"CUSTOMER CONSENT FORM", out.left());
    out.advance(2);
    out.font(u"Arial", 16, 1, 0);
    out.draw(company.companyname, out.left());
    out.advance(2);
    out.font(u"Arial", 12, 1, 0);
    out.draw(company.companyaddress, out.left());
    out.advance(1);
    out.draw(company.companycity + u", " + company.companystate + u" " + company.companyzipcode, out.left());
    out.advance(1);
    out.picture(customer.picturefilename);
    out.advance(1);
}

void printAcknowledgement(ConsentPrintout& out, const COMPANYPROFILE& company)
{
    out.font(u"Arial", 12, 1, 0);
    vokString text = vokString(u"By signing this form, I acknowledge that I have been given the full opportunity to ask any ")
        + u"and all questions which I might have had about the services performed on me by " + company.companyname
        + u", and all of my questions have been answered to my full satisfaction. I specifically "
        + u"acknowledge that I have been advised on the facts and matters set forth below, and I agree to the "
        + u"following terms:";
    out.wrap(text, out.left());
    out.advance(2);
}

void printTerms(ConsentPrintout& out, const std::vector<vokString>& terms)
{
    out.font(u"Arial", 10, 0, 0);
    for (const vokString& term : terms) {
        if (!out.ok())
            return;
        if (term.length() == 0)
            continue;
        // The term starts right after its tick box, but its further lines return to the left
        // margin, because wrap does not keep x.
        int x = out.left() + out.draw(u"[  ] ", out.left());
        out.wrap(term, x);
        out.advance(2);
        out.pageCheck();
    }
}

void printCustomerBlock(ConsentPrintout& out, const CUSTOMERINFO& customer, const vokString& birthDate)
{
    out.advance(1);
    out.color(vokColor::black());
    out.font(u"Courier New", 10, 0, 0);
    const vokString lines[] = {
        vokString(u"              Name: ") + customer.customername,
        vokString(u"           Address: ") + customer.customeraddress,
        vokString(u"              City: ") + customer.customercity + u"    State: " + customer.customerstate
            + u"   Zipcode: " + customer.customerzipcode,
        vokString(u"         Telephone: ") + customer.customertelephone,
        vokString(u"        Birth Date: ") + formatDisplayDate(birthDate),
        vokString(u"     Tattoo Design: ____________________  By Artist: _____________________"),
        vokString(u"  Deposit Received: __________            Balance Due: ___________________"),
        vokString(u"Signature Customer: ____________________  Employee: ______________________"),
    };
    const int count = static_cast<int>(std::size(lines));
    for (int index = 0; index < count && out.ok(); ++index) {
        out.draw(lines[index], out.left());
        // No advance or page check follows the last line, so a form that just fills the page does
        // not start an empty one.
        if (index + 1 < count) {
            out.advance(2);
            out.pageCheck();
        }
    }
}

}

void printCustomerConsentForm(vokWindow* parent, const vokString& customerNumber)
{
    CUSTOMERINFO customer;
    if (!loadCustomer(customerNumber, &customer)) {
        showErrorBox(parent, u"Error retrieving customer record", u"Consent Form Printer");
        return;
    }
    // A form that printed a blank where a figure could not be read would be signed as it stands.
    vokDatabase* database = theApplication.getDatabase();
    vokString birthDate;
    if (Status status = readCustomerBirthDate(database, customerNumber, birthDate); !status) {
        showReadFailure(parent, u"The customer's birth date cannot be read.", status);
        return;
    }
    std::vector<vokString> terms;
    if (Status status = readConsentTerms(database, terms); !status) {
        showReadFailure(parent, u"The consent terms cannot be read.", status);
        return;
    }
    // Without terms there is nothing to agree to, so no form is printed and no message is shown.
    if (terms.empty())
        return;
    // A business without a profile prints blank lines, as before one is set up.
    COMPANYPROFILE company;
    if (readCompanyProfile(database, company) == SettingsRead::Failed) {
        showReadFailure(parent, u"The business profile cannot be read.", databaseError(database));
        return;
    }

    vokPrinterRecord record;
    vokApplication::getReportPrinter(record);
    vokPrinter printer;
    // No page has been started at this point, so the function just returns; from startDoc on, a
    // failure has to end the document through failPrintout.
    if (!printer.open(record.name) || !printer.startDoc())
        return;
    if (!printer.startPage()) {
        failPrintout(printer);
        return;
    }
    ConsentPrintout out(printer);
    printHeader(out, company, customer);
    printAcknowledgement(out, company);
    printTerms(out, terms);
    // Asked again after the terms, since their page changes can fail; the signature lines are not
    // drawn on a form that broke off.
    if (out.ok())
        printCustomerBlock(out, customer, birthDate);
    if (out.ok())
        finishPrintout(printer);
    else
        failPrintout(printer);
}
