// The application object's start-up work: the ini settings, the database object it creates and
// owns, the general setup record, the look-and-feel number and the log.
#include "framework/vokApplication.h"

#include "framework/DateHelpers.h"
#include "framework/PathSeparator.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokDatabase.h"
#include "framework/vokPrinter.h"
#include "framework/vokPrinterRecordManager.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Streams.h"

#include <array>

namespace {

constexpr plat::DWORD kProfileBufferSize = 260;
constexpr char16_t kLogFileName[] = u"vokApplicationLog.txt";
constexpr char16_t kPrintersFileName[] = u"vokPrinters.dat";

struct Edition {
    const char16_t* id;
    const char16_t* databaseFile;
};

constexpr Edition kEditions[] = {
    { u"VOKPOS", u"C:\\vokPos\\vokPos.vdb" },
    { u"VOKGAS", u"C:\\vokGas\\vokGas.vdb" },
    { u"VOKDISTRIBUTOR", u"C:\\vokDistributor\\vokDistributor.vdb" },
    { u"VOKVIDEO", u"C:\\vokVideo\\vokVideo.vdb" },
    { u"VOKSALON", u"C:\\vokSalon\\vokSalon.vdb" },
    { u"VOKRESTAURANT", u"C:\\vokRestaurant\\vokRestaurant.vdb" },
    { u"VOKBROWSER", u"C:\\vokBrowser\\vokBrowser.vdb" },
    { u"VOKCUSTOMERS", u"C:\\vokCustomers\\vokCustomers.vdb" },
};

vokString readProfile(const vokString& iniPath, const char16_t* section, const char16_t* key, const vokString& fallback)
{
    std::array<char16_t, kProfileBufferSize> buffer {};
    plat::GetPrivateProfileStringW(
        section, key, fallback.getBuffer(), buffer.data(), static_cast<plat::DWORD>(buffer.size()), iniPath.getBuffer());
    return vokString(buffer.data());
}

int readFlag(const vokString& iniPath, const char16_t* section, const char16_t* key)
{
    return readProfile(iniPath, section, key, vokString()).compare(u"Y") == 0 ? 1 : 0;
}

vokString logPath()
{
    return theApplication.getApplicationDirectory() + getPathSeparator() + vokString(kLogFileName);
}

DatabaseFactory s_databaseFactory = nullptr;

void dateFieldOrderOfTheApplication(vokString& part1, vokString& part2, vokString& part3)
{
    theApplication.getDateFieldOrder(part1, part2, part3);
}

// The helpers of other layers that ask the application object.
void installApplicationSources()
{
    setDateFieldOrderSource(dateFieldOrderOfTheApplication);
}

}

int readConnectionSettings(const vokString& iniPath, vokString& connectionString, int& multiUser,
    vokString& serverAddress, int& sqlDatabase, vokString& sqlDialect, int& rebuild)
{
    vokString upper = iniPath;
    upper.toUpper();
    const Edition* edition = nullptr;
    for (const auto& candidate : kEditions) {
        if (upper.contains(candidate.id, true)) {
            edition = &candidate;
            break;
        }
    }
    if (!edition) {
        vokApplication::showMessage(u"Configuration file not found!", iniPath);
        return 0;
    }
    sqlDatabase = readFlag(iniPath, u"CONNECTIONTYPE", u"SqlDb");
    sqlDialect = readProfile(iniPath, u"CONNECTIONTYPE", u"SqlDialect", vokString());
    multiUser = readFlag(iniPath, u"CONNECTIONTYPE", u"Multiuser");
    connectionString = readProfile(iniPath, u"Connection", u"ConnectionString", edition->databaseFile);
    if (connectionString.length() == 0)
        connectionString = edition->databaseFile;
    serverAddress = readProfile(iniPath, u"Connection", u"ServerIPAddress", u"127.0.0.1");
    if (serverAddress.length() == 0)
        serverAddress = u"127.0.0.1";
    rebuild = readFlag(iniPath, u"CONNECTIONTYPE", u"RebuildDatabase");
    return 1;
}

int writeRebuildDatabaseSetting(const vokString& iniPath, int flag)
{
    plat::WritePrivateProfileStringW(u"CONNECTIONTYPE", u"RebuildDatabase", flag ? u"Y" : u"N", iniPath.getBuffer());
    return 1;
}

vokString getPrintersFilePath()
{
    return theApplication.getApplicationDirectory() + getPathSeparator() + vokString(kPrintersFileName);
}

int vokApplication::getReportPrinter(vokPrinterRecord& record)
{
    constexpr int kReportPrinter = 10;
    std::vector<vokPrinterRecord> printers;
    vokPrinterRecordManager manager;
    // A damaged file still gives the records it could read.
    if (manager.loadPrinters(printers) != 1 && printers.empty())
        return 0;
    for (const auto& printer : printers) {
        if (printer.type == kReportPrinter) {
            record = printer;
            return 1;
        }
    }
    return 0;
}

