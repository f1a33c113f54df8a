/*
 * Exercises the mapping of Windows paths to host files below one root folder, both directly
 * through mapPath and parseWindowsPath and through the Win32-style file calls built on the same
 * rules. Most tests set up a temporary root, lay out host files with exact spellings, then compare
 * the mapped path, the last error or the files on disk. Tests about links and listings also
 * install a file driver of their own for the length of a scope, to choose how links are resolved
 * or to count folder reads. The current directory, the port table and the installed driver are
 * shared state, so a test that changes one puts it back.
 */
#include "support/PassThroughFileDriver.h"
#include "support/TempRoot.h"

#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PosixFileDriver.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>

using namespace plat;

TEST(Paths, RootFolderComesFromTheEnvironment)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::filesystem::path expected;
    };
    // The variables are tried in this order, and one that is empty or not absolute is passed over
    // for the next. VOKGAS_ROOT is used as it stands, while the other two get a subfolder
    // appended. With nothing usable the answer is an empty path.
    const Case cases[] = {
        { "root wins", { { "VOKGAS_ROOT", "/r" }, { "XDG_DATA_HOME", "/x" }, { "HOME", "/h" } }, "/r" },
        { "xdg next", { { "XDG_DATA_HOME", "/x" }, { "HOME", "/h" } }, "/x/vokgas" },
        { "home last", { { "HOME", "/h" } }, "/h/.local/share/vokgas" },
        { "relative root ignored", { { "VOKGAS_ROOT", "rel" }, { "HOME", "/h" } }, "/h/.local/share/vokgas" },
        { "empty xdg ignored", { { "XDG_DATA_HOME", "" }, { "HOME", "/h" } }, "/h/.local/share/vokgas" },
        { "nothing", {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment is declared before its guard, so it is destroyed after the guard has let
        // go of it.
        FixedEnvironment environment(c.variables);
        ScopedEnvironment guard(environment);
        EXPECT_EQ(rootFolder(), c.expected);
    }
}

TEST(Paths, OneFileWhateverTheCase)
{
    TempRoot root("paths-case");
    HANDLE file = CreateFileW(u"c:\\vokgas\\x", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, 0);
    // The folder does not exist yet.
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    // A missing parent folder is an error of its own; CREATE_NEW does not make the folders on the
    // way.
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    ASSERT_TRUE(CreateDirectoryW(u"C:\\vokGas", nullptr));
    // CREATE_NEW fails on an existing file, so success here also shows that the first attempt left
    // nothing behind.
    file = CreateFileW(u"c:\\vokgas\\x", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    ASSERT_TRUE(CloseHandle(file));
    // Created names are lower case.
    EXPECT_TRUE(std::filesystem::is_regular_file(root.folder() / "c" / "vokgas" / "x"));

    for (const char16_t* spelling : { u"c:\\vokgas\\x", u"C:\\vokGas\\X", u"c:\\VOKGAS\\x", u"c:/VokGas/X" }) {
        HANDLE again = CreateFileW(spelling, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, 0);
        ASSERT_NE(again, INVALID_HANDLE_VALUE);
        // Three bytes means the spelling reached the file written above, and OPEN_EXISTING rules
        // out that a second, empty file was made for it.
        EXPECT_EQ(GetFileSize(again, nullptr), 3u);
        EXPECT_TRUE(CloseHandle(again));
    }
}

TEST(Paths, ExistingEntriesKeepTheirCase)
{
    TempRoot root("paths-existing");
    root.write("c/MorvaneBackups/Old.BAK", "xyz");
    auto mapped = mapPath(u"C:\\morvanebackups\\old.bak");
    ASSERT_TRUE(mapped);
    // The host spelling comes back, not the one asked for, so that a case-sensitive file system
    // can open the result.
    EXPECT_EQ(mapped->path, root.folder() / "c" / "MorvaneBackups" / "Old.BAK");
    // A new name below an existing folder keeps the folder's spelling.
    mapped = mapPath(u"c:\\MORVANEBACKUPS\\New.Txt");
    ASSERT_TRUE(mapped);
    // A missing last name is no failure of mapPath: it answers with the lower-case path at which
    // the file would be created.
    EXPECT_EQ(mapped->path, root.folder() / "c" / "MorvaneBackups" / "new.txt");
}

TEST(Paths, RefusedPaths)
{
    TempRoot root("paths-refused");
    struct Case {
        const char16_t* path;
        DWORD error;
    };
    // The cases fall into groups: climbing above the drive, paths with no drive letter, device
    // names, and characters a name may not hold. In the second case the first .. returns to the
    // drive and only the next one leaves it. A device name is refused inside a folder and with an
    // extension too. A colon is accepted only after a drive letter, so both a:stream and 1: are
    // invalid names.
    const Case cases[] = {
        { u"c:\\..\\..\\etc", ERROR_PATH_OUTSIDE_ROOT },
        { u"c:\\vokgas\\..\\..\\etc\\passwd", ERROR_PATH_OUTSIDE_ROOT },
        { u"c:/../x", ERROR_PATH_OUTSIDE_ROOT },
        { u"/etc/passwd", ERROR_PATH_NOT_WINDOWS },
        { u"\\etc\\passwd", ERROR_PATH_NOT_WINDOWS },
        { u"\\\\server\\share\\x", ERROR_PATH_NOT_WINDOWS },
        { u"\\\\.\\PhysicalDrive0", ERROR_UNKNOWN_DEVICE },
        { u"c:\\temp\\NUL", ERROR_UNKNOWN_DEVICE },
        { u"c:\\temp\\com1.txt", ERROR_UNKNOWN_DEVICE },
        { u"COM5", ERROR_UNKNOWN_DEVICE },
        { u"c:\\a<b", ERROR_INVALID_NAME },
        { u"c:\\a\\b*", ERROR_INVALID_NAME },
        { u"c:\\a:stream", ERROR_INVALID_NAME },
        { u"1:\\x", ERROR_INVALID_NAME },
        { u"", ERROR_PATH_NOT_FOUND },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        // Clearing the last error keeps a code left by the previous case from passing for this
        // one.
        SetLastError(0);
        EXPECT_FALSE(mapPath(c.path));
        EXPECT_EQ(GetLastError(), c.error);
        // OPEN_ALWAYS would create a missing file, so a refusal here shows that the path is
        // checked before anything is made.
        EXPECT_EQ(CreateFileW(c.path, GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, 0), INVALID_HANDLE_VALUE);
    }
    // A lone surrogate cannot name a host file.
    const char16_t lone[] = { u'c', u':', u'\\', 0xD800, 0 };
    // 0xD800 opens a surrogate pair that nothing completes, so the name has no valid UTF-8 form.
    EXPECT_FALSE(mapPath(lone));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(Paths, NormalisedWindowsPaths)
{
    TempRoot root("paths-normalised");
    struct Case {
        const char16_t* path;
        const char16_t* expected;
    };
    // A single dot is dropped and .. removes the name before it, so a\.\b\..\c becomes a\c.
    // Slashes turn into backslashes and doubled ones collapse, but one at the end is kept. Dots
    // and spaces at the end of a name are cut. A path without a drive starts from the current
    // directory, here C:\, and a bare drive means its root. Only text is handled: the test creates
    // none of these folders.
    const Case cases[] = {
        { u"c:\\a\\.\\b\\..\\c", u"C:\\a\\c" },
        { u"C:/a//b/", u"C:\\a\\b\\" },
        { u"c:\\a.\\b. ", u"C:\\a\\b" },
        { u"d:", u"D:\\" },
        { u"x.txt", u"C:\\x.txt" },
        { u"c:y.txt", u"C:\\y.txt" },
        { u"e:z", u"E:\\z" },
    };
    for (const auto& c : cases) {
        auto parsed = parseWindowsPath(c.path);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->text(), c.expected);
    }
}

TEST(Paths, RelativePathsFollowTheCurrentDirectory)
{
    TempRoot root("paths-current");
    ASSERT_TRUE(CreateDirectoryW(u"c:\\vokgas", nullptr));
    // The folder is found although it was created under another spelling.
    ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\VOKGAS"));
    WCHAR buffer[MAX_PATH] {};
    // The count leaves out the terminating null: C:\VOKGAS has 9 characters.
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 9u);
    // Windows keeps the spelling it was given.
    EXPECT_EQ(std::u16string(buffer), u"C:\\VOKGAS");
    auto parsed = parseWindowsPath(u"shop.vdb");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->text(), u"C:\\VOKGAS\\shop.vdb");
    EXPECT_EQ(parseWindowsPath(u"..\\x")->text(), u"C:\\x");
    EXPECT_FALSE(parseWindowsPath(u"..\\..\\x"));
    EXPECT_FALSE(SetCurrentDirectoryW(u"c:\\missing"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The current directory outlives this test, and others expect a bare x.txt to resolve to
    // C:\x.txt.
    ASSERT_TRUE(SetCurrentDirectoryW(u"c:\\"));
}

TEST(Paths, PortsMapThroughTheirTable)
{
    TempRoot root("paths-ports");
    struct Case {
        const char16_t* name;
        const char* device;
    };
    const Case cases[] = {
        { u"COM1", "/dev/ttyS0" },
        { u"com4", "/dev/ttyS3" },
        { u"LPT1", "/dev/lp0" },
        { u"lpt3:", "/dev/lp2" },
        { u"\\\\.\\COM2", "/dev/ttyS1" },
    };
    for (const auto& c : cases) {
        auto mapped = mapPath(c.name);
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->kind, HostPathKind::Port);
        EXPECT_EQ(mapped->path, c.device);
    }
    // An ordinary file takes the place of the device, so the byte written to the port can be read
    // back.
    auto device = root.write("dev/drawer", "");
    setPortDevice(u"COM3", device);
    HANDLE port = CreateFileW(u"COM3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(port, "\x07", 1, &written, nullptr));
    EXPECT_TRUE(CloseHandle(port));
    EXPECT_EQ(root.read("dev/drawer"), "\x07");
    // The port table is not tied to the temporary root, so COM3 gets its usual device back for
    // later tests.
    setPortDevice(u"COM3", "/dev/ttyS2");
}

TEST(Paths, DrivesAreTheDriveFolders)
{
    TempRoot root("paths-drives");
    std::filesystem::create_directories(root.folder() / "D");
    std::filesystem::create_directories(root.folder() / "x");
    std::filesystem::create_directories(root.folder() / "notadrive");
    // Drive letters come from folders with a one-letter name, in either case; this file must not
    // show up as drive E.
    root.write("e", "a file is no drive");
    WCHAR buffer[64] {};
    DWORD length = GetLogicalDriveStringsW(64, buffer);
    EXPECT_EQ(std::u16string(buffer, length), std::u16string(u"C:\\\0D:\\\0X:\\\0", 12));
    // The list needs 12 characters and a closing null. A buffer of 12 is too small, and the call
    // then returns the size required, 13.
    EXPECT_EQ(GetLogicalDriveStringsW(12, buffer), 13u);
    // A path on drive D reaches the upper-case folder.
    auto mapped = mapPath(u"d:\\data");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->path, root.folder() / "D" / "data");
    // There is no q folder under the root, and asking for a path on that drive does not create
    // one.
    EXPECT_FALSE(mapPath(u"q:\\data"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Paths, DriveCIsCreatedWhenMissing)
{
    // The root itself must not exist yet, so the test names a folder below the temporary one and
    // sets the environment by hand.
    auto folder = testing_support::makeTempDir("paths-fresh") / "root";
    FixedEnvironment environment({ { "VOKGAS_ROOT", folder.string() } });
    ScopedEnvironment guard(environment);
    // Only the last folder is asked for; the root and its c folder have to be made on the way.
    ASSERT_TRUE(CreateDirectoryW(u"c:\\vokgas", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "c" / "vokgas"));
    auto permissions = std::filesystem::status(folder).permissions();
    // The root just made must grant nothing to the group or to others.
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
        std::filesystem::perms::none);
}

namespace {

// Reads in binary, so that carriage returns can be compared as well. A file that cannot be opened
// gives an empty string.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the names directly inside the folder, without going into subfolders.
std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Tells whether CreateFileW gives a handle, and closes it at once. A creating disposition leaves
// its file behind. On failure no other call follows, so the caller can still read the last error.
bool opens(const char16_t* path, DWORD access, DWORD disposition)
{
    HANDLE file = CreateFileW(path, access, 0, nullptr, disposition, 0, 0);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    (void)CloseHandle(file);
    return true;
}

}

// Links inside the root: ones that stay inside are followed; ones that lead out, by an
// absolute target or by climbing, refuse every call that would act through them, and nothing
// outside changes. Both resolutions give the same answers.
TEST(Paths, LinksThatLeaveTheRootAreRefused)
{
    struct Case {
        const char* name;
        std::function<bool()> call; // true when the call succeeded
    };
    // Each call has at least one path that passes through a bad link; the move and copy cases put
    // it on the source or on the target side. The absolute link is refused even though its target
    // lies inside the root, because any absolute target counts as leaving. One ini case spells the
    // link Out, so the check also has to hold after matching without regard to case.
    const Case refused[] = {
        { "create below a link out", [] { return opens(u"C:\\out\\x.txt", GENERIC_WRITE, CREATE_NEW); } },
        { "create below a climbing link", [] { return opens(u"C:\\climb\\x.txt", GENERIC_WRITE, CREATE_ALWAYS); } },
        { "open a file link out", [] { return opens(u"C:\\file_link", GENERIC_READ, OPEN_EXISTING); } },
        { "create through a dangling link", [] { return opens(u"C:\\dangling", GENERIC_WRITE, CREATE_ALWAYS); } },
        { "absolute link into the root", [] { return opens(u"C:\\absolute_inside\\a.txt", GENERIC_READ, OPEN_EXISTING); } },
        { "ini write of an outside file",
            [] { return WritePrivateProfileStringW(u"S", u"K", u"V", u"C:\\out\\settings.ini") != FALSE; } },
        { "ini write of a new outside file",
            [] { return WritePrivateProfileStringW(u"S", u"K", u"V", u"C:\\Out\\new.ini") != FALSE; } },
        { "folder below a link out", [] { return CreateDirectoryW(u"C:\\out\\folder", nullptr) != FALSE; } },
        { "delete below a link out", [] { return DeleteFileW(u"C:\\out\\victim.txt") != FALSE; } },
        { "move out of the root", [] { return MoveFileExW(u"C:\\sub\\a.txt", u"C:\\out\\a.txt", 0) != FALSE; } },
        { "move into the root", [] { return MoveFileExW(u"C:\\out\\victim.txt", u"C:\\stolen.txt", 0) != FALSE; } },
        { "copy out of the root", [] { return CopyFileW(u"C:\\sub\\a.txt", u"C:\\climb\\copy.txt", TRUE) != FALSE; } },
        { "search below a link out",
            [] {
                WIN32_FIND_DATAW data;
                HANDLE search = FindFirstFileW(u"C:\\out\\*", &data);
                // A search that did open is closed here, and the case then counts as succeeded,
                // which the loop below reports as a failure.
                return search != INVALID_HANDLE_VALUE && FindClose(search);
            } },
    };
    // Everything is built afresh for each resolution, so files made in the first round cannot
    // affect the second.
    for (BeneathResolution resolution : { BeneathResolution::Kernel, BeneathResolution::Walk }) {
        SCOPED_TRACE(resolution == BeneathResolution::Kernel ? "kernel" : "walk");
        PosixFileDriver driver(resolution);
        ScopedFileDriver installed(driver);
        TempRoot root("paths-links");
        const auto outside = testing_support::makeTempDir("paths-outside");
        std::ofstream(outside / "victim.txt") << "keep";
        std::ofstream(outside / "settings.ini") << "[S]\r\nK=outside\r\n";
        const auto drive = root.folder() / "c";
        root.write("c/sub/a.txt", "inside");
        std::filesystem::create_directory_symlink(outside, drive / "out");
        // A relative target starts from the folder that holds the link: from c, the first .. is
        // the root and the second its parent, where both temporary folders lie.
        std::filesystem::create_directory_symlink(
            std::filesystem::path("..") / ".." / outside.filename(), drive / "climb");
        std::filesystem::create_symlink(outside / "victim.txt", drive / "file_link");
        // The target does not exist. Following this link with CREATE_ALWAYS would make new.txt
        // outside, which the listing of that folder below would show.
        std::filesystem::create_symlink(outside / "new.txt", drive / "dangling");
        std::filesystem::create_directory_symlink(drive / "sub", drive / "absolute_inside");
        std::filesystem::create_directory_symlink("sub", drive / "inside");
        // The link names itself, so resolving it never ends at a folder.
        std::filesystem::create_directory_symlink("loop", drive / "loop");
        ASSERT_TRUE(std::filesystem::exists(drive / "climb" / "victim.txt")) << "the climbing link reaches out";

        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            SetLastError(0);
            EXPECT_FALSE(c.call());
            EXPECT_EQ(GetLastError(), ERROR_PATH_OUTSIDE_ROOT);
        }
        char16_t value[16] {};
        // The file does hold a value for K, so getting the default back shows that it was not
        // opened.
        GetPrivateProfileStringW(u"S", u"K", u"none", value, 16, u"C:\\out\\settings.ini");
        EXPECT_EQ(std::u16string(value), u"none") << "an outside file is not read either";
        // Exactly the two original files remain: nothing was created, copied or moved in, and
        // neither the delete nor the move took victim.txt away.
        EXPECT_EQ(namesIn(outside), (std::set<std::string> { "settings.ini", "victim.txt" }));
        EXPECT_EQ(fileText(outside / "victim.txt"), "keep");
        EXPECT_EQ(fileText(outside / "settings.ini"), "[S]\r\nK=outside\r\n");

        // A loop has an error code of its own, apart from that of links that lead out.
        EXPECT_FALSE(opens(u"C:\\loop\\x.txt", GENERIC_WRITE, CREATE_NEW));
        EXPECT_EQ(GetLastError(), ERROR_CANT_RESOLVE_FILENAME);

        // A link that stays inside is followed, whatever the case of the names.
        EXPECT_TRUE(opens(u"C:\\Inside\\A.TXT", GENERIC_READ, OPEN_EXISTING));
        EXPECT_TRUE(opens(u"C:\\inside\\y.txt", GENERIC_WRITE, CREATE_NEW));
        // The file created through the link lands in the folder the link points to.
        EXPECT_TRUE(std::filesystem::is_regular_file(drive / "sub" / "y.txt"));
        EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"V", u"C:\\inside\\s.ini"));
        EXPECT_EQ(fileText(drive / "sub" / "s.ini"), "[S]\r\nK=V\r\n");
        // A listing shows what can be reached and nothing else.
        WIN32_FIND_DATAW data;
        // FindFirstFileW already fills in the first entry, so the loop below stores a name before
        // it asks for the next.
        HANDLE search = FindFirstFileW(u"C:\\*", &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        std::set<std::u16string> listed;
        do
            listed.insert(data.cFileName);
        while (FindNextFileW(search, &data));
        EXPECT_TRUE(FindClose(search));
        // The links that lead out, dangle or loop are left out, while the good link appears under
        // its own name. The refused move left no stolen.txt either.
        EXPECT_EQ(listed, (std::set<std::u16string> { u"inside", u"sub" }));
    }
}

