// The program itself on a real X display: vokgas runs under Xvfb with the SDL driver on a fresh
// database that holds only the station's setup (pumps, asset types, a store, a vendor, a bank
// account with two transactions, an invoice with stale totals), and xdotool types and clicks as
// a user would. ADMIN logs in with the fallback password and sets a new one; on the day panel a
// date is picked, and a fuel sale, an asset, store sales and a paid-out are entered through the
// groups' dialogs; the short/over report shows their totals. Then the calendar and the loan
// calculator from the Tools menu, the bank account's register from the Banking menu, Rebuild
// Data from the Maintenance menu, logout, login with the new password, the same figures again,
// and exit; the database is read afterwards. Each menu of the bar opens with the mouse and its
// pixels show its items at once; a click after the Escape that closed one still reaches its
// button. The setups chosen with the mouse answer Enter and Escape (a pump and a vendor are added
// that way; the vendor form's State list opens inside the window, with the down arrow of its
// paging bar), and under the window manager the main window, un-maximised, keeps its frame on the
// work area, also above a panel. What the windows show is read back through the program's own
// screen text files (VOKGAS_SCREEN_TEXT). The Main card with the figures, the
// short/over report and the register are saved as "vokgas-main-card.png", "vokgas-short-over.png"
// and "vokgas-account-activities.png" in the build folder ("-openbox" before ".png" under the
// window manager). Each modal window stays above the main window when the main window is clicked.

#include "common/UserPasswords.h"
#include "data/vokDb.h"
#include "platform/MenuInternal.h"
#include "support/SeededDatabase.h"
#include "support/ShownText.h"
#include "support/TempRoot.h"
#include "support/XvfbScreen.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::XvfbServer;

std::string runCapture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 256> buffer {};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        (void)::pclose(pipe);
    }
    return output;
}

// Polls until the condition holds or the time is up.
// The limit is for a machine under load (sanitizer builds next to other tests); a wait that holds
// ends at once.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(90))
{
    auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

class Program {
public:
    ~Program()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            (void)::waitpid(m_pid, nullptr, 0);
        }
    }

    bool start(const std::string& path, const std::vector<std::string>& variables)
    {
        // The variables given replace those of the same name.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            std::string text(*entry);
            std::string name = text.substr(0, text.find('=') + 1);
            bool replaced = false;
            for (const std::string& variable : variables)
                replaced = replaced || variable.rfind(name, 0) == 0;
            if (!replaced)
                environment.push_back(text);
        }
        environment.insert(environment.end(), variables.begin(), variables.end());
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = path;
        char* argv[] = { program.data(), nullptr };
        return ::posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    }

    pid_t pid() const { return m_pid; }

    // The exit code once the program ended within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit)
    {
        int status = 0;
        bool ended = waitUntil(
            [&] {
                pid_t done = ::waitpid(m_pid, &status, WNOHANG);
                return done == m_pid;
            },
            limit);
        if (!ended)
            return std::nullopt;
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid { -1 };
    bool m_exited { false };
};

class Display {
public:
    Display(XvfbServer& server, std::filesystem::path log)
        : m_server(server)
        , m_log(std::move(log))
    {
    }

    // Waits until the program's log holds the line (after its time stamp) that many times.
    bool waitForLog(const std::string& line, int times = 1) const
    {
        return waitUntil([&] {
            std::ifstream in(m_log);
            std::string text;
            int found = 0;
            while (std::getline(in, text)) {
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                if (text.size() >= line.size() + 2 && text.compare(text.size() - line.size() - 2, std::string::npos, ": " + line) == 0)
                    ++found;
            }
            return found >= times;
        });
    }

    // Waits until no drop-down menu of the program shows.
    bool waitForNoMenu(pid_t program) const
    {
        return waitUntil([&] { return !menuShown(program); });
    }

    bool xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_server.display() + " xdotool " + arguments + " >/dev/null 2>&1").c_str())
            == 0;
    }

    // The program whose windows are looked for.
    void setProgram(pid_t program) { m_program = program; }

    // The id of the program's visible window with exactly that title, or "".
    std::string window(const std::string& title) const
    {
        std::string found = runCapture("DISPLAY=" + m_server.display() + " xdotool search --all --onlyvisible --pid "
            + std::to_string(m_program) + " --name '^" + title + "$'");
        return found.substr(0, found.find('\n'));
    }

    bool waitForWindow(const std::string& title) const
    {
        return waitUntil([&] { return !window(title).empty(); });
    }

    bool waitForNoWindow(const std::string& title) const
    {
        return waitUntil([&] { return window(title).empty(); });
    }

    // Waits for a drop-down menu of the program: a visible window of its own without a title.
    bool waitForMenu(pid_t program) const
    {
        return waitUntil([&] { return menuShown(program); });
    }

    bool menuShown(pid_t program) const { return !menuWindow(program).empty(); }

    // The id of the program's drop-down menu that shows, or "".
    std::string menuWindow(pid_t program) const
    {
        std::string ids = runCapture(
            "DISPLAY=" + m_server.display() + " xdotool search --onlyvisible --pid " + std::to_string(program));
        std::size_t start = 0;
        while (start < ids.size()) {
            std::size_t end = ids.find('\n', start);
            std::string id = ids.substr(start, end - start);
            if (!id.empty() && runCapture("DISPLAY=" + m_server.display() + " xdotool getwindowname " + id) == "\n")
                return id;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return {};
    }

    // Where the window is on the screen and how large, as the display has it.
    struct Place {
        int x { 0 };
        int y { 0 };
        int width { 0 };
        int height { 0 };
    };
    std::optional<Place> place(const std::string& id) const
    {
        Place found;
        if (id.empty() || !m_server.windowPosition(std::stoul(id), found.x, found.y)
            || !m_server.windowSize(std::stoul(id), found.width, found.height))
            return std::nullopt;
        return found;
    }
    // The window manager's frame around the window: none without a window manager.
    XvfbServer::Edges frame(const std::string& id) const
    {
        XvfbServer::Edges edges;
        if (id.empty() || !m_server.frameExtents(std::stoul(id), edges))
            return XvfbServer::Edges {};
        return edges;
    }
    // The room the window manager leaves free of panels, else the screen.
    XvfbServer::Area workArea() const
    {
        XvfbServer::Area area { 0, 0, 1280, 1024 };
        (void)m_server.workArea(area);
        return area;
    }
    bool reserveBottomStrip(int height) const { return m_server.reserveBottomStrip(height); }

    bool screen(ScreenImage& image) const { return readScreen(m_server.frameBuffer(), image); }

    // The client windows as the display stacks them, the lowest first.
    std::vector<unsigned long> stacking() const { return m_server.stacking(); }
    bool position(const std::string& id, int& x, int& y) const
    {
        return !id.empty() && m_server.windowPosition(std::stoul(id), x, y);
    }

    // Waits until two reads of the screen a moment apart are the same.
    bool settledScreen(ScreenImage& image) const
    {
        ScreenImage previous;
        return waitUntil([&] {
            if (!screen(image))
                return false;
            bool same = previous.pixels == image.pixels;
            previous = image;
            return same;
        });
    }

    // Waits until the window has the keyboard focus of the display.
    bool waitForFocus(const std::string& id) const
    {
        return !id.empty() && waitUntil([&] {
            std::string focused = runCapture("DISPLAY=" + m_server.display() + " xdotool getwindowfocus -f");
            return focused.substr(0, focused.find('\n')) == id;
        });
    }

private:
    XvfbServer& m_server;
    std::filesystem::path m_log;
    pid_t m_program { -1 };
};

// The windows as the program's screen text files show them.
class Screen {
public:
    Screen(const Display& display, std::filesystem::path folder)
        : m_display(display)
        , m_folder(std::move(folder))
    {
    }

    const std::filesystem::path& folder() const { return m_folder; }

    std::optional<ShownWindow> window(const std::string& title) const
    {
        for (ShownWindow& shown : readShownWindows(m_folder)) {
            if (shown.title == title)
                return std::move(shown);
        }
        return std::nullopt;
    }

    // Waits until the window shows where the display has it (a window manager may still move
    // it) and the condition holds of what it shows; the last reading is kept in shown.
    bool waitFor(const std::string& title, const std::function<bool(const ShownWindow&)>& condition,
        ShownWindow* shown = nullptr) const
    {
        return waitUntil([&] {
            std::optional<ShownWindow> found = window(title);
            if (found && shown)
                *shown = *found;
            return found && placed(*found) && condition(*found);
        });
    }

    // The display's window is at the place the program's file names: its top-left corner is
    // that of the client area, or of the menu bar band above it.
    bool placed(const ShownWindow& shown) const
    {
        int x = 0;
        int y = 0;
        return m_display.position(m_display.window(shown.title), x, y) && x == shown.originX
            && (y == shown.originY || y + plat::kMenuBandHeight == shown.originY);
    }

    // A click on the main window, beside the open modal window, leaves that window on top (a
    // window manager raises the window clicked).
    bool staysAboveMain(const std::string& title) const
    {
        std::string dialog = m_display.window(title);
        std::optional<ShownWindow> main = window("Tankmere");
        if (dialog.empty() || !main || !clickAt(*main, 3, 3))
            return false;
        unsigned long id = std::stoul(dialog);
        return waitUntil([&] {
            std::vector<unsigned long> order = m_display.stacking();
            return !order.empty() && order.back() == id;
        });
    }
    bool waitFor(const std::string& title, ShownWindow* shown = nullptr) const
    {
        return waitFor(
            title, [](const ShownWindow&) { return true; }, shown);
    }
    bool waitForNo(const std::string& title) const
    {
        return waitUntil([&] { return !window(title); });
    }