int vokApplication::getPrinterNames(std::vector<vokString>& names)
{
    names.clear();
    return vokPrinter::enumPrinters(names);
}

int vokApplication::showMessage(const vokString& text, const vokString& caption)
{
    return plat::MessageBoxW(nullptr, text.getBuffer(), caption.getBuffer(), plat::MB_OK);
}

void vokApplication::init(const vokString& editionId, const vokString& applicationFolder, const vokString& imagesFolder)
{
    m_editionId = editionId;
    m_applicationFolder = applicationFolder;
    m_imagesFolder = imagesFolder;
    installApplicationSources();
    plat::FileStream log(plat::_wfopen(logPath().getBuffer(), u"wt"));
}

void vokApplication::log(const vokString& text)
{
    plat::FileStream log(plat::_wfopen(logPath().getBuffer(), u"at"));
    if (!log)
        return;
    // One line per event: the line end of a text that brings its own (the system's messages do)
    // is not doubled.
    std::string body = text.toUtf8();
    while (!body.empty() && (body.back() == '\r' || body.back() == '\n'))
        body.pop_back();
    std::string line = getTimestamp().toUtf8() + ": " + body + "\n";
    std::fputs(line.c_str(), log.get());
}

void vokApplication::openDatabase(const vokString& iniPath)
{
    m_database = nullptr;
    m_ownedDatabase.reset();
    vokString connectionString;
    vokString serverAddress;
    vokString sqlDialect;
    int multiUser = 0;
    int sqlDatabase = 0;
    int rebuild = 0;
    readConnectionSettings(iniPath, connectionString, multiUser, serverAddress, sqlDatabase, sqlDialect, rebuild);
    if (s_databaseFactory)
        m_ownedDatabase = s_databaseFactory(sqlDatabase, sqlDialect);
    m_database = m_ownedDatabase.get();
    installApplicationSources();
}

void vokApplication::setDatabase(vokDatabase* database)
{
    m_ownedDatabase.reset();
    m_database = database;
    installApplicationSources();
}

void vokApplication::setDatabaseFactory(DatabaseFactory factory)
{
    s_databaseFactory = factory;
}

void vokApplication::loadLookAndFeel()
{
    if (!m_database || !m_database->IsConnected())
        return;
    ScopedRecordset recordset(*m_database);
    if (recordset.open(u"generalsetup") && recordset.moveFirst())
        m_lookAndFeel = recordset.field(u"lookandfeel").toInt();
}

int vokApplication::loadGeneralSetup(GeneralSetupInfo& record)
{
    if (!m_database)
        return 0;
    record.datePart1 = u"MONTH";
    record.datePart2 = u"DAY";
    record.datePart3 = u"YEAR";
    record.telephoneFormat = u"(###) ###-####";
    ScopedRecordset recordset(*m_database);
    if (!recordset.open(u"generalsetup") || !recordset.moveFirst())
        return 0;
    auto flag = [&](const char16_t* column) { return recordset.field(column).compare(u"Y") == 0 ? 1 : 0; };
    record.startHour = recordset.field(u"starthour").toInt();
    record.startMinute = recordset.field(u"startminute").toInt();
    record.endHour = recordset.field(u"endhour").toInt();
    record.endMinute = recordset.field(u"endminute").toInt();
    record.printSmallReceipts = flag(u"printsmallreceipts");
    record.autoShipInvoices = flag(u"autoshipinvoices");
    record.appointmentIncrement = recordset.field(u"appointmentincrement").toInt();
    record.datePart1 = recordset.field(u"dateformatpart1");
    record.datePart2 = recordset.field(u"dateformatpart2");
    record.datePart3 = recordset.field(u"dateformatpart3");
    record.telephoneFormat = recordset.field(u"telephoneformat");
    if (record.datePart1.length() == 0 || record.datePart2.length() == 0 || record.datePart3.length() == 0) {
        record.datePart1 = u"MONTH";
        record.datePart2 = u"DAY";
        record.datePart3 = u"YEAR";
    }
    if (record.telephoneFormat.length() == 0)
        record.telephoneFormat = u"(###) ###-####";
    return 1;
}

int vokApplication::getDateFieldOrder(vokString& part1, vokString& part2, vokString& part3)
{
    GeneralSetupInfo record;
    record.datePart1 = u"MONTH";
    record.datePart2 = u"DAY";
    record.datePart3 = u"YEAR";
    loadGeneralSetup(record);
    part1 = record.datePart1;
    part2 = record.datePart2;
    part3 = record.datePart3;
    return 1;
}

int vokApplication::getTelephoneFormat(vokString& format)
{
    GeneralSetupInfo record;
    record.telephoneFormat = u"(###) ###-####";
    loadGeneralSetup(record);
    format = record.telephoneFormat;
    return 1;
}
