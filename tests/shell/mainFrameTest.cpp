/*
 * Drives a mainFrame step by step and checks its menus, command routing, help page and smallest
 * size. The helpers turn live menus and layouts into plain strings, so that one comparison shows
 * the whole difference. The tests hand run() a list of steps that act on the open frame, store
 * what they see in locals declared before the call, and judge most of it after the call returns.
 * Tests that need a user first store a password for ADMIN in a file database and then log in as
 * one of the steps.
 */
#include "shell/mainFrame.h"

#include "ShellTestSupport.h"
#include "common/UserPasswords.h"
#include "platform/Environment.h"
#include "platform/Menu.h"
#include "platform/Shell.h"
#include "shell/CommandIds.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace plat;

namespace {

// One line per entry: "Label (id)", "Label (id) greyed" or "---".
std::vector<std::string> entries(HMENU menu)
{
    std::vector<std::string> lines;
    for (INT i = 0; i < GetMenuItemCount(menu); ++i) {
        // The buffer starts out zeroed for each item, so a label never carries over from the item
        // before. Its length and info.cch have to stay the same number.
        char16_t text[80] {};
        MENUITEMINFOW info;
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 80;
        (void)GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        // A separator keeps its place in the result, so an index into the vector is also the
        // position in the menu. In Setup, "Printer Setup" is at 24 and not at 17, because seven
        // separators come before it.
        if (info.fType & MFT_SEPARATOR) {
            lines.push_back("---");
            continue;
        }
        std::string line = vokString(text).toUtf8() + " (" + std::to_string(info.wID) + ")";
        // The suffix makes the state part of the line: comparing a line checks label, id and
        // greying at once.
        if (info.fState & MFS_GRAYED)
            line += " greyed";
        lines.push_back(line);
    }
    return lines;
}

struct MenuLine {
    std::string title;
    std::vector<std::string> entries;
};

// Reads the bar by position and passes each drop-down to entries(). It goes one level deep, so a
// menu nested inside a drop-down would appear as a single line without its children.
std::vector<MenuLine> menuTree(HMENU bar)
{
    std::vector<MenuLine> tree;
    for (INT i = 0; i < GetMenuItemCount(bar); ++i) {
        char16_t text[80] {};
        MENUITEMINFOW info;
        info.fMask = MIIM_TYPE;
        info.dwTypeData = text;
        info.cch = 80;
        (void)GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &info);
        tree.push_back({ vokString(text).toUtf8(), entries(GetSubMenu(bar, i)) });
    }
    return tree;
}

class mainFrameTest : public ShellTest { };

}