    // The titles and lines of every window shown, for a failure message.
    std::string describe() const
    {
        std::string text;
        for (const ShownWindow& shown : readShownWindows(m_folder)) {
            text += "[" + shown.title + "]\n";
            for (const std::string& line : shown.lines({}))
                text += "  " + line + "\n";
        }
        return text;
    }

    bool clickAt(const ShownWindow& window, int x, int y) const
    {
        return m_display.xdotool("mousemove " + std::to_string(window.originX + x) + " "
            + std::to_string(window.originY + y) + " click 1");
    }
    bool click(const ShownWindow& window, const ShownText& text) const
    {
        return clickAt(window, text.middleX(), text.middleY());
    }
    // Clicks the text the window shows; false when it shows none such.
    bool click(const ShownWindow& window, const std::string& text, const ShownArea& area = {}) const
    {
        std::optional<ShownText> found = window.find(text, area);
        return found && click(window, *found);
    }

private:
    const Display& m_display;
    std::filesystem::path m_folder;
};

// Each row as field/value pairs.
using Fields = std::vector<std::pair<std::u16string, std::u16string>>;

bool addRows(vokDb& database, const char16_t* table, std::initializer_list<Fields> rows)
{
    int id = 0;
    if (database.CreateRecordset(&id) != 1)
        return false;
    bool written = database.RecordsetOpen(id, table) == 1;
    for (const Fields& fields : rows) {
        written = written && database.RecordsetAddRow(id, -1) == 1;
        for (const auto& [name, value] : fields)
            written = written && database.RecordsetSetFieldValue(id, name.c_str(), value.c_str(), -1) == 1;
    }
    written = written && database.RecordsetUpdate(id, -1) == 1;
    return database.RecordsetClose(id) == 1 && written;
}

// The named columns of the rows whose filter column holds the value, each row as its values
// joined by " | ".
std::vector<std::string> rowsWhere(vokDb& database, const char16_t* table, const char16_t* filter,
    const std::string& value, std::initializer_list<const char16_t*> columns)
{
    std::vector<std::string> found;
    int id = 0;
    if (database.CreateRecordset(&id) != 1)
        return { "no recordset" };
    vokString wanted = vokString::fromUtf8(value);
    (void)database.RecordsetAddFilterColumn(id, filter, u"=", wanted, 0, 0);
    if (database.RecordsetOpen(id, table) != 1) {
        (void)database.RecordsetClose(id);
        return { "cannot open" };
    }
    for (int more = database.RecordsetMoveFirst(id); more == 1; more = database.RecordsetMoveNext(id)) {
        std::string row;
        for (const char16_t* column : columns) {
            vokString value;
            (void)database.RecordsetGetFieldValue(id, column, &value);
            row += (row.empty() ? "" : " | ") + value.toUtf8();
        }
        found.push_back(row);
    }
    (void)database.RecordsetClose(id);
    return found;
}

// The named columns of the date's rows.
std::vector<std::string> storedRows(vokDb& database, const char16_t* table, const std::string& date,
    std::initializer_list<const char16_t*> columns)
{
    return rowsWhere(database, table, u"sdate", date, columns);
}

// The station's setup on the fresh database: two pumps, two asset types, a department with an
// item, a department reported separately that has no items, a vendor, a bank account and an
// invoice.
bool addStationSetup(vokDb& database)
{
    return addRows(database, u"fuelpumps", { { { u"pumpnumber", u"1" } }, { { u"pumpnumber", u"2" } } })
        && addRows(database, u"assettypes",
            { { { u"identityassetno", u"1" }, { u"assettype", u"CASH" } },
                { { u"identityassetno", u"2" }, { u"assettype", u"CHECKS" } } })
        && addRows(database, u"department",
            { { { u"identitydeptno", u"1" }, { u"deptdescription", u"GROCERY" }, { u"isActive", u"Y" } },
                { { u"identitydeptno", u"2" }, { u"deptdescription", u"LOTTERY" }, { u"reportedseparately", u"Y" },
                    { u"isActive", u"Y" } } })
        && addRows(database, u"inventory",
            { { { u"identityitemno", u"10" }, { u"identitydeptno", u"1" }, { u"itemdescription", u"CHIPS" },
                { u"unitprice", u"1.50" }, { u"isActive", u"Y" } } })
        && addRows(database, u"suppliers",
            { { { u"identitysupplierno", u"30" }, { u"suppliername", u"ACME OIL" }, { u"isActive", u"Y" } } })
        // A tax code and an employee, so that no first-run setup question follows the logins.
        && addRows(database, u"taxcodes",
            { { { u"identitysalestaxno", u"1" }, { u"taxname", u"STATE" }, { u"taxpercent", u"6" } } })
        && addRows(database, u"employee",
            { { { u"identityemployeeno", u"5" }, { u"username", u"CLERK" }, { u"isActive", u"Y" } } })
        // A bank account without a password, with a posted deposit and an open check.
        && addRows(database, u"bank",
            { { { u"identityaccountno", u"1" }, { u"accountno", u"4711" }, { u"bankname", u"FIRST STATE BANK" },
                { u"isActive", u"Y" } } })
        && addRows(database, u"bank_transactions",
            { { { u"identityaccountno", u"1" }, { u"transdate", u"20250301" }, { u"transno", u"501" },
                  { u"transtype", u"D" }, { u"description", u"OPENING DEPOSIT" }, { u"transamount", u"250" },
                  { u"posted", u"Y" }, { u"isActive", u"Y" } },
                { { u"identityaccountno", u"1" }, { u"transdate", u"20250305" }, { u"transno", u"1001" },
                    { u"transtype", u"W" }, { u"description", u"FUEL DELIVERY" }, { u"transamount", u"40" },
                    { u"posted", u"N" }, { u"isActive", u"Y" } } })
        // An invoice whose stored totals are stale: its line makes 3.00, its payment 1.25.
        && addRows(database, u"invoice_header",
            { { { u"identityinvoiceno", u"1" }, { u"invoiceTotal", u"999.99" }, { u"paymentTotal", u"0.00" },
                { u"isActive", u"Y" } } })
        && addRows(database, u"invoice_detail",
            { { { u"identityinvoiceno", u"1" }, { u"quantity", u"2" }, { u"unitprice", u"1.50" }, { u"isActive", u"Y" } } })
        && addRows(database, u"payments",
            { { { u"identityinvoiceno", u"1" }, { u"amount", u"1.25" }, { u"isActive", u"Y" } } });
}

// The lines of a day panel group: its column heads, its rows and its totals line. The group lies
// under its title, up to the title of the group beside it.
std::vector<std::string> groupLines(const ShownWindow& main, const std::string& title)
{
    std::optional<ShownText> heading = main.find(title);
    if (!heading)
        return { "no group " + title };
    std::optional<ShownText> modify
        = main.find("Modify", ShownArea { heading->right, heading->top, 1 << 20, heading->bottom });
    if (!modify)
        return { "no Modify cell in " + title };
    int right = 1 << 20;
    for (const ShownText& text : main.texts) {
        if (text.sameLine(*heading) && text.left >= modify->right)
            right = std::min(right, text.left);
    }
    std::vector<std::string> lines = main.lines(ShownArea { heading->left, heading->bottom, right, 1 << 20 });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Totals:", 0) == 0) {
            lines.resize(i + 1);
            return lines;
        }
    }
    return lines;
}

// Clicks the Modify cell of a day panel group.
bool openGroup(const Screen& screen, const ShownWindow& main, const std::string& title)
{
    std::optional<ShownText> heading = main.find(title);
    return heading && screen.click(main, "Modify", ShownArea { heading->right, heading->top, 1 << 20, heading->bottom });
}

// Clicks a day of the month the day panel's calendar shows.
bool pickDay(const Screen& screen, const ShownWindow& main, int day)
{
    std::optional<ShownText> weekdays = main.find("Sun");
    std::optional<ShownText> below = main.find("Fuel Sales");
    std::optional<ShownText> beside = main.find("Store Sales");
    if (!weekdays || !below || !beside)
        return false;
    char text[3];
    std::snprintf(text, sizeof text, "%02d", day);
    return screen.click(main, text, ShownArea { 0, weekdays->bottom, beside->left, below->top });
}

// Waits for the list window, clicks the row that shows the text and OK, and waits until the list
// is gone.
bool chooseFromList(const Screen& screen, const std::string& title, const std::string& row)
{
    ShownWindow list;
    return screen.waitFor(
               title, [&](const ShownWindow& shown) { return shown.find(row).has_value(); }, &list)
        && screen.click(list, row) && screen.click(list, "OK") && screen.waitForNo(title);
}

// The middle of a grid cell: in the column under the head, on the line of the row's label.
bool clickCell(const Screen& screen, const ShownWindow& window, const ShownText& row, const ShownText& column)
{
    return screen.clickAt(window, column.middleX(), row.middleY());
}

// A grid's lines under its column heads, without the numbers of the row number column (left of
// the first head).
std::vector<std::string> gridLines(const ShownWindow& window, const ShownText& firstHead, const ShownArea& area)
{
    return window.lines(area, [&](const ShownText& text) {
        std::string value = trimmed(text.text);
        return text.right <= firstHead.left && value.find_first_not_of("0123456789") == std::string::npos;
    });
}

// A pixel of text as the menus draw it, black on their light face.
bool isTextPixel(plat::COLORREF colour)
{
    return plat::GetRValue(colour) < 96 && plat::GetGValue(colour) < 96 && plat::GetBValue(colour) < 96;
}

