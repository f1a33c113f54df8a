/*
 * Starts programs through WinExec, ShellExecuteW and openWithDesktop and checks both the codes
 * returned and what the programs were given. The programs are small shell scripts in a temporary
 * folder that is the whole PATH of the test's environment, so a test decides what is installed by
 * writing or removing them. Those made by addProgram leave their arguments in a file, which output
 * waits for and reads. Paths on drive c: lead into a second folder there, set as VOKGAS_ROOT.
 */
#include "platform/Shell.h"

#include "platform/Environment.h"
#include "platform/User.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace plat;

namespace {

// A folder of stand-in programs on the PATH of the environment seam, and a drive root: each
// program writes its arguments to a file named after it.
class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = testing_support::makeTempDir("shell");
        std::filesystem::create_directories(m_folder / "bin");
        std::filesystem::create_directories(m_folder / "root" / "c" / "vokgas");
        m_environment = std::make_unique<FixedEnvironment>(std::map<std::string, std::string> {
            { "PATH", (m_folder / "bin").string() }, { "VOKGAS_ROOT", (m_folder / "root").string() } });
        // Made after the environment it refers to, and declared after it too, so it is destroyed
        // first.
        m_guard = std::make_unique<ScopedEnvironment>(*m_environment);
    }

    void addProgram(const std::string& name)
    {
        std::filesystem::path program = m_folder / "bin" / name;
        // The script writes under a temporary name and then renames the file, so the final name
        // appears only with its content complete. That is why output need only wait for the file
        // to exist.
        std::ofstream(program) << "#!/bin/sh\necho \"$@\" > '" << (m_folder / (name + ".out")).string() << ".tmp'\nmv '"
                               << (m_folder / (name + ".out")).string() << ".tmp' '"
                               << (m_folder / (name + ".out")).string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    // What the program wrote, once it has written it.
    std::string output(const std::string& name)
    {
        std::filesystem::path file = m_folder / (name + ".out");
        (void)testing_support::waitUntil([&] { return std::filesystem::exists(file); });
        // If the wait ran out there is no file, and the result is an empty string.
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    // ShellExecuteW returns a number in the form of a handle: above 32 means success, anything
    // lower is an error code.
    static std::uintptr_t code(HINSTANCE instance) { return reinterpret_cast<std::uintptr_t>(instance); }

    std::filesystem::path m_folder;
    std::unique_ptr<FixedEnvironment> m_environment;
    std::unique_ptr<ScopedEnvironment> m_guard;
};

}

TEST_F(ShellTest, CalcStartsTheFirstCalculatorOnThePath)
{
    EXPECT_EQ(WinExec("calc", 5), ERROR_FILE_NOT_FOUND_EXEC) << "no calculator installed";
    addProgram("xcalc");
    addProgram("galculator");
    // WinExec reports success with a value above 31.
    EXPECT_GT(WinExec("calc", 5), 31u);
    EXPECT_EQ(output("galculator"), "");
    // galculator is preferred although xcalc was added first, and only one of them is started.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "xcalc.out"));
}

TEST_F(ShellTest, WinExecPassesTheWordsAsArgumentsWithoutAShellReadingThem)
{
    addProgram("tool");
    EXPECT_GT(WinExec("tool  one $HOME;two", 5), 31u);
    // A shell would have put a folder in place of $HOME and taken "two" for a second command. The
    // script gets "one" and "$HOME;two", and the double space after the program name adds no empty
    // argument.
    EXPECT_EQ(output("tool"), "one $HOME;two");
    EXPECT_EQ(WinExec("missing-program", 5), ERROR_FILE_NOT_FOUND_EXEC);
    EXPECT_EQ(WinExec("", 5), ERROR_FILE_NOT_FOUND_EXEC);
    EXPECT_EQ(WinExec(nullptr, 5), ERROR_FILE_NOT_FOUND_EXEC);
}