TEST_F(mainFrameTest, MenuTreeHoldsEveryEntryAndSeparatorAndGreysWhatIsNotWiredYet)
{
    mainFrame frame;
    std::vector<MenuLine> tree;
    // Starts as a value that is not null, so the check for nullptr below can pass only if the step
    // ran and GetMenu() returned null.
    HMENU attached = reinterpret_cast<HMENU>(1);
    run(frame, { [&] {
        tree = menuTree(frame.getMenus().getHandle());
        attached = GetMenu(frame.getHandle());
    } });
    EXPECT_EQ(attached, nullptr) << "no menu bar before a login";

    const std::vector<MenuLine> expected = {
        { "Setup",
            { "Fuel Tax Setup (10050)", "Fuel Type Setup (1006)", "Fuel Pumps Setup (1009)", "Fuel Tank Setup (1007)",
                "Asset Types Setup (1008)", "Payout Categories Setup (1002)", "---",
                "Tax and System Setup (2801)", "Cash Drawer Setup (2802)", "States/Provinces Setup (2821)",
                "---", "Employees Setup (2804)", "Employees Schedule (2813)", "---",
                "Customers Setup (2819)", "Consent Form Terms Setup (2820)", "---",
                "Vendors Setup (2805)", "---", "User Role Setup (2809)", "Change Password (2812)", "---",
                "Email Setup (2814)", "---", "Printer Setup (10051)", "---", "Logout (10056)",
                "Exit (10057)" } },
        { "Products", { "Departments and Item setup (1015)" } },
        { "Banking", { "Bank Account Setup (2901)", "Account Activities (2902)" } },
        { "Maintenance",
            { "Rebuild Data (3006)", "Rebuild Database (10052)", "Backup Database (10053)",
                "Database Connection Setup (10055)" } },
        { "Reports",
            { "Monthly Fuel-Recon Report By Grade (1003)", "Multi-Grade Fuel-Recon Report (1013)",
                "Stick Readings History (1014)", "---", "Store Sales By Item History (1016)",
                "Store Sales By Department History (1017)", "Store Purchases History (1018)", "---",
                "Fuel Sales History (1019)", "Fuel Purchases History (1020)", "Fuel Taxes History (1021)", "---",
                "Daily Summary Report (1011)", "Monthly Summary Report (1012)" } },
        { "Payroll",
            { "Enter Payroll (3202)", "Estimate Payroll Taxes (3203)", "---",
                "Payroll Cycle Report (3201)" } },
        { "Tools", { "Loan Payment Calculator (3401)", "Calendar (3402)", "Calculator (3403)" } },
        { "Language", { "Language Translation (3301)" } },
        { "Help", { "Index (1005)" } },
    };
    // Has to stop the test on a mismatch, because the loop indexes both vectors with the same i.
    ASSERT_EQ(tree.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(tree[i].title, expected[i].title);
        EXPECT_EQ(tree[i].entries, expected[i].entries);
    }
}

TEST_F(mainFrameTest, RegisteringAHandlerUngreysItsEntryAndRoutesItsCommand)
{
    // The two handlers add different amounts, so the sum tells them apart: 1 for the printer entry
    // and 10 for the states entry. One run of each gives 11; a printer command sent before the
    // log-in but carried out late would make it 12.
    int opened = 0;
    ASSERT_TRUE(commandRegistry().add(command::kPrinterSetup, [&](vokWindow& parent) {
        EXPECT_EQ(parent.getHandle() != nullptr, true);
        ++opened;
    }));
    ASSERT_TRUE(commandRegistry().add(command::kStatesSetup, [&](vokWindow&) { opened += 10; }));
    EXPECT_FALSE(commandRegistry().add(4242, [](vokWindow&) { })) << "an id without a row in the command table";

    // Declared before the frame, and so destroyed after it: the database outlives the window that
    // works with it.
    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    mainFrame frame;
    std::vector<std::string> setup;
    run(frame, { [&] {
        // Position 0 on the bar is the Setup menu. It is read before the log-in, so the entries
        // have to be ungreyed by the registration alone.
        setup = entries(GetSubMenu(frame.getMenus().getHandle(), 0));
        send(frame, command::kPrinterSetup);
        EXPECT_EQ(opened, 0) << "nothing runs while nobody is logged in";
        logIn(frame, u"ADMIN", u"Admin1");
    },
        [&] {
            // The assertion leaves just this step when the log-in failed; the commands are then
            // not sent and the sum below fails as well.
            ASSERT_EQ(frame.isLoggedIn(), 1);
            send(frame, command::kPrinterSetup);
            send(frame, command::kStatesSetup);
            send(frame, 4242);
        } });
    EXPECT_EQ(opened, 11);
    // Guards the index 24 used next.
    ASSERT_GE(setup.size(), 25u);
    EXPECT_EQ(setup[24], "Printer Setup (10051)");
    EXPECT_EQ(setup[9], "States/Provinces Setup (2821)");
}