// The middles of the menu bar's titles, left to right, as the band above the client area shows
// them: runs of text apart by more than the blank between two letters. A title that is open or
// highlighted shows in white and is not found.
std::vector<int> barTitleMiddles(const ScreenImage& image, const ShownWindow& main)
{
    constexpr int kLetterGap = 6;
    int top = main.originY - plat::kMenuBandHeight;
    std::vector<int> middles;
    int first = -1;
    int last = -1;
    for (int x = main.originX; x < static_cast<int>(image.width); ++x) {
        bool text = false;
        for (int y = top + 3; y < top + plat::kMenuBandHeight - 3 && !text; ++y)
            text = isTextPixel(image.at(x, y));
        if (!text)
            continue;
        if (first >= 0 && x - last > kLetterGap) {
            middles.push_back((first + last) / 2);
            first = -1;
        }
        if (first < 0)
            first = x;
        last = x;
    }
    if (first >= 0)
        middles.push_back((first + last) / 2);
    return middles;
}

// The open drop-down as the screen shows it: "" when it shows its frame and the text of its
// first item, else what is wrong.
std::string dropDownShown(const Display& display, pid_t program)
{
    std::optional<Display::Place> menu = display.place(display.menuWindow(program));
    ScreenImage image;
    if (!menu || !display.screen(image))
        return "no drop-down";
    const plat::COLORREF frame = plat::RGB(128, 128, 128);
    if (image.at(menu->x, menu->y) != frame || image.at(menu->x + menu->width - 1, menu->y + menu->height - 1) != frame)
        return "no frame";
    int textPixels = 0;
    for (int y = menu->y + plat::kMenuBorder; y < menu->y + plat::kMenuBorder + plat::kMenuItemHeight; ++y) {
        for (int x = menu->x + plat::kMenuBorder; x < menu->x + menu->width - plat::kMenuBorder; ++x)
            textPixels += isTextPixel(image.at(x, y)) ? 1 : 0;
    }
    return textPixels >= 10 ? "" : "no text in the first item";
}

// Clicks an item of the open drop-down: the one at that index, with that many separators
// above it.
bool clickMenuItem(const Display& display, pid_t program, int index, int separatorsAbove)
{
    std::optional<Display::Place> menu = display.place(display.menuWindow(program));
    if (!menu)
        return false;
    int top = plat::kMenuBorder + (index - separatorsAbove) * plat::kMenuItemHeight
        + separatorsAbove * plat::kMenuSeparatorHeight;
    return display.xdotool("mousemove " + std::to_string(menu->x + 30) + " "
        + std::to_string(menu->y + top + plat::kMenuItemHeight / 2) + " click 1");
}

// The title of a window the program shows besides the main window, or "".
std::string otherWindow(const Screen& screen)
{
    for (const ShownWindow& shown : readShownWindows(screen.folder())) {
        if (shown.title != "Tankmere")
            return shown.title;
    }
    return {};
}

// The window's frame (the window manager's around it) lies on the work area.
bool frameOnWorkArea(const Display& display, const std::string& id, std::string& why)
{
    std::optional<Display::Place> place = display.place(id);
    XvfbServer::Edges frame = display.frame(id);
    XvfbServer::Area area = display.workArea();
    if (!place) {
        why = "no window";
        return false;
    }
    why = "window " + std::to_string(place->width) + "x" + std::to_string(place->height) + " at "
        + std::to_string(place->x) + "," + std::to_string(place->y) + ", work area "
        + std::to_string(area.width) + "x" + std::to_string(area.height) + " at " + std::to_string(area.x) + ","
        + std::to_string(area.y);
    return place->x - frame.left >= area.x && place->y - frame.top >= area.y
        && place->x + place->width + frame.right <= area.x + area.width
        && place->y + place->height + frame.bottom <= area.y + area.height;
}

// What the day panel's groups of the entries show for the picked day.
const std::vector<std::string> kFuelSalesShown { "Type | Amount", "FUEL | 123.45", "PROPANE | 0.00", "Totals: | 123.45" };
const std::vector<std::string> kAssetsShown { "Type | Amount", "1 | 100.00", "2 | 0.00", "Totals: | 100.00" };
const std::vector<std::string> kStoreSalesShown { "Item | Quantity | Amount", "CHIPS | 2.00 | 3.00", "LOTTERY | 5.00",
    "Totals: | 8.00" };
const std::vector<std::string> kPaidoutsShown { "Paid-To | Amount", "ACME OIL | 20.00", "Totals: | 20.00" };

// The program on a display of its own, on a fresh database that holds the station's setup.
struct Session {
    TempRoot root { "vokgas-display" };
    XvfbServer server;
    Display display { server, root.folder() / "c" / "vokgas" / "vokapplicationlog.txt" };
    Screen screen { display, root.folder() / "screen-text" };
    Program program;
    // The main window's id, and what it shows once ADMIN is logged in.
    std::string frame;
    ShownWindow main;
};

// Starts the display (under openbox when asked) and the program, logs ADMIN in with the
// fallback password and sets a new one, and waits for the day panel on the Main card.
void startAndLogIn(Session& session, bool windowManager)
{
    {
        vokDb database;
        ASSERT_TRUE(createSeededDatabase(database, u"C:\\vokGas\\vokGas.vdb"));
        ASSERT_TRUE(addStationSetup(database));
        ASSERT_EQ(database.CloseDatabase(), 1);
    }
    ASSERT_TRUE(session.server.start(session.root.folder() / "xvfb")) << "Xvfb did not start";
    if (windowManager) {
        ASSERT_TRUE(session.server.startWindowManager()) << "openbox did not take the display";
    }
    Display& display = session.display;
    Screen& screen = session.screen;
    ASSERT_TRUE(session.program.start(VOKGAS_PROGRAM,
        { "DISPLAY=" + session.server.display(), "VOKGAS_ROOT=" + session.root.folder().string(), "VOKGAS_DRIVER=sdl",
            "VOKGAS_SCREEN_TEXT=" + screen.folder().string(),
            "FONTCONFIG_FILE=" VOKGAS_SOURCE_DIR "/tests/fixtures/fonts.conf" }));
    display.setProgram(session.program.pid());

    // The Login card, with the focus in the password field.
    ASSERT_TRUE(display.waitForWindow("Tankmere")) << "the main window did not open";
    session.frame = display.window("Tankmere");
    ASSERT_TRUE(display.waitForFocus(session.frame));
    ASSERT_TRUE(screen.waitFor("Tankmere", [](const ShownWindow& shown) { return shown.find("ADMIN").has_value(); }))
        << "the Login card does not show the user name\n"
        << screen.describe();
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Return"));

    // The fallback password leads into the password change.
    ASSERT_TRUE(display.waitForWindow("Password Change")) << "no password change after the fallback";
    ASSERT_TRUE(screen.staysAboveMain("Password Change")) << "\"Password Change\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Password Change")));
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Tab"));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Tab"));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForWindow("Password change confirmed"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow("Password change confirmed"));
    ASSERT_TRUE(display.waitForNoWindow("Password Change"));
    ASSERT_TRUE(display.waitForLog("Login: ADMIN")) << "no login after the new password";

    // The Main card: the day panel.
    ASSERT_TRUE(display.waitForFocus(session.frame));
    ASSERT_TRUE(screen.waitFor(
        "Tankmere", [](const ShownWindow& shown) { return shown.find("Short/Over Report").has_value(); },
        &session.main))
        << "no day panel on the Main card\n"
        << screen.describe();
}

// Setup, Exit, by the keys; the program ends with status 0 and leaves no window.
void exitProgram(Session& session)
{
    ASSERT_TRUE(session.display.xdotool("key F10 Down"));
    ASSERT_TRUE(session.display.waitForMenu(session.program.pid())) << "the Setup menu did not drop down";
    ASSERT_TRUE(session.display.xdotool("key Up Return"));
    // A sanitizer build checks for leaks on the way out, which takes a while on a loaded machine.
    std::optional<int> exitCode = session.program.waitForExit(std::chrono::seconds(90));
    ASSERT_TRUE(exitCode) << "the program did not end after Exit";
    EXPECT_EQ(*exitCode, 0);
    EXPECT_TRUE(readShownWindows(session.screen.folder()).empty()) << "windows left after exit\n"
                                                                   << session.screen.describe();
}

// Skips the test on a machine without the programs it needs.
bool displayToolsMissing(bool windowManager, std::string& why)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
        why = "Xvfb or xdotool is not installed";
    else if (windowManager && ::access("/usr/bin/openbox", X_OK) != 0)
        why = "openbox is not installed";
    return !why.empty();
}

}

// Without a window manager, and under one (openbox) that places, frames and stacks the windows.
// Each test begins with ADMIN logged in on the Main card.
class vokgasDisplayTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (std::string why; displayToolsMissing(GetParam(), why))
            GTEST_SKIP() << why;
        startAndLogIn(m_session, GetParam());
    }

    Session m_session;
};

INSTANTIATE_TEST_SUITE_P(Desktops, vokgasDisplayTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "NoWindowManager"; });