TEST_F(ShellTest, OpenHandsTheMappedFileToTheDesktopOpener)
{
    std::ofstream(m_folder / "root" / "c" / "vokgas" / "vokgas.chm") << "help";
    // The file exists at this point, so the code returned is about the opener and not about the
    // file.
    EXPECT_EQ(code(ShellExecuteW(nullptr, u"open", u"c:\\vokgas\\vokgas.chm", nullptr, nullptr, SW_MAXIMIZE)),
        std::uintptr_t(SE_ERR_NOASSOC))
        << "no opener installed";
    addProgram("xdg-open");
    EXPECT_GT(code(ShellExecuteW(nullptr, u"open", u"c:\\VOKGAS\\vokgas.chm", nullptr, nullptr, SW_MAXIMIZE)), 32u);
    // The folder was asked for in capitals, but the opener gets the path as it really is on disk.
    EXPECT_EQ(output("xdg-open"), (m_folder / "root" / "c" / "vokgas" / "vokgas.chm").string());

    struct Case {
        const char* name;
        const char16_t* operation;
        const char16_t* file;
        INT expected;
    };
    // The opener is installed by now, so these results come from the file or the operation. The
    // folder exists, yet counts as a file not found; printing is refused although its file is
    // there.
    const Case cases[] = {
        { "missing file", u"open", u"c:\\vokgas\\missing.chm", SE_ERR_FNF },
        { "a folder", u"open", u"c:\\vokgas", SE_ERR_FNF },
        { "a port", u"open", u"COM1", SE_ERR_FNF },
        { "no file", u"open", nullptr, SE_ERR_FNF },
        { "another operation", u"print", u"c:\\vokgas\\vokgas.chm", SE_ERR_NOASSOC },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(code(ShellExecuteW(nullptr, c.operation, c.file, nullptr, nullptr, SW_MAXIMIZE)),
            std::uintptr_t(c.expected));
    }
}

TEST_F(ShellTest, AnOpenerThatEndsWithAFailureIsToldFromOneThatOpensTheFile)
{
    const std::filesystem::path file = m_folder / "page.html";
    std::ofstream(file) << "<p>help</p>";
    EXPECT_EQ(openWithDesktop(file).outcome, DesktopOpen::Outcome::NoOpener);
    // No opener is installed here either, so the missing file is reported ahead of the missing
    // opener.
    EXPECT_EQ(openWithDesktop(m_folder / "missing.html").outcome, DesktopOpen::Outcome::MissingFile);

    struct Case {
        const char* name;
        const char* script; // the opener's body
        DesktopOpen::Outcome outcome;
        int status;
        bool ends; // by itself: then waited for as long as it takes, however busy the machine
    };
    // The status is the opener's exit code. For one killed by a signal it is 128 plus the signal's
    // number, as in a shell: KILL is 9, which gives 137. In the last case exec turns the script
    // itself into the sleep, so the opener is still running when openWithDesktop has to return,
    // and that counts as opened.
    const Case cases[] = {
        { "opens and ends", "exit 0", DesktopOpen::Outcome::Opened, 0, true },
        { "finds no program for the file", "echo \"no method available for opening '$1'\" >&2; exit 3",
            DesktopOpen::Outcome::OpenerFailed, 3, true },
        { "fails its action", "exit 4", DesktopOpen::Outcome::OpenerFailed, 4, true },
        { "is killed", "kill -KILL $$", DesktopOpen::Outcome::OpenerFailed, 137, true },
        { "shows the file itself and is still running", "exec /bin/sleep 10", DesktopOpen::Outcome::Opened, 0, false },
    };
    const std::filesystem::path opener = m_folder / "bin" / "xdg-open";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(opener);
        std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // Lives for one round only. The opener that keeps running gets no longer wait, as that
        // case is about returning before it ends.
        std::optional<ScopedOpenerWait> untilItEnds;
        if (c.ends)
            untilItEnds.emplace(testing_support::kHangGuard);
        DesktopOpen opened = openWithDesktop(file);
        EXPECT_EQ(opened.outcome, c.outcome);
        EXPECT_EQ(opened.status, c.status);
    }

    // An opener that cannot run at all fails as well.
    std::filesystem::remove(opener);
    std::ofstream(opener) << "#!/nonexistent/interpreter\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedOpenerWait untilItEnds(testing_support::kHangGuard);
    DesktopOpen broken = openWithDesktop(file);
    EXPECT_EQ(broken.outcome, DesktopOpen::Outcome::OpenerFailed);
    // 127 is also what a shell reports for a command it cannot find.
    EXPECT_EQ(broken.status, 127);
    // With the broken opener still installed, a missing file gives its own code, so the opener's
    // failure does not hide it.
    EXPECT_EQ(code(ShellExecuteW(nullptr, u"open", u"c:\\vokgas\\missing.chm", nullptr, nullptr, SW_MAXIMIZE)),
        std::uintptr_t(SE_ERR_FNF));
}