// Sends the help command with no opener, with openers that fail and with one that works, and keeps
// the boxes of each round apart. Afterwards it compares the menu tree with the headings of the
// page, so a new menu entry needs a section in the help page too.
TEST_F(mainFrameTest, HelpIndexOpensThePageBesideTheProgramOrSaysWhereItIsAndEachMenuEntryHasItsSection)
{
    const std::filesystem::path page = plat::programFolder() / "vokgas-help.html";
    std::ifstream in(page);
    ASSERT_TRUE(in) << page;
    std::stringstream html;
    html << in.rdbuf();

    // An opener on a PATH of the test's own, which writes what it was given.
    const std::filesystem::path folder = testing_support::makeTempDir("help");
    // PATH holds nothing but the test's own folder, which is still without an opener in the first
    // round. An xdg-open installed on the machine is therefore not found through it.
    std::map<std::string, std::string> variables { { "PATH", (folder / "bin").string() } };
    // A variable that is not set stays out of the map instead of becoming an empty one.
    for (const char* name : { "VOKGAS_ROOT", "HOME", "XDG_DATA_HOME", "TMPDIR" }) {
        if (auto value = plat::environment().variable(name))
            variables[name] = *value;
    }
    plat::FixedEnvironment environment(variables);
    plat::ScopedEnvironment guard(environment);
    std::filesystem::create_directories(folder / "bin");
    const std::filesystem::path opened = folder / "opened.txt";

    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    mainFrame frame;
    std::vector<MenuLine> tree;
    std::vector<std::string> withoutOpener;
    std::vector<std::vector<std::string>> failingOpeners;
    std::vector<std::string> withOpener;
    const std::filesystem::path opener = folder / "bin" / "xdg-open";
    // Replaces the opener with a new shell script. The stream is a temporary that closes at the
    // end of its statement, so the script is complete before it is made executable and started.
    auto install = [&](const std::string& body) {
        std::filesystem::remove(opener);
        std::ofstream(opener) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    };
    run(frame, { [&] { logIn(frame, u"ADMIN", u"Admin1"); },
        [&] {
            tree = menuTree(frame.getMenus().getHandle());
            (void)newBoxes();
            send(frame, command::kHelpIndex);
            withoutOpener = newBoxes();
            // xdg-open finding no program for the page ends with 3; a failed action with 4. Each
            // is waited for until it ends, however busy the machine.
            plat::ScopedOpenerWait untilItEnds(testing_support::kHangGuard);
            // The order has to match reasons[] below: status 3 gives the first box, status 4 the
            // second.
            for (const char* status : { "3", "4" }) {
                install(std::string("exit ") + status);
                send(frame, command::kHelpIndex);
                failingOpeners.push_back(newBoxes());
            }
            // The script writes to a ".part" name and then renames it. The wait below looks only
            // for the final name, so it can't catch the file while it is still empty or half
            // written.
            install("echo \"$1\" > '" + opened.string() + ".part' && mv '" + opened.string() + ".part' '"
                + opened.string() + "'");
            send(frame, command::kHelpIndex);
            withOpener = newBoxes();
        } });

    ASSERT_EQ(withoutOpener.size(), 1u) << "no opener: the user is told, not left waiting";
    EXPECT_NE(withoutOpener[0].find("xdg-open"), std::string::npos) << withoutOpener[0];
    EXPECT_NE(withoutOpener[0].find(page.string()), std::string::npos) << withoutOpener[0];
    ASSERT_EQ(failingOpeners.size(), 2u);
    const char* const reasons[] = { "found no program to open the help page", "ended with status 4" };
    for (std::size_t i = 0; i < failingOpeners.size(); ++i) {
        SCOPED_TRACE(reasons[i]);
        ASSERT_EQ(failingOpeners[i].size(), 1u) << "an opener that fails: the user is told where the page is";
        EXPECT_NE(failingOpeners[i][0].find(reasons[i]), std::string::npos) << failingOpeners[i][0];
        EXPECT_NE(failingOpeners[i][0].find("Open it in a web browser: " + page.string()), std::string::npos)
            << failingOpeners[i][0];
    }
    EXPECT_TRUE(withOpener.empty());
    (void)testing_support::waitUntil([&] { return std::filesystem::exists(opened); });
    // If the opener never wrote the file, line stays empty and the comparison fails. getline()
    // also drops the newline that echo adds.
    std::ifstream openedIn(opened);
    std::string line;
    std::getline(openedIn, line);
    EXPECT_EQ(line, page.string());

    // Without this an empty tree would skip the loop and pass unnoticed.
    ASSERT_FALSE(tree.empty());
    for (const MenuLine& menu : tree) {
        for (const std::string& entry : menu.entries) {
            if (entry == "---")
                continue;
            // Cuts at the last " (", which removes the id and a possible " greyed": "Printer Setup
            // (10051)" becomes "Printer Setup". Brackets within a label would survive.
            std::string label = entry.substr(0, entry.rfind(" ("));
            SCOPED_TRACE(label);
            // The ">" in front ties the search to the start of the heading's text. Without it
            // "Calculator" would be satisfied by the heading for "Loan Payment Calculator".
            EXPECT_NE(html.str().find(">" + label + "</h3>"), std::string::npos) << "no section for the entry";
        }
    }
}