// What the program creates under the root is its owner's alone.
TEST(Paths, CreatedFilesAndFoldersAreOwnerOnly)
{
    TempRoot root("paths-private");
    ASSERT_TRUE(CreateDirectoryW(u"C:\\vokgas", nullptr));
    ASSERT_TRUE(opens(u"C:\\vokgas\\vokgas.vdb", GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
    auto mode = [](const std::filesystem::path& path) {
        struct stat info { };
        // A failed stat gives 0777, which matches neither expected mode, so a missing entry fails
        // the test.
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0777u;
    };
    EXPECT_EQ(mode(root.folder() / "c" / "vokgas"), 0700u);
    // Files get no execute permission, which folders need in order to be entered.
    EXPECT_EQ(mode(root.folder() / "c" / "vokgas" / "vokgas.vdb"), 0600u);
}

namespace {

// Counts the folder listings, and shows every folder with the change time the test sets: one
// long past lets a listing be kept, as a folder that no one touched for a while has.
class ListingDriver final : public PassThroughFileDriver {
public:
    using PassThroughFileDriver::PassThroughFileDriver;

    // Counts both kinds of listing, so a lookup cannot avoid the count by using the other call.
    int listings { 0 };
    // In seconds since 1970; the test moves it by hand to announce a change.
    std::int64_t folderChanged { 0 };

    int list(const std::filesystem::path& folder, std::vector<DirectoryItem>& items) override
    {
        ++listings;
        return m_inner.list(folder, items);
    }
    int listNames(const std::filesystem::path& folder, std::vector<std::string>& names) override
    {
        ++listings;
        return m_inner.listNames(folder, names);
    }
    // Replaces the change time only for folders that were found; files and failures pass through
    // as they are. The nanoseconds are fixed at zero so that two looks at an unchanged folder
    // agree exactly.
    int status(const std::filesystem::path& path, FileStatus& status) override
    {
        int result = m_inner.status(path, status);
        if (result == 0 && status.isDirectory) {
            status.changedSeconds = folderChanged;
            status.changedNanoseconds = 0;
        }
        return result;
    }
};

}

TEST(Paths, MissingNamesAreLookedForWithoutListingAnUnchangedFolder)
{
    TempRoot root("paths-kept-listing");
    root.write("c/shop/data.vdb", "x");
    // Wraps the driver in use at this point, so the real files are still reached through it.
    ListingDriver driver(fileDriver());
    ScopedFileDriver guard(driver);
    driver.folderChanged = 1000000000; // 2001

    auto missing = mapPath(u"C:\\Shop\\Data.VJR");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->found);
    EXPECT_EQ(missing->path, root.folder() / "c" / "shop" / "data.vjr");
    // The folder shop is found by its lower-case name without a listing. Neither Data.VJR nor
    // data.vjr exists in it, so shop is read once to look for other spellings.
    EXPECT_EQ(driver.listings, 1);
    // The folder has not changed since: its listing answers.
    missing = mapPath(u"c:\\shop\\DATA.vjr");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->found);
    EXPECT_EQ(driver.listings, 1);
    // A name that differs in case is found once the folder shows a change.
    root.write("c/shop/DATA.VJR", "journal");
    // The pinned time hides the real change made by the write, so it has to be moved by hand; any
    // difference makes the kept listing out of date.
    driver.folderChanged += 1;
    auto found = mapPath(u"c:\\shop\\data.vjr");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->found);
    EXPECT_EQ(found->path, root.folder() / "c" / "shop" / "DATA.VJR");
    EXPECT_EQ(driver.listings, 2);
    HANDLE file = CreateFileW(u"C:\\SHOP\\data.vjr", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The word journal has 7 bytes, so this is the file written above.
    EXPECT_EQ(GetFileSize(file, nullptr), 7u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(Paths, NamesAddedToAFolderJustChangedAreFound)
{
    // The folder's real change time: its listing is not kept while that is recent, and a later
    // change moves it.
    TempRoot root("paths-recent-listing");
    root.write("c/shop/data.vdb", "x");
    // The second name is added just after the first round changed the folder, when an outdated
    // listing would do the most harm.
    for (const char* name : { "Data.Vjr", "DATA.VIX" }) {
        SCOPED_TRACE(name);
        std::string lower = name;
        // Taking the character as unsigned keeps a negative char from reaching tolower, where it
        // would be undefined.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::u16string windows = u"c:\\shop\\" + std::u16string(lower.begin(), lower.end());
        // This lookup reads the folder before the file exists. If its listing were kept, the
        // lookup after the write would still miss the name.
        auto before = mapPath(windows);
        ASSERT_TRUE(before);
        EXPECT_FALSE(before->found);
        root.write(std::filesystem::path("c/shop") / name, "y");
        auto after = mapPath(windows);
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->found);
        EXPECT_EQ(after->path, root.folder() / "c" / "shop" / name);
    }
}

TEST(Paths, NamesThatDifferInCaseAreMatchedOnlyWhereTheyCanBeReached)
{
    TempRoot root("paths-case-links");
    const auto outside = testing_support::makeTempDir("paths-case-outside");
    std::ofstream(outside / "victim.txt") << "keep";
    const auto drive = root.folder() / "c";
    root.write("c/shop/Kept.TXT", "inside");
    std::filesystem::create_symlink(outside / "victim.txt", drive / "shop" / "Escape.TXT");
    std::filesystem::create_symlink("Kept.TXT", drive / "shop" / "Linked.TXT");
    std::filesystem::create_symlink("Gone.TXT", drive / "shop" / "Dangling.TXT");
    struct Case {
        const char16_t* path;
        bool found;
        const char* host; // below c/shop
    };
    // Matching by case considers only entries that can be reached. A link to a file inside matches
    // and keeps its own name, not that of its target. The links that lead out or dangle are
    // treated as absent, so the answer is the lower-case name of a file not found.
    const Case cases[] = {
        { u"C:\\shop\\kept.txt", true, "Kept.TXT" },
        { u"C:\\shop\\linked.txt", true, "Linked.TXT" },
        { u"C:\\shop\\escape.txt", false, "escape.txt" },
        { u"C:\\shop\\dangling.txt", false, "dangling.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto mapped = mapPath(c.path);
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->found, c.found);
        EXPECT_EQ(mapped->path, drive / "shop" / c.host);
    }
}

TEST(Paths, NamesAsGivenAreFoundWithoutAListing)
{
    TempRoot root("paths-as-given");
    root.write("c/shop/Data.VJR", "journal");
    root.write("c/Store/Items.DAT", "items");
    struct Case {
        const char16_t* path;
        const char* host; // below c
        int listings; // of the folders on the way
    };
    // The lower-case name and the name as given can each be tested directly. Only when both fail
    // must the folder be read to compare its entries.
    const Case cases[] = {
        { u"C:\\shop\\Data.VJR", "shop/Data.VJR", 0 }, // the last name as given
        { u"C:\\Store\\Items.DAT", "Store/Items.DAT", 0 }, // every name as given
        { u"c:\\SHOP\\Data.VJR", "shop/Data.VJR", 0 }, // a folder in lower case, then the name as given
        { u"C:\\shop\\data.Vjr", "shop/Data.VJR", 1 }, // neither the name nor its lower case: the folder is read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // A new driver for each case starts the count at zero.
        ListingDriver driver(fileDriver());
        ScopedFileDriver guard(driver);
        auto mapped = mapPath(c.path);
        ASSERT_TRUE(mapped);
        EXPECT_TRUE(mapped->found);
        EXPECT_EQ(mapped->path, root.folder() / "c" / c.host);
        // Checked before the file is opened, because CreateFileW resolves the path again and could
        // add to the count.
        EXPECT_EQ(driver.listings, c.listings);
        HANDLE file = CreateFileW(c.path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetFileSize(file, nullptr), static_cast<DWORD>(root.read(std::filesystem::path("c") / c.host).size()));
        EXPECT_TRUE(CloseHandle(file));
    }
}

TEST(Paths, NamesThatDifferOnlyInCaseResolveInOneOrder)
{
    // The lower-case name first, then the name as given, then the first match in byte order;
    // for folders on the way as for the last name.
    TempRoot root("paths-case-order");
    // Each file holds its own path as its content, so reading it tells which of the similar names
    // was opened.
    for (const char* name : { "c/pair/Data.TXT", "c/pair/DATA.txt", "c/trio/data.txt", "c/trio/Data.TXT", "c/Dup/x.txt",
             "c/DUP/x.txt" })
        root.write(name, name);
    struct Case {
        const char16_t* path;
        const char* host; // below c
    };
    // For pair\data.TXT neither data.txt nor data.TXT exists, so byte order decides: A (0x41)
    // sorts before a (0x61) and DATA.txt wins over Data.TXT. In trio the lower-case file wins even
    // when Data.TXT is asked for exactly. The Dup cases apply the same order to a folder.
    const Case cases[] = {
        { u"C:\\pair\\Data.TXT", "pair/Data.TXT" },
        { u"C:\\pair\\DATA.txt", "pair/DATA.txt" },
        { u"C:\\pair\\data.TXT", "pair/DATA.txt" },
        { u"C:\\trio\\Data.TXT", "trio/data.txt" },
        { u"C:\\TRIO\\DATA.TXT", "trio/data.txt" },
        { u"C:\\Dup\\x.txt", "Dup/x.txt" },
        { u"C:\\DUP\\X.TXT", "DUP/x.txt" },
        { u"C:\\dup\\x.txt", "DUP/x.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto mapped = mapPath(c.path);
        ASSERT_TRUE(mapped);
        EXPECT_TRUE(mapped->found);
        EXPECT_EQ(mapped->path, root.folder() / "c" / c.host);
        HANDLE file = CreateFileW(c.path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        char bytes[32] {};
        DWORD read = 0;
        // The paths stored as content have at most 15 characters, so one read into 31 bytes takes
        // them whole.
        EXPECT_TRUE(ReadFile(file, bytes, sizeof bytes - 1, &read, nullptr));
        EXPECT_EQ(std::string(bytes, read), std::string("c/") + c.host);
        EXPECT_TRUE(CloseHandle(file));
    }
}

TEST(Paths, FolderListingsNameEveryEntryWithTheFolderStatus)
{
    for (BeneathResolution resolution : { BeneathResolution::Kernel, BeneathResolution::Walk }) {
        SCOPED_TRACE(resolution == BeneathResolution::Kernel ? "kernel" : "walk");
        // The driver is called directly and not installed, so its own results are tested without
        // the path mapping.
        PosixFileDriver driver(resolution);
        TempRoot root("paths-listing");
        // More names than one read of the folder's entries holds.
        std::set<std::string> written;
        // Each name has at least 46 characters, so the 3000 together come to more than 130,000
        // bytes.
        for (int i = 0; i < 3000; ++i) {
            std::string name = "entry-with-a-long-name-to-fill-the-reads-" + std::to_string(i) + ".txt";
            root.write(std::filesystem::path("c/many") / name, "");
            written.insert(name);
        }
        const auto outside = testing_support::makeTempDir("paths-listing-outside");
        std::filesystem::create_directory_symlink(outside, root.folder() / "c" / "out");
        const auto folder = root.folder() / "c" / "many";

        std::vector<std::string> names;
        FileStatus status;
        ASSERT_EQ(driver.listNamesWithStatus(folder, names, status), 0);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), written);
        // The set above would hide a name returned twice; comparing the counts reveals it.
        EXPECT_EQ(names.size(), written.size()) << "each name once, without . and ..";
        FileStatus folderStatus;
        ASSERT_EQ(driver.status(folder, folderStatus), 0);
        EXPECT_TRUE(status.isDirectory);
        // The status that comes with the names must describe the same folder, at the same change
        // time, as a separate query; a kept listing is judged by that time.
        EXPECT_TRUE(status.identity == folderStatus.identity);
        EXPECT_EQ(status.changedSeconds, folderStatus.changedSeconds);
        EXPECT_EQ(status.changedNanoseconds, folderStatus.changedNanoseconds);
        std::vector<std::string> plain;
        ASSERT_EQ(driver.listNames(folder, plain), 0);
        // Compared as vectors, so both calls must also give the names in the same order.
        EXPECT_EQ(plain, names);

        struct Refused {
            const char* name;
            std::filesystem::path path;
            int result;
        };
        // Failures come back as negative errno values, apart from a link out of the root, which
        // has its own constant.
        const Refused refused[] = {
            { "a file", folder / *written.begin(), -ENOTDIR },
            { "a missing folder", root.folder() / "c" / "none", -ENOENT },
            { "a link out of the root", root.folder() / "c" / "out", kLeavesRoot },
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(driver.listNamesWithStatus(r.path, names, status), r.result);
            EXPECT_EQ(driver.listNames(r.path, plain), r.result);
        }
    }
}

TEST(Paths, AMissingFolderOnTheWayIsLookedForInTheFolderAboveItsKeptListing)
{
    TempRoot root("paths-missing-folder");
    root.write("c/vokgas/Images/Logo.GIF", "logo");
    root.write("c/vokgas/data.vdb", "x");
    ListingDriver driver(fileDriver());
    ScopedFileDriver guard(driver);
    driver.folderChanged = 1000000000; // long past: listings are kept
    struct Case {
        const char16_t* path;
        bool found;
        const char* host; // below c
        int listings; // since the first case
    };
    // The counts add up, because one driver serves all the cases. The first case reads vokgas to
    // look for pictures, and the next two reuse that listing; below a missing folder nothing is
    // left to read, so the other names are simply put in lower case. The fourth finds Images in
    // the same listing and reads that folder for Logo.GIF, making 2. The last needs only listings
    // already kept.
    const Case cases[] = {
        { u"C:\\vokGas\\pictures\\button_login.gif", false, "vokgas/pictures/button_login.gif", 1 },
        { u"C:\\vokGas\\pictures\\button_exit.gif", false, "vokgas/pictures/button_exit.gif", 1 },
        { u"c:\\vokgas\\pictures\\more\\deeper.gif", false, "vokgas/pictures/more/deeper.gif", 1 },
        { u"C:\\vokGas\\images\\logo.gif", true, "vokgas/Images/Logo.GIF", 2 },
        { u"C:\\vokGas\\images\\none.gif", false, "vokgas/Images/none.gif", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto mapped = mapPath(c.path);
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->found, c.found);
        EXPECT_EQ(mapped->path, root.folder() / "c" / c.host);
        EXPECT_EQ(driver.listings, c.listings);
    }
}
