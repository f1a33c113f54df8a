// The help page against the screens as built: the program runs on the headless screen with its
// screen text kept (VOKGAS_SCREEN_TEXT), each section of the page opens the screens it names, by
// its menu entry or by the buttons it names, and every window title and field the section names
// must be what the screen shows.

#include "ShellTestSupport.h"
#include "common/UserPasswords.h"
#include "framework/vokDatabase.h"
#include "platform/Environment.h"
#include "platform/Menu.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace plat;

namespace {

// A screen a section names: its window title (data-title when the page names a tab of the window
// instead), the button that opens it (empty: the section's menu entry does, or it is the main
// window) with the text on whose line that button is and the row clicked first (data-select), and
// the fields named after it.
struct NamedScreen {
    std::string title;
    std::string button;
    std::string after;
    // Held in the form caption() gives them, so they can be looked up directly in what
    // ShownWindow::captions() returns.
    std::vector<std::string> fields;
    std::string select;
};

struct Section {
    std::string heading;
    std::vector<NamedScreen> screens;
    // Counts field marks that come before the section's first screen mark. They belong to no
    // window, so the test expects zero.
    int fieldsWithoutScreen { 0 };
};

// Line breaks in the page count as blanks and tags are dropped, so " <b>Item</b>\n Setup " becomes
// "Item Setup". Trimming comes last because removing a tag can leave a blank at either end.
std::string collapsed(const std::string& text)
{
    std::string out = std::regex_replace(text, std::regex("\\s+"), " ");
    out = std::regex_replace(out, std::regex("<[^>]*>"), "");
    while (!out.empty() && out.front() == ' ')
        out.erase(0, 1);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// What a caption reads as: blanks around it and a closing colon left out.
std::string caption(std::string text)
{
    text = collapsed(text);
    if (!text.empty() && text.back() == ':')
        text.pop_back();
    // Collapsed again because a blank may stand before the colon: "Price :" loses the colon, then
    // the blank left behind.
    return collapsed(text);
}

// The page's sections, one per h2 or h3 heading, with the screens and fields each names.
std::vector<Section> sectionsOf(const std::string& html)
{
    std::vector<Section> sections;
    // [\s\S] is used because a dot does not match a line break in this regex grammar. The lazy
    // repeat stops at the nearest closing tag instead of running on to the last heading of the
    // page.
    const std::regex heading("<h[23][^>]*>([\\s\\S]*?)</h[23]>");
    // One expression finds both kinds of mark so that they come out in page order, which decides
    // the screen a field belongs to. Group 1 holds the attributes and group 2 the text of a
    // screen; group 3 is the text of a field.
    const std::regex named("<span class=\"screen\"([^>]*)>([\\s\\S]*?)</span>|<b class=\"field\">([\\s\\S]*?)</b>");
    const std::regex button("data-button=\"([^\"]*)\"");
    const std::regex after("data-after=\"([^\"]*)\"");
    const std::regex title("data-title=\"([^\"]*)\"");
    const std::regex select("data-select=\"([^\"]*)\"");
    // Each pair holds the offset just past a heading's closing tag, where the section's body
    // begins, and the heading's text.
    std::vector<std::pair<std::size_t, std::string>> starts;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), heading); it != std::sregex_iterator(); ++it)
        starts.emplace_back(static_cast<std::size_t>(it->position(0) + it->length(0)), collapsed((*it)[1].str()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The next start lies past that heading's closing tag, so the search goes backwards to its
        // opening tag. The closing tag itself does not match, as a slash follows its "<". The last
        // section runs to the end of the page.
        std::size_t end = i + 1 < starts.size() ? html.rfind("<h", starts[i + 1].first) : html.size();
        std::string body = html.substr(starts[i].first, end - starts[i].first);
        Section section { starts[i].second, {} };
        for (auto it = std::sregex_iterator(body.begin(), body.end(), named); it != std::sregex_iterator(); ++it) {
            const std::smatch& match = *it;
            // Group 2 takes part only when the screen alternative matched, even if the title is
            // empty; otherwise the match is a field.
            if (match[2].matched) {
                NamedScreen screen { collapsed(match[2].str()), {}, {}, {}, {} };
                std::smatch attribute;
                std::string attributes = match[1].str();
                if (std::regex_search(attributes, attribute, button))
                    screen.button = attribute[1].str();
                if (std::regex_search(attributes, attribute, after))
                    screen.after = attribute[1].str();
                // Replaces the text between the tags, which was put in as the title above.
                if (std::regex_search(attributes, attribute, title))
                    screen.title = attribute[1].str();
                if (std::regex_search(attributes, attribute, select))
                    screen.select = attribute[1].str();
                section.screens.push_back(screen);
            } else if (section.screens.empty()) {
                ++section.fieldsWithoutScreen;
            } else {
                section.screens.back().fields.push_back(caption(match[3].str()));
            }
        }
        sections.push_back(section);
    }
    return sections;
}

