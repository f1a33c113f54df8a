#include "shell/Startup.h"

#include "common/DatabaseErrorText.h"
#include "data/vokDbADO.h"
#include "framework/MessageBoxes.h"
#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "framework/vokFrame.h"
#include "framework/vokLanguageSettingsRecord.h"
#include "platform/ApplicationLog.h"
#include "platform/DisplayDriver.h"
#include "platform/Profile.h"
#include "platform/Termination.h"
#include "platform/User.h"
#include "schema/DatabaseSchema.h"
#include "shell/ApplicationHooks.h"
#include "shell/mainFrame.h"

#include <array>
#include <cstdio>
#include <string>

const char16_t kApplicationIniPath[] = u"c:\\vokgas\\vokGas.ini";
const char16_t kApplicationFolder[] = u"c:\\vokGas";
const char16_t kImagesFolder[] = u"c:\\vokgas\\images";
const char16_t kDictionaryFolder[] = u"c:\\vokgas";

namespace {

constexpr char16_t kSqlDatabaseName[] = u"vokgas";
constexpr std::size_t kImagesFolderSize = 260;

struct ConnectionSettings {
    vokString connectionString;
    vokString serverAddress;
    vokString sqlDialect;
    int multiUser { 0 };
    int sqlDatabase { 0 };
    int rebuild { 0 };
};

ConnectionSettings readSettings(const vokString& iniPath)
{
    ConnectionSettings settings;
    // A failure (a path of no edition) has said so in a box already; the defaults stand.
    (void)readConnectionSettings(iniPath, settings.connectionString, settings.multiUser, settings.serverAddress,
        settings.sqlDatabase, settings.sqlDialect, settings.rebuild);
    return settings;
}

// Texts that the platform logs go to the application log.
class ApplicationLogSink final : public plat::LogSink {
public:
    void write(std::u16string_view text) override { vokApplication::log(vokString(std::u16string(text).c_str())); }
};

// Creates and seeds a new SQL database once: the flag goes back to "N" whatever happens, and any
// failure is silent; the application's own connection follows.
void rebuildSqlDatabase(const vokString& iniPath, const ConnectionSettings& settings)
{
    {
        vokDbADO server;
        server.setServerType(settings.sqlDialect);
        server.CreateDatabase(settings.connectionString, kSqlDatabaseName, vokString());
        if (server.OpenDatabase(settings.connectionString, 0, vokString()) == 1) {
            buildDatabaseSchema(server);
            seedDatabase(server);
            // No RebuildDatabase here: the SQL back end leaves that to the server's own tools
            // and says so in a box, which a fresh database does not need.
            server.CloseDatabase();
        }
    }
    // A flag left at Y runs this again at the next start, which seeds only the rows still missing.
    (void)writeRebuildDatabaseSetting(iniPath, 0);
}

}

vokString readImagesFolderSetting(const vokString& iniPath)
{
    std::array<char16_t, kImagesFolderSize> buffer {};
    plat::GetPrivateProfileStringW(u"IMAGES", u"ImageFolder", u"", buffer.data(),
        static_cast<plat::DWORD>(buffer.size()), iniPath.getBuffer());
    vokString folder(buffer.data());
    folder.trim();
    while (folder.length() > 1 && (folder.endsWith(u"\\", true) || folder.endsWith(u"/", true)))
        folder = folder.left(folder.length() - 1);
    return folder.length() > 0 ? folder : vokString(kImagesFolder);
}

int connectApplicationDatabase(vokDatabase* database, const vokString& iniPath)
{
    if (!database)
        return 0;
    ConnectionSettings settings = readSettings(iniPath);
    if (database->OpenDatabase(settings.connectionString, settings.multiUser, settings.serverAddress) == 1)
        return 1;
    showWarningBox(nullptr, databaseError(database).text(), u"Connection Error");
    return 0;
}

int runApplication(plat::HINSTANCE instance, const MainFrameFactory& makeFrame)
{
    ApplicationLogSink logSink;
    plat::ScopedLogSink installedLog(logSink);

    installApplicationHooks();
    const vokString iniPath(kApplicationIniPath);
    theApplication.openDatabase(iniPath);
    theApplication.init(getGasStationEditionId(), kApplicationFolder, readImagesFolderSetting(iniPath));
    ConnectionSettings settings = readSettings(iniPath);
    if (settings.sqlDatabase && settings.rebuild)
        rebuildSqlDatabase(iniPath, settings);

    vokDatabase* database = theApplication.getDatabase();
    if (!connectApplicationDatabase(database, iniPath))
        return 0;
    theApplication.loadLookAndFeel();
    loadLanguageSettings(vokString(kDictionaryFolder) + getPathSeparator());

    std::unique_ptr<vokFrame> frame = makeFrame();
    int exitCode = 0;
    if (frame && plat::IsWindow(frame->getHandle())) {
        frame->setInstanceHandle(instance);
        // The loop's answer is its quit code, which the program does not pass on.
        (void)frame->run();
    } else {
        // Without its window the program cannot go on, and no box of its own can show why.
        const char16_t reason[] = u"The main window could not be made: the window system refused to create it. The program ends.";
        std::fprintf(stderr, "vokgas: %s\n", vokString(reason).toUtf8().c_str());
        vokApplication::log(vokString(reason));
        exitCode = 1;
    }
    database->CloseDatabase();
    frame.reset();
    return exitCode;
}

int wWinMain(plat::HINSTANCE instance, plat::HINSTANCE, plat::LPWSTR, int)
{
    // From here on SIGINT and SIGTERM end the program as closing its main window does.
    plat::installTerminationHandlers();
    std::string failure;
    if (!plat::openDisplayDriver(failure)) {
        std::fprintf(stderr, "vokgas: %s\n", failure.c_str());
        return 1;
    }
    int exitCode = runApplication(instance, [] { return std::make_unique<mainFrame>(); });
    // The database object goes while the platform still serves it, not among the static
    // destructors at exit.
    theApplication.setDatabase(nullptr);
    return exitCode;
}