TEST_P(vokgasDisplayTest, ADayEnteredOnTheDayPanelWithLoginLogoutAndExitOnARealDisplay)
{
    bool windowManager = GetParam();
    Session& session = m_session;
    const std::string shotSuffix = windowManager ? "-openbox.png" : ".png";
    Display& display = session.display;
    Screen& screen = session.screen;
    Program& program = session.program;
    const std::string& frame = session.frame;
    ShownWindow& main = session.main;

    // Nothing entered yet.
    EXPECT_EQ(groupLines(main, "Fuel Sales"),
        (std::vector<std::string> { "Type | Amount", "FUEL | 0.00", "PROPANE | 0.00", "Totals: | 0.00" }));
    EXPECT_EQ(groupLines(main, "Assets"), (std::vector<std::string> { "Type | Amount", "Totals: | 0.00" }));

    // A day of this month other than today, chosen on the calendar; the dialogs are for it.
    std::time_t now = std::time(nullptr);
    std::tm today {};
    (void)::localtime_r(&now, &today);
    int day = today.tm_mday == 10 ? 11 : 10;
    ASSERT_TRUE(pickDay(screen, main, day)) << screen.describe();

    // Each menu of the bar, opened with the mouse, shows its items at once, though the pointer
    // stays on its title; Escape closes it and leaves the bar to the keys, and the next click
    // (a title, or the Modify of Fuel Sales after the last) still does what it is on.
    {
        ScreenImage band;
        ASSERT_TRUE(display.settledScreen(band));
        std::vector<int> titles = barTitleMiddles(band, main);
        ASSERT_EQ(titles.size(), 9u) << "the menu bar's titles are not where its band shows them";
        for (std::size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE("menu " + std::to_string(i + 1));
            ASSERT_TRUE(display.xdotool("mousemove " + std::to_string(titles[i]) + " "
                + std::to_string(main.originY - plat::kMenuBandHeight / 2) + " click 1"));
            ASSERT_TRUE(display.waitForMenu(program.pid())) << "the menu did not drop down";
            std::string shown = "not looked at";
            EXPECT_TRUE(waitUntil([&] { return (shown = dropDownShown(display, program.pid())).empty(); }))
                << "the drop-down shows " << shown;
            ASSERT_TRUE(display.xdotool("key Escape"));
            ASSERT_TRUE(display.waitForNoMenu(program.pid()));
        }
    }

    // Fuel Sales: dollars of regular on pump 1.
    ASSERT_TRUE(openGroup(screen, main, "Fuel Sales"));
    ShownWindow dialog;
    ASSERT_TRUE(screen.waitFor("Fuel Sales", &dialog)) << "Modify of Fuel Sales, clicked after the Escape that closed "
                                                          "a menu, opened nothing\n"
                                                       << screen.describe();
    std::string dateText;
    for (const ShownText& text : dialog.texts) {
        if (text.text.rfind("Date of Sales: ", 0) == 0)
            dateText = text.text.substr(15);
    }
    // The display form of the date (MM/DD/YYYY), and the stored form.
    ASSERT_EQ(dateText.size(), 10u) << screen.describe();
    char dayText[3];
    std::snprintf(dayText, sizeof dayText, "%02d", day);
    EXPECT_EQ(dateText.substr(3, 2), dayText) << "the dialog is not for the picked day";
    std::string date = dateText.substr(6, 4) + dateText.substr(0, 2) + dateText.substr(3, 2);
    ASSERT_TRUE(screen.staysAboveMain("Fuel Sales")) << "\"Fuel Sales\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Fuel Sales")));
    {
        std::optional<ShownText> pumpHead = dialog.find("Pump No.");
        std::optional<ShownText> dollars = dialog.find("Dollars Sold");
        ASSERT_TRUE(pumpHead && dollars) << screen.describe();
        std::optional<ShownText> pump = dialog.find("1", ShownArea { pumpHead->left, pumpHead->bottom, pumpHead->right });
        ASSERT_TRUE(pump) << screen.describe();
        ASSERT_TRUE(clickCell(screen, dialog, *pump, *dollars));
        ASSERT_TRUE(display.xdotool("type --delay 40 123.45"));
        ASSERT_TRUE(display.xdotool("key Return"));
        ASSERT_TRUE(screen.waitFor(
            "Fuel Sales", [](const ShownWindow& shown) { return shown.find("123.45").has_value(); },
            &dialog))
            << "the grid does not show the typed dollars\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(dialog, "Save"));
        ASSERT_TRUE(screen.waitForNo("Fuel Sales")) << "Save did not close the fuel sales\n"
                                                    << screen.describe();
    }
    EXPECT_TRUE(screen.waitFor(
        "Tankmere",
        [](const ShownWindow& shown) { return groupLines(shown, "Fuel Sales") == kFuelSalesShown; }, &main))
        << "the Fuel Sales group does not show the sale\n"
        << screen.describe();

    // Assets: an amount of cash.
    ASSERT_TRUE(openGroup(screen, main, "Assets"));
    ASSERT_TRUE(screen.waitFor("Daily Assets", &dialog)) << "Modify of Assets opened nothing\n"
                                                         << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Daily Assets")) << "\"Daily Assets\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Daily Assets")));
    {
        std::optional<ShownText> cash = dialog.find("CASH");
        std::optional<ShownText> amount = dialog.find("Amount");
        ASSERT_TRUE(cash && amount) << screen.describe();
        ASSERT_TRUE(clickCell(screen, dialog, *cash, *amount));
        ASSERT_TRUE(display.xdotool("type --delay 40 100"));
        ASSERT_TRUE(display.xdotool("key Return"));
        ASSERT_TRUE(screen.waitFor(
            "Daily Assets",
            [&](const ShownWindow& shown) {
                std::optional<ShownText> row = shown.find("CASH");
                return row && shown.rightOf(*row) == "100";
            },
            &dialog))
            << "the grid does not show the typed amount\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(dialog, "Save"));
        ASSERT_TRUE(screen.waitForNo("Daily Assets")) << "Save did not close the assets\n"
                                                      << screen.describe();
    }
    EXPECT_TRUE(screen.waitFor(
        "Tankmere", [](const ShownWindow& shown) { return groupLines(shown, "Assets") == kAssetsShown; }, &main))
        << "the Assets group does not show the amount\n"
        << screen.describe();

    // Store Sales: two of the item at 1.50, and an amount for the department without items.
    ASSERT_TRUE(openGroup(screen, main, "Store Sales"));
    ASSERT_TRUE(screen.waitFor("Store Sales", &dialog)) << "Modify of Store Sales opened nothing\n"
                                                        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Store Sales")) << "\"Store Sales\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Store Sales")));
    {
        std::optional<ShownText> chips = dialog.find("CHIPS");
        std::optional<ShownText> lottery = dialog.find("LOTTERY");
        std::optional<ShownText> quantity = dialog.find("Quantity");
        std::optional<ShownText> amount = dialog.find("Amount");
        ASSERT_TRUE(chips && lottery && quantity && amount) << screen.describe();
        ASSERT_TRUE(clickCell(screen, dialog, *chips, *quantity));
        ASSERT_TRUE(display.xdotool("type --delay 40 2"));
        ASSERT_TRUE(display.xdotool("key Tab"));
        ASSERT_TRUE(display.xdotool("type --delay 40 1.50"));
        ASSERT_TRUE(display.xdotool("key Tab"));
        ASSERT_TRUE(screen.waitFor(
            "Store Sales",
            [&](const ShownWindow& shown) {
                std::optional<ShownText> row = shown.find("CHIPS");
                return row && shown.lines(ShownArea { 0, row->top, 1 << 20, row->bottom }).front() == "CHIPS | 2 | 1.50 | 3.00";
            },
            &dialog))
            << "the item line does not show its amount\n"
            << screen.describe();
        ASSERT_TRUE(clickCell(screen, dialog, *lottery, *amount));
        ASSERT_TRUE(display.xdotool("type --delay 40 5"));
        ASSERT_TRUE(display.xdotool("key Tab"));
        ASSERT_TRUE(screen.waitFor(
            "Store Sales",
            [&](const ShownWindow& shown) {
                std::optional<ShownText> row = shown.find("LOTTERY");
                return row && shown.rightOf(*row) == "5";
            },
            &dialog))
            << "the department line does not show its amount\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(dialog, "Save"));
        ASSERT_TRUE(screen.waitForNo("Store Sales")) << "Save did not close the store sales\n"
                                                     << screen.describe();
    }
    EXPECT_TRUE(screen.waitFor(
        "Tankmere",
        [](const ShownWindow& shown) { return groupLines(shown, "Store Sales") == kStoreSalesShown; }, &main))
        << "the Store Sales group does not show the sales\n"
        << screen.describe();

    // Paidouts: the vendor chosen from the list, a description and an amount, added, then Done.
    ASSERT_TRUE(openGroup(screen, main, "Paidouts"));
    ASSERT_TRUE(screen.waitFor("Paidouts", &dialog)) << "Modify of Paidouts opened nothing\n"
                                                     << screen.describe();
    ASSERT_TRUE(screen.click(dialog, "..."));
    ASSERT_TRUE(chooseFromList(screen, "Please select a Vendor", "ACME OIL")) << "the vendor was not chosen\n"
                                                                              << screen.describe();
    ASSERT_TRUE(screen.waitFor(
        "Paidouts",
        [](const ShownWindow& shown) {
            std::optional<ShownText> vendor = shown.find("Vendor:");
            return vendor && shown.rightOf(*vendor) == "ACME OIL";
        },
        &dialog))
        << "the chosen vendor is not in the vendor field\n"
        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Paidouts")) << "\"Paidouts\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Paidouts")));
    {
        // The fields lie right of their captions.
        std::optional<ShownText> description = dialog.find("Description:");
        std::optional<ShownText> amount = dialog.find("Amount:");
        ASSERT_TRUE(description && amount) << screen.describe();
        ASSERT_TRUE(screen.clickAt(dialog, description->right + 40, description->middleY()));
        ASSERT_TRUE(display.xdotool("type --delay 40 'ICE DELIVERY'"));
        ASSERT_TRUE(screen.clickAt(dialog, amount->right + 40, amount->middleY()));
        ASSERT_TRUE(display.xdotool("type --delay 40 20"));
        ASSERT_TRUE(screen.waitFor(
            "Paidouts",
            [](const ShownWindow& shown) {
                std::optional<ShownText> caption = shown.find("Amount:");
                return caption && shown.rightOf(*caption) == "20";
            },
            &dialog))
            << "the amount field does not show the typed amount\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(dialog, "^ Add Payment"));
        ASSERT_TRUE(screen.waitFor(
            "Paidouts",
            [](const ShownWindow& shown) {
                std::optional<ShownText> head = shown.find("Vendor");
                std::optional<ShownText> row = shown.find("ICE DELIVERY");
                return head && row
                    && gridLines(shown, *head, ShownArea { 0, row->top, 1 << 20, row->bottom })
                    == std::vector<std::string> { "ACME OIL | ICE DELIVERY | 20" };
            },
            &dialog))
            << "the payment is not in the list\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(dialog, "Done"));
        ASSERT_TRUE(screen.waitForNo("Paidouts")) << "Done did not close the paid-outs\n"
                                                  << screen.describe();
    }
    EXPECT_TRUE(screen.waitFor(
        "Tankmere", [](const ShownWindow& shown) { return groupLines(shown, "Paidouts") == kPaidoutsShown; }, &main))
        << "the Paidouts group does not show the payment\n"
        << screen.describe();

    // The Main card with the day's figures.
    ScreenImage image;
    ASSERT_TRUE(display.settledScreen(image));
    std::string screenshot = std::string(VOKGAS_BUILD_DIR) + "/vokgas-main-card" + shotSuffix;
    EXPECT_TRUE(savePng(image, screenshot));
    std::printf("screenshot: %s\n", screenshot.c_str());

    // Short/Over: what should be there (123.45 + 3.00 + 5.00 - 20.00), what is (100.00), and
    // the difference.
    ASSERT_TRUE(screen.click(main, "Short/Over Report"));
    ShownWindow report;
    ASSERT_TRUE(screen.waitFor(
        "Short Over Report",
        [](const ShownWindow& shown) {
            std::optional<ShownText> label = shown.find("Short/Over:");
            return label && !shown.rightOf(*label).empty();
        },
        &report))
        << "the short/over report did not open\n"
        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Short Over Report")) << "the report went behind the main window";
    {
        std::optional<ShownText> should = report.find("Should Have:");
        std::optional<ShownText> have = report.find("Have:");
        std::optional<ShownText> shortOver = report.find("Short/Over:");
        ASSERT_TRUE(should && have && shortOver) << screen.describe();
        EXPECT_EQ(report.rightOf(*should), "111.45");
        EXPECT_EQ(report.rightOf(*have), "100.00");
        EXPECT_EQ(report.rightOf(*shortOver), "-11.45");
        std::optional<ShownText> title = report.find("SHORT OVER REPORT");
        ASSERT_TRUE(title) << screen.describe();
        EXPECT_EQ(report.rightOf(*title), dateText) << "the report is not for the picked day";

        // The two lists side by side, under their titles; each begins where its page bar does.
        std::optional<ShownText> shouldTitle = report.find("WHAT YOU SHOULD HAVE");
        std::optional<ShownText> shouldBar = report.find("Home");
        ASSERT_TRUE(shouldTitle && shouldBar) << screen.describe();
        std::optional<ShownText> haveBar = report.find("Home", ShownArea { shouldBar->right, shouldBar->top });
        ASSERT_TRUE(haveBar) << screen.describe();
        ShownArea shouldList { shouldBar->left, shouldTitle->bottom, haveBar->left, shouldBar->top };
        ShownArea haveList { haveBar->left, shouldTitle->bottom, 1 << 20, haveBar->top };
        std::optional<ShownText> shouldHead = report.find("Item", shouldList);
        std::optional<ShownText> haveHead = report.find("Item", haveList);
        ASSERT_TRUE(shouldHead && haveHead) << screen.describe();
        EXPECT_EQ(gridLines(report, *shouldHead, shouldList),
            (std::vector<std::string> { "Item | Amount", "Fuel Sales | 123.45", "Store Sales By Item | 3.00",
                "Store Sales By Department | 0.00", "LOTTERY | 5.00", "MONEY OUT | -20.00", "PRICE ADJUSTMENTS | -0.00" }));
        EXPECT_EQ(gridLines(report, *haveHead, haveList), (std::vector<std::string> { "Item | Amount", "CASH | 100", "CHECKS" }));
    }
    ASSERT_TRUE(display.settledScreen(image));
    std::string reportShot = std::string(VOKGAS_BUILD_DIR) + "/vokgas-short-over" + shotSuffix;
    EXPECT_TRUE(savePng(image, reportShot));
    std::printf("screenshot: %s\n", reportShot.c_str());
    ASSERT_TRUE(screen.click(report, "Done"));
    ASSERT_TRUE(screen.waitForNo("Short Over Report"));
    ASSERT_TRUE(display.waitForFocus(frame));

    // Tools, Calendar: the seventh menu's second entry, reached by the keyboard. Keys for a
    // drop-down wait until it shows, since it takes the keyboard focus.
    ASSERT_TRUE(display.xdotool("key F10 Right Right Right Right Right Right Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Tools menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Down Return"));
    ASSERT_TRUE(display.waitForWindow("Calendar")) << "the calendar did not open from the Tools menu";
    ASSERT_TRUE(screen.staysAboveMain("Calendar")) << "the calendar went behind the main window";
    ASSERT_TRUE(display.xdotool("key Escape"));
    ASSERT_TRUE(display.waitForNoWindow("Calendar"));

    // Tools, Loan Payment Calculator, the first entry: 10,000 over 12 payments at 12 %.
    ASSERT_TRUE(display.xdotool("key F10 Right Right Right Right Right Right Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Tools menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Return"));
    ShownWindow loan;
    ASSERT_TRUE(screen.waitFor(
        "Payment Calculator", [](const ShownWindow& shown) { return shown.find("Calculate").has_value(); }, &loan))
        << "the loan calculator did not open from the Tools menu\n"
        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Payment Calculator")) << "\"Payment Calculator\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Payment Calculator")));
    {
        // The fields lie right of their captions.
        const std::pair<const char*, const char*> entries[] = { { "Loan Amount:", "10000" },
            { "Number Of Payments:", "12" }, { "Interest Rate:", "12" } };
        for (const auto& [caption, typed] : entries) {
            std::optional<ShownText> label = loan.find(caption);
            ASSERT_TRUE(label) << screen.describe();
            ASSERT_TRUE(screen.clickAt(loan, label->right + 40, label->middleY()));
            ASSERT_TRUE(display.xdotool(std::string("type --delay 40 ") + typed));
        }
        ASSERT_TRUE(screen.click(loan, "Calculate"));
        EXPECT_TRUE(screen.waitFor(
            "Payment Calculator",
            [](const ShownWindow& shown) {
                std::optional<ShownText> caption = shown.find("Payment Amount:");
                return caption && shown.rightOf(*caption) == "888.49";
            },
            &loan))
            << "the calculator does not show the payment\n"
            << screen.describe();
        ASSERT_TRUE(screen.click(loan, "Done"));
        ASSERT_TRUE(screen.waitForNo("Payment Calculator"));
    }
    ASSERT_TRUE(display.waitForFocus(frame));

    // Banking, Account Activities: the third menu's second entry. The register opens without an
    // account; the account chosen from the list brings its transactions and totals.
    ASSERT_TRUE(display.xdotool("key F10 Right Right Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Banking menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Down Return"));
    ShownWindow bank;
    ASSERT_TRUE(screen.waitFor(
        "Bank Account Transactions",
        [](const ShownWindow& shown) {
            return shown.find("Select Account") && shown.find("Select Dates") && shown.find("Retrieve")
                && shown.find("Add Deposit") && shown.find("Print All") && shown.find("Done");
        },
        &bank))
        << "the register did not open from the Banking menu\n"
        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Bank Account Transactions")) << "\"Bank Account Transactions\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Bank Account Transactions")));
    ASSERT_TRUE(screen.click(bank, "Select Account"));
    ASSERT_TRUE(chooseFromList(screen, "Please select an account", "FIRST STATE BANK"))
        << "the account was not chosen\n"
        << screen.describe();
    {
        auto valueOf = [](const ShownWindow& shown, const std::string& label) {
            std::optional<ShownText> found = shown.find(label);
            return found ? shown.rightOf(*found) : std::string();
        };
        // The lines between the column heads and the totals.
        auto registerRows = [](const ShownWindow& shown) {
            std::optional<ShownText> head = shown.find("Date");
            std::optional<ShownText> totals = shown.find("Total Deposits");
            return head && totals ? shown.lines(ShownArea { 0, head->bottom, 1 << 20, totals->top })
                                  : std::vector<std::string> { "no register" };
        };
        const std::vector<std::string> rows { "03/01/2025 | 501 | DEPOSIT | OPENING DEPOSIT | 250.00",
            "03/05/2025 | 1001 | DEBIT | FUEL DELIVERY | 40.00" };
        EXPECT_TRUE(screen.waitFor(
            "Bank Account Transactions",
            [&](const ShownWindow& shown) {
                return valueOf(shown, "Select Account") == "4711" && shown.find("FIRST STATE BANK")
                    && shown.find("Transactions made between 01/01/1900 and 12/31/2100") && registerRows(shown) == rows
                    && valueOf(shown, "Total Deposits") == "250.00" && valueOf(shown, "Total Debits") == "40.00"
                    && valueOf(shown, "Actual Balance") == "210.00" && valueOf(shown, "Posted Balance") == "250.00";
            },
            &bank))
            << "the register does not show the chosen account\n"
            << screen.describe();
    }
    ASSERT_TRUE(display.settledScreen(image));
    std::string registerShot = std::string(VOKGAS_BUILD_DIR) + "/vokgas-account-activities" + shotSuffix;
    EXPECT_TRUE(savePng(image, registerShot));
    std::printf("screenshot: %s\n", registerShot.c_str());
    ASSERT_TRUE(screen.click(bank, "Done"));
    ASSERT_TRUE(screen.waitForNo("Bank Account Transactions")) << "Done did not close the register\n"
                                                               << screen.describe();
    ASSERT_TRUE(display.waitForFocus(frame));

    // Maintenance, Rebuild Data: the fourth menu's first entry; the box tells it is done.
    ASSERT_TRUE(display.xdotool("key F10 Right Right Right Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Maintenance menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(screen.waitFor(
        "Finished", [](const ShownWindow& shown) { return shown.find("Data Rebuilding Completed!").has_value(); }))
        << "no completion box after Rebuild Data\n"
        << screen.describe();
    ASSERT_TRUE(screen.staysAboveMain("Finished")) << "\"Finished\" went behind the main window";
    ASSERT_TRUE(display.waitForFocus(display.window("Finished")));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(screen.waitForNo("Finished")) << "the completion box did not close\n"
                                              << screen.describe();
    ASSERT_TRUE(display.waitForFocus(frame));

    // The setups, chosen with the mouse from the Setup menu, answer Enter and Escape. A pump
    // is added: typed into the pump editor that Add opens and taken by Enter, written by Enter in
    // the pumps list. Escape closes the lists of taxes, pumps, tanks and asset types, Enter
    // confirms the fuel grades. A new vendor takes the name typed at once and is saved by Enter.
    auto chooseFromSetupMenu = [&](int index, int separatorsAbove) {
        return display.xdotool("mousemove " + std::to_string(main.originX + 20) + " "
                   + std::to_string(main.originY - plat::kMenuBandHeight / 2) + " click 1")
            && display.waitForMenu(program.pid()) && clickMenuItem(display, program.pid(), index, separatorsAbove);
    };
    ASSERT_TRUE(chooseFromSetupMenu(2, 0));
    ShownWindow pumps;
    ASSERT_TRUE(screen.waitFor("Fuel Pumps Setup", &pumps)) << "Fuel Pumps Setup did not open\n"
                                                            << screen.describe();
    ASSERT_TRUE(display.waitForFocus(display.window("Fuel Pumps Setup")));
    ASSERT_TRUE(screen.click(pumps, "Add"));
    ASSERT_TRUE(display.waitForWindow("Fuel Pump"));
    ASSERT_TRUE(display.waitForFocus(display.window("Fuel Pump")));
    ASSERT_TRUE(display.xdotool("type --delay 40 3"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow("Fuel Pump")) << "Enter did not take the pump\n"
                                                      << screen.describe();
    ASSERT_TRUE(screen.waitFor(
        "Fuel Pumps Setup", [](const ShownWindow& shown) { return shown.find("3").has_value(); }, &pumps))
        << "the list does not show the new pump\n"
        << screen.describe();
    ASSERT_TRUE(display.waitForFocus(display.window("Fuel Pumps Setup")));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow("Fuel Pumps Setup")) << "Enter did not close the pumps list";
    ASSERT_TRUE(display.waitForFocus(frame));
    const std::pair<int, int> lists[] = { { 0, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } };
    for (const auto& [index, separators] : lists) {
        SCOPED_TRACE("Setup menu entry " + std::to_string(index + 1));
        ASSERT_TRUE(chooseFromSetupMenu(index, separators));
        std::string title;
        ASSERT_TRUE(waitUntil([&] { return !(title = otherWindow(screen)).empty(); })) << "no list opened";
        ASSERT_TRUE(display.waitForFocus(display.window(title)));
        ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(screen.waitForNo(title)) << "Escape did not close " << title;
        ASSERT_TRUE(display.waitForFocus(frame));
    }
    ASSERT_TRUE(chooseFromSetupMenu(1, 0));
    ASSERT_TRUE(display.waitForWindow("Fuel Grade Setup"));
    ASSERT_TRUE(display.waitForFocus(display.window("Fuel Grade Setup")));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow("Fuel Grade Setup")) << "Enter did not confirm the fuel grades";
    ASSERT_TRUE(display.waitForFocus(frame));
    // Vendors Setup: after the six station entries, Tax and System .. States, Employees and the
    // schedule, Customers and the consent terms, each group under a separator.
    ASSERT_TRUE(chooseFromSetupMenu(17, 4));
    ShownWindow vendors;
    ASSERT_TRUE(screen.waitFor("Vendor Setup", &vendors)) << "Vendors Setup did not open\n"
                                                          << screen.describe();
    ASSERT_TRUE(display.waitForFocus(display.window("Vendor Setup")));
    ASSERT_TRUE(screen.click(vendors, "New"));
    ASSERT_TRUE(screen.waitFor(
        "Vendor Setup",
        [](const ShownWindow& shown) { return shown.find("Vendor Information").has_value(); }, &vendors))
        << screen.describe();
    ASSERT_TRUE(display.xdotool("type --delay 40 'ZEPHYR FUELS'"));
    ASSERT_TRUE(screen.waitFor(
        "Vendor Setup",
        [](const ShownWindow& shown) {
            std::optional<ShownText> name = shown.find("Name:");
            return name && shown.rightOf(*name) == "ZEPHYR FUELS";
        },
        &vendors))
        << "the name typed at once is not in the form\n"
        << screen.describe();
    // The State box stands at the form's right edge: its list opens whole inside the window, and
    // its paging bar shows the down arrow beside PgDn; Escape closes the list only.
    {
        std::optional<ShownText> stateLabel = vendors.find("State:");
        ASSERT_TRUE(stateLabel) << screen.describe();
        ShownArea below { 0, stateLabel->bottom };
        ASSERT_TRUE(screen.clickAt(vendors, stateLabel->right + 30, stateLabel->middleY()));
        ASSERT_TRUE(screen.waitFor(
            "Vendor Setup",
            [&](const ShownWindow& shown) { return shown.find("AK", below) && shown.find("PgDn", below); }, &vendors))
            << "the State list shows no whole paging bar\n"
            << screen.describe();
        std::optional<Display::Place> place = display.place(display.window("Vendor Setup"));
        ASSERT_TRUE(place);
        // Home, PgUp, the up arrow, "page OF pages", the down arrow, PgDn and End, each whole.
        std::optional<ShownText> pageUp = vendors.find("PgUp", below);
        std::optional<ShownText> of = vendors.find("OF", below);
        std::optional<ShownText> pageDown = vendors.find("PgDn", below);
        std::optional<ShownText> end = vendors.find("End", below);
        ASSERT_TRUE(pageUp && pageDown && end) << screen.describe();
        ASSERT_TRUE(of && of->sameLine(*pageDown)) << "the bar shows no page label\n" << screen.describe();
        EXPECT_GE(pageDown->right - pageDown->left, pageUp->right - pageUp->left - 4) << "PgDn is cut off";
        EXPECT_LE(end->right, place->width) << "the list runs past the window's right edge";
        ScreenImage image;
        ASSERT_TRUE(display.settledScreen(image));
        bool arrow = false;
        for (int x = std::max(pageDown->left - 24, of->right + 1); x <= pageDown->left - 12; ++x)
            for (int y = pageDown->middleY() - 3; y <= pageDown->middleY() + 3; ++y)
                arrow = arrow || isTextPixel(image.at(vendors.originX + x, vendors.originY + y));
        EXPECT_TRUE(arrow) << "no down arrow left of PgDn";
        ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(screen.waitFor(
            "Vendor Setup",
            [&](const ShownWindow& shown) { return !shown.find("PgDn", below) && shown.find("Name:"); }, &vendors))
            << "Escape did not close the State list\n"
            << screen.describe();
    }
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(screen.waitFor(
        "Vendor Setup", [](const ShownWindow& shown) { return shown.find("ZEPHYR FUELS") && shown.find("New"); },
        &vendors))
        << "Enter did not save the vendor into the list\n"
        << screen.describe();
    ASSERT_TRUE(display.xdotool("key Escape"));
    ASSERT_TRUE(display.waitForNoWindow("Vendor Setup")) << "Escape did not close the vendors";
    ASSERT_TRUE(display.waitForFocus(frame));

    // Setup, Logout: the entry before the last.
    ASSERT_TRUE(display.xdotool("key F10 Down"));
    ASSERT_TRUE(display.waitForMenu(program.pid())) << "the Setup menu did not drop down";
    ASSERT_TRUE(display.xdotool("key Up Up Return"));
    ASSERT_TRUE(display.waitForLog("Logout: ADMIN")) << "Logout did not log out\n"
                                                     << screen.describe();
    ASSERT_TRUE(display.waitForNoMenu(program.pid()));
    ASSERT_TRUE(display.waitForFocus(frame));

    // The fallback no longer logs in; the new password does.
    ASSERT_TRUE(display.xdotool("type --delay 40 QUILT"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForWindow("")) << "no box for the refused login";
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForNoWindow(""));
    ASSERT_TRUE(display.waitForLog("Login refused: ADMIN"));
    ASSERT_TRUE(display.waitForFocus(frame));
    ASSERT_TRUE(display.xdotool("type --delay 40 Pump7Night"));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(display.waitForLog("Login: ADMIN", 2)) << "the new password did not log in";

    // The same figures, also once read again from the database: another day shows none, the
    // picked day its own.
    auto allGroups = [](const ShownWindow& shown) {
        return std::vector<std::vector<std::string>> { groupLines(shown, "Fuel Sales"), groupLines(shown, "Assets"),
            groupLines(shown, "Store Sales"), groupLines(shown, "Paidouts") };
    };
    const std::vector<std::vector<std::string>> dayShown { kFuelSalesShown, kAssetsShown, kStoreSalesShown,
        kPaidoutsShown };
    EXPECT_TRUE(screen.waitFor(
        "Tankmere", [&](const ShownWindow& shown) { return shown.find("Short/Over Report") && allGroups(shown) == dayShown; },
        &main))
        << "after the new login the day panel does not show the day\n"
        << screen.describe();
    ASSERT_TRUE(pickDay(screen, main, day + 2));
    EXPECT_TRUE(screen.waitFor(
        "Tankmere",
        [](const ShownWindow& shown) {
            return groupLines(shown, "Fuel Sales")
                == std::vector<std::string> { "Type | Amount", "FUEL | 0.00", "PROPANE | 0.00", "Totals: | 0.00" }
            && groupLines(shown, "Paidouts") == std::vector<std::string> { "Paid-To | Amount", "Totals: | 0.00" };
        },
        &main))
        << "another day still shows the figures\n"
        << screen.describe();
    ASSERT_TRUE(pickDay(screen, main, day));
    EXPECT_TRUE(screen.waitFor(
        "Tankmere", [&](const ShownWindow& shown) { return allGroups(shown) == dayShown; }, &main))
        << "the picked day does not show its figures again\n"
        << screen.describe();

    if (windowManager) {
        // Un-maximised by a double click on its title bar, the main window keeps its frame on
        // the work area; so it does when a panel has taken the bottom of the screen meanwhile.
        // The program follows the place the window manager gives it.
        auto toggleMaximised = [&] {
            std::optional<Display::Place> place = display.place(frame);
            XvfbServer::Edges edges = display.frame(frame);
            return place
                && display.xdotool("mousemove " + std::to_string(place->x + place->width / 2) + " "
                    + std::to_string(place->y - std::max(edges.top, 2) / 2) + " click --repeat 2 --delay 120 1");
        };
        auto samePlace = [](const std::optional<Display::Place>& a, const std::optional<Display::Place>& b) {
            return a && b && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
        };
        auto restoredOnWorkArea = [&](const char* when) {
            SCOPED_TRACE(when);
            std::string why;
            ASSERT_TRUE(waitUntil([&] { return frameOnWorkArea(display, frame, why); }))
                << "the maximised window sticks out of the work area: " << why;
            std::optional<Display::Place> maximised = display.place(frame);
            ASSERT_TRUE(toggleMaximised());
            ASSERT_TRUE(waitUntil([&] { return !samePlace(display.place(frame), maximised); }))
                << "the window was not restored";
            EXPECT_TRUE(waitUntil([&] { return frameOnWorkArea(display, frame, why); }))
                << "the restored window sticks out of the work area: " << why;
            EXPECT_TRUE(screen.waitFor(
                "Tankmere", [](const ShownWindow& shown) { return shown.find("Short/Over Report").has_value(); }))
                << "the program does not show the restored window where it is\n"
                << screen.describe();
            ASSERT_TRUE(toggleMaximised());
            ASSERT_TRUE(waitUntil([&] { return samePlace(display.place(frame), maximised); }))
                << "the window was not maximised again";
        };
        restoredOnWorkArea("on the whole screen");
        constexpr int kPanelHeight = 300;
        ASSERT_TRUE(display.reserveBottomStrip(kPanelHeight));
        ASSERT_TRUE(waitUntil([&] { return display.workArea().height == 1024 - kPanelHeight; }))
            << "the window manager did not take the panel's strip";
        restoredOnWorkArea("above a panel");
        ASSERT_TRUE(display.waitForFocus(frame));
    }

    // Setup, Exit: the last entry.
    exitProgram(session);
    if (HasFatalFailure())
        return;

    vokDb database;
    ASSERT_EQ(database.OpenDatabase(u"C:\\vokGas\\vokGas.vdb", 0, vokString()), 1);
    // The text fields take letters in upper case, so the same keys always give the same password.
    EXPECT_EQ(checkAdminPassword(database, u"PUMP7NIGHT"), PasswordCheck::Match);
    EXPECT_EQ(checkAdminPassword(database, u"QUILT"), PasswordCheck::Mismatch);
    // The day's rows as entered.
    EXPECT_EQ(storedRows(database, u"fuel_sales", date, { u"pumpnumber", u"regulardollarssold", u"plusdollarssold" }),
        (std::vector<std::string> { "1 | 123.45 | ", "2 |  | " }));
    EXPECT_EQ(storedRows(database, u"assets", date, { u"identityassetno", u"amount" }),
        (std::vector<std::string> { "1 | 100", "2 | " }));
    EXPECT_EQ(storedRows(database, u"store_item_sales", date, { u"identityitemno", u"quantity", u"unitprice", u"amount" }),
        (std::vector<std::string> { "10 | 2 | 1.50 | 3.00" }));
    EXPECT_EQ(storedRows(database, u"store_department_sales", date, { u"identitydeptno", u"salesamount" }),
        (std::vector<std::string> { "2 | 5.00" }));
    EXPECT_EQ(storedRows(database, u"paidouts", date, { u"identityvendorno", u"description", u"amount" }),
        (std::vector<std::string> { "30 | ICE DELIVERY | 20" }));
    // The invoice's totals as Rebuild Data worked them out from its line and payment.
    EXPECT_EQ(rowsWhere(database, u"invoice_header", u"identityinvoiceno", "1", { u"invoiceTotal", u"paymentTotal" }),
        (std::vector<std::string> { "3.00 | 1.25" }));
    // The pump and the vendor that Enter saved.
    EXPECT_EQ(rowsWhere(database, u"fuelpumps", u"pumpnumber", "3", { u"pumpnumber" }),
        (std::vector<std::string> { "3" }));
    EXPECT_EQ(rowsWhere(database, u"suppliers", u"suppliername", "ZEPHYR FUELS", { u"suppliername" }),
        (std::vector<std::string> { "ZEPHYR FUELS" }));
    (void)database.CloseDatabase();
}