// One piece of text with its rectangle, in the coordinates that click() passes on to
// clickClient().
struct ShownText {
    int left, top, right, bottom;
    std::string text;
};

// A snapshot of one window at the moment shown() read it. It does not follow later changes, so the
// steps read it again each time.
struct ShownWindow {
    HWND handle {};
    std::string title;
    std::vector<ShownText> texts;

    // The captions the window shows, also those drawn on two lines one over the other.
    std::set<std::string> captions() const
    {
        std::set<std::string> all;
        for (const ShownText& upper : texts) {
            all.insert(caption(upper.text));
            for (const ShownText& lower : texts) {
                // The lower text may start from 2 units above the upper one's bottom edge to 6
                // below it: with a bottom of 40, tops from 38 to 46 count as the next line.
                bool below = lower.top >= upper.bottom - 2 && lower.top <= upper.bottom + 6;
                bool overlapping = lower.left < upper.right && upper.left < lower.right;
                // Only pairs are joined, so a caption drawn on three lines is not put together.
                // The single texts stay in the set beside the joined ones.
                if (&lower != &upper && below && overlapping)
                    all.insert(caption(upper.text + " " + lower.text));
            }
        }
        return all;
    }
};

// Maps the caption of each item in the bar's menus to its command id. Only one level below the bar
// is walked, and if two items share a caption the later one's id stays.
std::map<std::string, int> menuEntries(HMENU bar)
{
    std::map<std::string, int> entries;
    for (INT i = 0; i < GetMenuItemCount(bar); ++i) {
        HMENU menu = GetSubMenu(bar, i);
        for (INT j = 0; j < GetMenuItemCount(menu); ++j) {
            char16_t text[80] {};
            MENUITEMINFOW info;
            info.fMask = MIIM_TYPE | MIIM_ID;
            info.dwTypeData = text;
            // Has to match the size of the buffer above, which is declared inside the loop so that
            // no item sees the text of the one before it.
            info.cch = 80;
            (void)GetMenuItemInfoW(menu, static_cast<UINT>(j), TRUE, &info);
            if (!(info.fType & MFT_SEPARATOR))
                entries[vokString(text).toUtf8()] = static_cast<int>(info.wID);
        }
    }
    return entries;
}