namespace {

// The fixed rows and columns of the showing table panels under the component that did not get
// the size they ask for, as "panel track: got/asked".
void collectSqueezedTracks(vokComponent* component, std::vector<std::string>& squeezed)
{
    // Ends the descent at null, at components without children and at those hidden or without
    // area, whose tracks say nothing about the visible layout.
    auto* container = dynamic_cast<vokContainer*>(component);
    if (!container || !component->isShowing() || component->getWidth() <= 0 || component->getHeight() <= 0)
        return;
    if (auto* panel = dynamic_cast<vokTablePanel*>(component)) {
        auto check = [&](const auto& tracks, const char* axis) {
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                // Tracks that fill the remaining space have no fixed size to hold. For the others
                // any difference counts, a track larger than requested as well as a smaller one.
                if (tracks[i].requestedSize != vokTablePanel::kFillSize && tracks[i].size != tracks[i].requestedSize)
                    squeezed.push_back(panel->getTitle().toUtf8() + " " + axis + std::to_string(i) + ": "
                        + std::to_string(tracks[i].size) + "/" + std::to_string(tracks[i].requestedSize));
            }
        };
        // A panel of a single cell is left out, but its children are still visited below.
        if (panel->getColumns().size() > 1 || panel->getRows().size() > 1) {
            check(panel->getColumns(), "column ");
            check(panel->getRows(), "row ");
        }
    }
    for (int i = 0; i < container->getComponentCount(); ++i)
        collectSqueezedTracks(container->getComponent(i), squeezed);
}

}

// The main window made as small as 573 x 445 by its border stops where its layout still holds,
// before and after the log-in: no fixed row or column of any group is squeezed.
TEST_F(mainFrameTest, AMainWindowMadeSmallStopsWhereItsLayoutHolds)
{
    BusinessDatabase db(Engine::File);
    VOKGAS_REQUIRE_DATABASE(db);
    ASSERT_EQ(storeAdminPassword(db.database(), u"ADMIN", u"Admin1"), 1);
    mainFrame frame;
    std::vector<std::string> squeezed;
    std::vector<std::pair<int, int>> outers;
    auto shrink = [&] { m_driver.resizeWindow(frame.getHandle(), 573, 445); };
    // Paints first and measures afterwards. The outer rectangle includes the border, as do the 573
    // x 445 it is compared with.
    auto look = [&] {
        frame.paint();
        collectSqueezedTracks(frame.getContentPane(), squeezed);
        RECT outer;
        GetWindowRect(frame.getHandle(), &outer);
        outers.emplace_back(outer.right - outer.left, outer.bottom - outer.top);
    };
    // The window is shrunk again after the log-in, since the layout may then need more room. The
    // two looks give the two entries expected in outers.
    run(frame, { shrink, look, [&] { logIn(frame, u"ADMIN", u"Admin1"); }, shrink, look });
    EXPECT_EQ(squeezed, std::vector<std::string> {});
    ASSERT_EQ(outers.size(), 2u);
    // One direction that stopped early is enough: 600 x 445 would pass, exactly 573 x 445 would
    // mean that no limit held.
    for (const auto& [width, height] : outers)
        EXPECT_TRUE(width > 573 || height > 445) << width << " x " << height;
}