namespace {

// The first window the program shows with that text, with its title.
std::optional<ShownWindow> windowShowing(const Screen& screen, const std::string& text)
{
    for (ShownWindow& shown : readShownWindows(screen.folder())) {
        if (shown.find(text))
            return std::move(shown);
    }
    return std::nullopt;
}

// The text right of the caption in the window, as it shows now; "" when it shows no such window.
std::string fieldText(const Screen& screen, const std::string& title, const std::string& caption)
{
    std::optional<ShownWindow> shown = screen.window(title);
    std::optional<ShownText> label = shown ? shown->find(caption) : std::nullopt;
    return label ? shown->rightOf(*label) : std::string();
}

// The text once the last character typed into it shows: a text that came out wrong is read as
// soon as the program has taken every key, and the wait's limit only guards a key that never
// arrives.
std::string textOnceTyped(const std::function<std::string()>& read, char last)
{
    std::string text;
    (void)waitUntil([&] {
        text = read();
        return text.find(last) != std::string::npos;
    });
    return text;
}

const char kSaveQuestion[] = "Do you wish to save the changes?";

// Opens the day panel group's dialog with its Modify cell and waits until it shows and has the
// focus; what it shows goes to shown.
void openGroupDialog(const Session& session, const std::string& title, ShownWindow& shown)
{
    ASSERT_TRUE(openGroup(session.screen, session.main, title));
    ASSERT_TRUE(session.screen.waitFor(title, &shown)) << session.screen.describe();
    ASSERT_TRUE(session.display.waitForFocus(session.display.window(title)));
}

}