class HelpPageTest : public ShellTest {
protected:
    // Reads the text file kept for the window, named after its handle in hexadecimal. A line is
    // either "title", a tab and the title, or left, top, right, bottom and text parted by tabs;
    // lines of another shape are passed over. If the file cannot be opened, the title and texts
    // stay empty.
    ShownWindow shown(HWND handle) const
    {
        char name[40];
        std::snprintf(name, sizeof name, "window-%llx.txt",
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(handle)));
        std::ifstream in(m_screen / name);
        ShownWindow window { handle, {}, {} };
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> parts;
            std::stringstream fields(line);
            std::string part;
            // Nothing is read after a final tab, so an entry with empty text yields four parts and
            // is not kept.
            while (std::getline(fields, part, '\t'))
                parts.push_back(part);
            if (parts.size() == 2 && parts[0] == "title")
                window.title = parts[1];
            else if (parts.size() >= 5)
                window.texts.push_back(
                    { std::stoi(parts[0]), std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]), collapsed(parts[4]) });
        }
        return window;
    }

    static HWND topVisible()
    {
        // The list runs from the bottom window to the top one, hence the walk from its end.
        std::vector<HWND> order = windowsInZOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (IsWindowVisible(*it))
                return *it;
        return nullptr;
    }

    // Clicks the caption on the window, the first one right of `after` on its line when given.
    bool click(const ShownWindow& window, const std::string& button, const std::string& after)
    {
        // Minus one means that no text to start from was given, and the position checks below are
        // then left out.
        int fromX = -1;
        int line = -1;
        if (!after.empty()) {
            for (const ShownText& text : window.texts)
                if (text.text == after) {
                    fromX = text.right;
                    // The middle height of the text found. A button is on the same line when this
                    // height falls within its top and bottom: a text from 40 to 56 gives 48, which
                    // accepts a button from 44 to 60 but not one from 70 to 86.
                    line = (text.top + text.bottom) / 2;
                    break;
                }
            if (fromX < 0)
                return false;
        }
        for (const ShownText& text : window.texts) {
            // The whole text must be equal. A closing colon counts here, unlike in the comparison
            // of field captions.
            if (text.text != button || (fromX >= 0 && (text.left < fromX || line < text.top || line > text.bottom)))
                continue;
            m_driver.clickClient(window.handle, (text.left + text.right) / 2, (text.top + text.bottom) / 2);
            // Tells that the caption was found and clicked, not that a screen opened; the step
            // that reads the top window finds that out.
            return true;
        }
        return false;
    }

    // Asks every visible window above the one given to close, the top one first.
    void closeAbove(HWND base)
    {
        // The walk uses a list taken beforehand, but visibility is asked anew for each window,
        // since closing one may already have hidden another. The base must be in the list, or the
        // walk goes on down to the bottom window.
        std::vector<HWND> order = windowsInZOrder();
        for (auto it = order.rbegin(); it != order.rend() && *it != base; ++it)
            if (IsWindowVisible(*it))
                m_driver.requestClose(*it);
    }

    // Must be set before shown() is called, and to the same folder that VOKGAS_SCREEN_TEXT names.
    std::filesystem::path m_screen;
};

}

// Works in two runs of the program. The first only collects the menu entries; the second carries
// out a list of steps built beforehand from the page's sections.
TEST_F(HelpPageTest, EachSectionNamesTheTitlesAndFieldsOfItsScreensAsTheyAreBuilt)
{
    std::ifstream in(plat::programFolder() / "vokgas-help.html");
    ASSERT_TRUE(in);
    std::stringstream html;
    html << in.rdbuf();
    const std::vector<Section> sections = sectionsOf(html.str());
    // Without a lower bound, a page in which no headings are found would pass with nothing
    // checked.
    ASSERT_GT(sections.size(), 40u);

    const std::filesystem::path folder = testing_support::makeTempDir("help-screens");
    m_screen = folder / "screen";
    std::filesystem::create_directories(m_screen);
    std::map<std::string, std::string> variables { { "VOKGAS_SCREEN_TEXT", m_screen.string() } };
    // The fixed environment is built from this map, so these are carried over from the current
    // one. Those that are not set are left out.
    for (const char* name : { "VOKGAS_ROOT", "HOME", "XDG_DATA_HOME", "TMPDIR", "PATH" }) {
        if (auto value = plat::environment().variable(name))
            variables[name] = *value;
    }
    plat::FixedEnvironment environment(variables);
    // Declared after the environment it refers to, so it is destroyed first.
    plat::ScopedEnvironment guard(environment);

    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    {
        // The department the page chooses before Add Item in the Departments and Item setup.
        vokDatabase& database = db.database();
        int id = 0;
        ASSERT_EQ(database.CreateRecordset(&id), 1);
        // The chain stops at the first call that fails. The result is kept and asserted only after
        // the recordset is closed, so it is closed on failure too.
        bool added = database.RecordsetNew(id, u"department") == 1 && database.RecordsetAddRow(id, -1) == 1
            && database.RecordsetSetFieldValue(id, u"identitydeptno", u"1", -1) == 1
            && database.RecordsetSetFieldValue(id, u"deptdescription", u"Grocery", -1) == 1
            && database.RecordsetSetFieldValue(id, u"isActive", u"Y", -1) == 1 && database.RecordsetUpdate(id, -1) == 1;
        (void)database.RecordsetClose(id);
        ASSERT_TRUE(added);
    }

    // The entries that end the session or the program, write a backup or start another program
    // are not run.
    const std::set<std::string> notRun { "Logout", "Exit", "Rebuild Database", "Backup Database", "Calculator",
        "Index" };
    mainFrame frame;
    std::map<std::string, int> entries;
    run(frame, { [&] {
        logIn(frame, u"ADMIN", u"Admin1");
        // Read in the step after the login, so these are the entries as ADMIN has them.
        entries = menuEntries(frame.getMenus().getHandle());
    } });
    ASSERT_FALSE(entries.empty());

    mainFrame program;
    // The steps run only in run() below, after the loop has ended. They therefore copy what
    // belongs to one pass (i, where, screen, section, id) and refer only to variables that outlive
    // the run, such as base and program.
    std::vector<std::function<void()>> steps { [&] { logIn(program, u"ADMIN", u"Admin1"); } };
    int namedScreens = 0;
    int checkedScreens = 0;
    // The window whose buttons are clicked: the main window for a first screen opened by button,
    // then the section's first screen for those after it.
    HWND base = nullptr;
    for (const Section& section : sections) {
        EXPECT_EQ(section.fieldsWithoutScreen, 0) << section.heading << ": fields named before any screen";
        auto entry = entries.find(section.heading);
        bool menuEntry = entry != entries.end();
        if (menuEntry && notRun.count(section.heading)) {
            EXPECT_TRUE(section.screens.empty()) << section.heading << ": names a screen that is not checked";
            continue;
        }
        // Plain text sections, with neither a screen nor a menu entry, need no steps.
        if (section.screens.empty() && !menuEntry)
            continue;
        // The entry is sent when the first screen names no button, or when no screen is named at
        // all. With neither entry nor button, nothing is opened and the main window itself is read
        // as the first screen.
        if (section.screens.empty() || section.screens.front().button.empty()) {
            if (menuEntry)
                steps.push_back([&, id = entry->second] { send(program, id); });
        }
        for (std::size_t i = 0; i < section.screens.size(); ++i) {
            const NamedScreen& screen = section.screens[i];
            std::string where = section.heading + ": " + screen.title;
            if (!screen.button.empty()) {
                // From the section's first screen, or the main window when the section opens it.
                steps.push_back([&, i] {
                    if (i == 0)
                        base = program.getHandle();
                    // Further screens are opened from the first one, not from each other: with
                    // screens A, B and C, B is closed before the button for C is clicked on A.
                    closeAbove(base);
                });
                if (!screen.select.empty()) {
                    steps.push_back([&, where, screen] {
                        EXPECT_TRUE(click(shown(base), screen.select, {}))
                            << where << ": no \"" << screen.select << "\" to choose first";
                    });
                }
                steps.push_back([&, where, screen] {
                    EXPECT_TRUE(click(shown(base), screen.button, screen.after))
                        << where << ": no button \"" << screen.button << "\" to open it";
                });
            } else {
                // Checked while the steps are being built, so it is reported before the program
                // runs.
                EXPECT_EQ(i, 0u) << where << ": a further screen names no button that opens it";
            }
            steps.push_back([&, i, where, screen] {
                ShownWindow window = shown(topVisible());
                // From here on the section's further buttons are looked for on this window.
                if (i == 0)
                    base = window.handle;
                EXPECT_EQ(window.title, screen.title) << where;
                std::set<std::string> captions = window.captions();
                for (const std::string& field : screen.fields)
                    EXPECT_TRUE(captions.count(field)) << where << ": no field \"" << field << "\"";
                // Counted even when a title or field did not match, as EXPECT does not end the
                // step.
                ++checkedScreens;
            });
        }
        namedScreens += static_cast<int>(section.screens.size());
        steps.push_back([&, section] {
            if (section.screens.empty()) {
                // An entry whose section names no screen must leave the main window on top.
                EXPECT_EQ(topVisible(), program.getHandle())
                    << section.heading << ": the entry opens \"" << shown(topVisible()).title
                    << "\", which the section does not name";
            }
            // Brings the program back to the main window, from which the next section's steps
            // start.
            closeAbove(program.getHandle());
        });
    }
    run(program, steps);
    // Fails if the run ended before all the steps were carried out, which the expectations inside
    // the steps could not show.
    EXPECT_EQ(checkedScreens, namedScreens) << "every screen the page names was opened and read";
}