// What a user does who closes a dialog with Cancel or Escape and goes on at once: the first
// click on a title of the menu bar drops its menu down (its pixels show it). Escape in a
// document screen that holds a typed entry keeps the window and the entry; its close box asks
// before it drops it, and so does the close box of a setup form with a record being edited.
TEST_P(vokgasDisplayTest, EscapeAndTheCloseBoxKeepTypedWorkAndTheMenuBarAnswersTheFirstClickAfterADialog)
{
    Session& session = m_session;
    Display& display = session.display;
    Screen& screen = session.screen;
    const pid_t program = session.program.pid();
    ShownWindow& main = session.main;

    ScreenImage band;
    ASSERT_TRUE(display.settledScreen(band));
    std::vector<int> titles = barTitleMiddles(band, main);
    ASSERT_EQ(titles.size(), 9u) << "the menu bar's titles are not where its band shows them";
    auto clickSetupTitle = [&] {
        return display.xdotool("mousemove " + std::to_string(titles[0]) + " "
            + std::to_string(main.originY - plat::kMenuBandHeight / 2) + " click 1");
    };

    // Fuel Sales, opened with Modify, closed with Cancel and then with Escape; then one click on
    // Setup.
    for (const char* closing : { "Cancel", "Escape" }) {
        SCOPED_TRACE(std::string("Fuel Sales closed with ") + closing);
        ShownWindow dialog;
        openGroupDialog(session, "Fuel Sales", dialog);
        if (HasFatalFailure())
            return;
        if (std::string(closing) == "Cancel")
            ASSERT_TRUE(screen.click(dialog, "Cancel"));
        else
            ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(screen.waitForNo("Fuel Sales")) << screen.describe();
        ASSERT_TRUE(display.waitForFocus(session.frame));
        ASSERT_TRUE(clickSetupTitle());
        ASSERT_TRUE(display.waitForMenu(program)) << "the first click on Setup opened no menu";
        std::string shown = "not looked at";
        EXPECT_TRUE(waitUntil([&] { return (shown = dropDownShown(display, program)).empty(); }))
            << "the drop-down shows " << shown;
        ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(display.waitForNoMenu(program));
    }

    // Paidouts: an amount typed and not added. Escape keeps the window and the amount (what is
    // typed after it joins it); the close box asks, and No drops the amount with the window.
    ShownWindow paidouts;
    openGroupDialog(session, "Paidouts", paidouts);
    if (HasFatalFailure())
        return;
    {
        std::optional<ShownText> amount = paidouts.find("Amount:");
        ASSERT_TRUE(amount) << screen.describe();
        ASSERT_TRUE(screen.clickAt(paidouts, amount->right + 40, amount->middleY()));
        ASSERT_TRUE(display.xdotool("type --delay 40 20"));
        ASSERT_TRUE(waitUntil([&] { return fieldText(screen, "Paidouts", "Amount:") == "20"; })) << screen.describe();
        ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(display.xdotool("type --delay 40 5"));
        EXPECT_TRUE(waitUntil([&] { return fieldText(screen, "Paidouts", "Amount:") == "205"; }))
            << "Escape did not keep the paid-out and its amount\n"
            << screen.describe();
        ASSERT_TRUE(session.server.clickCloseBox(std::stoul(display.window("Paidouts"))));
        std::optional<ShownWindow> question;
        ASSERT_TRUE(waitUntil([&] { return (question = windowShowing(screen, kSaveQuestion)).has_value(); }))
            << "the close box asked nothing\n"
            << screen.describe();
        EXPECT_TRUE(screen.window("Paidouts")) << "the paid-outs closed before the question was answered";
        // Escape answers No, Enter Yes.
        ASSERT_TRUE(display.waitForFocus(display.window(question->title)));
        ASSERT_TRUE(display.xdotool("key Escape"));
        ASSERT_TRUE(screen.waitForNo("Paidouts")) << "No did not close the paid-outs\n"
                                                  << screen.describe();
    }
    ASSERT_TRUE(display.waitForFocus(session.frame));

    // Vendors Setup, from the Setup menu: a new vendor's name typed, then the close box. Yes
    // saves the vendor and closes the setup.
    ASSERT_TRUE(clickSetupTitle());
    ASSERT_TRUE(display.waitForMenu(program));
    ASSERT_TRUE(clickMenuItem(display, program, 17, 4));
    ShownWindow vendors;
    ASSERT_TRUE(screen.waitFor("Vendor Setup", &vendors)) << "Vendors Setup did not open\n"
                                                          << screen.describe();
    ASSERT_TRUE(display.waitForFocus(display.window("Vendor Setup")));
    ASSERT_TRUE(screen.click(vendors, "New"));
    ASSERT_TRUE(screen.waitFor(
        "Vendor Setup", [](const ShownWindow& shown) { return shown.find("Vendor Information").has_value(); }))
        << screen.describe();
    ASSERT_TRUE(display.xdotool("type --delay 40 'NORTHWIND OIL'"));
    ASSERT_TRUE(waitUntil([&] { return fieldText(screen, "Vendor Setup", "Name:") == "NORTHWIND OIL"; }))
        << screen.describe();
    ASSERT_TRUE(session.server.clickCloseBox(std::stoul(display.window("Vendor Setup"))));
    std::optional<ShownWindow> question;
    ASSERT_TRUE(waitUntil([&] { return (question = windowShowing(screen, kSaveQuestion)).has_value(); }))
        << "the close box of the edited vendor asked nothing\n"
        << screen.describe();
    ASSERT_TRUE(display.waitForFocus(display.window(question->title)));
    ASSERT_TRUE(display.xdotool("key Return"));
    ASSERT_TRUE(screen.waitForNo("Vendor Setup")) << "Yes did not save and close the vendors\n"
                                                  << screen.describe();
    ASSERT_TRUE(display.waitForFocus(session.frame));

    exitProgram(session);
    if (HasFatalFailure())
        return;
    vokDb database;
    ASSERT_EQ(database.OpenDatabase(u"C:\\vokGas\\vokGas.vdb", 0, vokString()), 1);
    EXPECT_EQ(rowsWhere(database, u"suppliers", u"suppliername", "NORTHWIND OIL", { u"suppliername" }),
        (std::vector<std::string> { "NORTHWIND OIL" }));
    EXPECT_EQ(rowsWhere(database, u"paidouts", u"amount", "205", { u"amount" }), (std::vector<std::string> {}));
    (void)database.CloseDatabase();
}

// Editing in a field and a grid cell as a user does: a paste goes in at the caret, and typing
// over a selection (Ctrl+A, or the text a cell opens with) replaces it.
TEST_P(vokgasDisplayTest, PasteGoesInAtTheCaretAndTypingReplacesASelection)
{
    Session& session = m_session;
    Display& display = session.display;
    Screen& screen = session.screen;

    // The paid-outs' description field: "CD" copied, the field emptied, then AB, the paste, EF.
    ShownWindow paidouts;
    openGroupDialog(session, "Paidouts", paidouts);
    if (HasFatalFailure())
        return;
    {
        std::optional<ShownText> description = paidouts.find("Description:");
        std::optional<ShownText> amount = paidouts.find("Amount:");
        ASSERT_TRUE(description && amount) << screen.describe();
        ASSERT_TRUE(screen.clickAt(paidouts, description->right + 40, description->middleY()));
        ASSERT_TRUE(display.xdotool("type --delay 40 CD"));
        ASSERT_TRUE(display.xdotool("key ctrl+a ctrl+c End BackSpace BackSpace"));
        ASSERT_TRUE(waitUntil([&] { return fieldText(screen, "Paidouts", "Description:").empty(); }))
            << screen.describe();
        ASSERT_TRUE(display.xdotool("type --delay 40 AB"));
        ASSERT_TRUE(display.xdotool("key ctrl+v"));
        ASSERT_TRUE(display.xdotool("type --delay 40 EF"));
        EXPECT_EQ(textOnceTyped([&] { return fieldText(screen, "Paidouts", "Description:"); }, 'F'), "ABCDEF")
            << "the paste did not go in at the caret";

        // The amount field: 6-5, all of it selected, then 60 typed over it.
        ASSERT_TRUE(screen.clickAt(paidouts, amount->right + 40, amount->middleY()));
        ASSERT_TRUE(display.xdotool("type --delay 40 6-5"));
        ASSERT_TRUE(waitUntil([&] { return fieldText(screen, "Paidouts", "Amount:") == "6-5"; })) << screen.describe();
        ASSERT_TRUE(display.xdotool("key ctrl+a"));
        ASSERT_TRUE(display.xdotool("type --delay 40 60"));
        EXPECT_EQ(textOnceTyped([&] { return fieldText(screen, "Paidouts", "Amount:"); }, '0'), "60")
            << "typing did not replace the selection";
        // Done closes without adding anything.
        ASSERT_TRUE(screen.click(paidouts, "Done"));
        ASSERT_TRUE(screen.waitForNo("Paidouts")) << screen.describe();
    }

    // A fuel sales cell: 12 entered; the cell's text selected with Ctrl+A, and 34 typed replaces
    // it (a click into the cell being edited puts the caret there, as in a field).
    ShownWindow fuel;
    openGroupDialog(session, "Fuel Sales", fuel);
    if (HasFatalFailure())
        return;
    {
        std::optional<ShownText> pumpHead = fuel.find("Pump No.");
        std::optional<ShownText> dollars = fuel.find("Dollars Sold");
        ASSERT_TRUE(pumpHead && dollars) << screen.describe();
        std::optional<ShownText> pump = fuel.find("1", ShownArea { pumpHead->left, pumpHead->bottom, pumpHead->right });
        ASSERT_TRUE(pump) << screen.describe();
        auto cellText = [&] {
            std::optional<ShownWindow> shown = screen.window("Fuel Sales");
            std::optional<ShownText> row = shown ? shown->find("1", ShownArea { pumpHead->left, pumpHead->bottom, pumpHead->right })
                                                 : std::nullopt;
            return row ? shown->rightOf(*row) : std::string();
        };
        ASSERT_TRUE(clickCell(screen, fuel, *pump, *dollars));
        ASSERT_TRUE(display.xdotool("type --delay 40 12"));
        ASSERT_TRUE(display.xdotool("key Return"));
        ASSERT_TRUE(waitUntil([&] { return cellText() == "12"; })) << screen.describe();
        ASSERT_TRUE(display.xdotool("key ctrl+a"));
        ASSERT_TRUE(display.xdotool("type --delay 40 34"));
        ASSERT_TRUE(display.xdotool("key Return"));
        EXPECT_EQ(textOnceTyped(cellText, '4'), "34") << "typing did not replace the cell's selected text";
        ASSERT_TRUE(screen.click(fuel, "Cancel"));
        ASSERT_TRUE(screen.waitForNo("Fuel Sales")) << screen.describe();
    }
    exitProgram(session);
}
