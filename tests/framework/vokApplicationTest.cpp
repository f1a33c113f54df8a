#include "framework/vokApplication.h"

#include "framework/vokPrinterRecordManager.h"

#include "framework/DateHelpers.h"
#include "framework/vokDatabase.h"
#include "platform/MessageBox.h"
#include "schema/FakeDatabase.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Settings {
    vokString connection { u"unset" };
    int multiUser { -1 };
    vokString server { u"unset" };
    int sql { -1 };
    vokString dialect { u"unset" };
    int rebuild { -1 };
    int result { -1 };
};

Settings read(const char16_t* iniPath)
{
    Settings s;
    s.result = readConnectionSettings(iniPath, s.connection, s.multiUser, s.server, s.sql, s.dialect, s.rebuild);
    return s;
}

std::u16string text(const vokString& value)
{
    return value.getBuffer();
}

TEST(vokApplicationTest, ConnectionSettingsFollowTheIniAndTheEditionInThePath)
{
    TempRoot root("appini");
    Settings none = read(u"c:\\vokgas\\vokGas.ini");
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.sql, 0);
    EXPECT_EQ(none.multiUser, 0);
    EXPECT_EQ(none.rebuild, 0);
    EXPECT_EQ(text(none.connection), u"C:\\vokGas\\vokGas.vdb");
    EXPECT_EQ(text(none.server), u"127.0.0.1");
    EXPECT_EQ(text(none.dialect), u"");

    root.write("c/vokgas/vokgas.ini",
        "[CONNECTIONTYPE]\r\nSqlDb=y\r\nMultiuser=Yes\r\nSqlDialect=POSTGRES\r\n[Connection]\r\nConnectionString=\r\n"
        "ServerIPAddress=10.1.2.3\r\n");
    Settings set = read(u"c:\\vokgas\\vokGas.ini");
    EXPECT_EQ(set.sql, 1);
    EXPECT_EQ(set.multiUser, 0);
    EXPECT_EQ(text(set.dialect), u"POSTGRES");
    EXPECT_EQ(text(set.connection), u"C:\\vokGas\\vokGas.vdb");
    EXPECT_EQ(text(set.server), u"10.1.2.3");

    EXPECT_EQ(writeRebuildDatabaseSetting(u"c:\\vokgas\\vokGas.ini", 1), 1);
    EXPECT_EQ(read(u"c:\\vokgas\\vokGas.ini").rebuild, 1);
    EXPECT_EQ(writeRebuildDatabaseSetting(u"c:\\vokgas\\vokGas.ini", 0), 1);
    EXPECT_EQ(read(u"c:\\vokgas\\vokGas.ini").rebuild, 0);
    EXPECT_NE(root.read("c/vokgas/vokgas.ini").find("RebuildDatabase=N"), std::string::npos);

    EXPECT_EQ(text(read(u"c:\\vokpos\\vokgas\\x.ini").connection), u"C:\\vokPos\\vokPos.vdb");
}

TEST(vokApplicationTest, AnIniPathWithoutEditionIsRefusedWithABox)
{
    TempRoot root("appnoedition");
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver scope(boxes);
    Settings refused = read(u"c:\\other\\settings.ini");
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(text(refused.connection), u"unset");
    EXPECT_EQ(refused.sql, -1);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0].text, u"Configuration file not found!");
    EXPECT_EQ(boxes.asked()[0].caption, u"c:\\other\\settings.ini");
    EXPECT_EQ(boxes.asked()[0].type, plat::MB_OK);
}

// The installed back-end factory is asked with the ini's settings, and its object is owned
// until the next open or the end of the application object.
TEST(vokApplicationTest, OpenDatabaseAsksTheInstalledFactoryWithTheIniSettings)
{
    struct Asked {
        int sql;
        std::string dialect;
    };
    static std::vector<Asked> asked;
    asked.clear();
    vokApplication::setDatabaseFactory([](int sql, const vokString& dialect) -> std::unique_ptr<vokDatabase> {
        asked.push_back({ sql, dialect.toUtf8() });
        return std::make_unique<FakeDatabase>();
    });
    TempRoot root("appdb");
    {
        root.write("c/vokgas/vokgas.ini", "[CONNECTIONTYPE]\nSqlDb=Y\nSqlDialect=POSTGRES\n");
        vokApplication application;
        application.openDatabase(u"c:\\vokgas\\vokGas.ini");
        EXPECT_NE(application.getDatabase(), nullptr);
        root.write("c/vokgas/vokgas.ini", "[CONNECTIONTYPE]\nSqlDb=N\n");
        application.openDatabase(u"c:\\vokgas\\vokGas.ini");
        EXPECT_NE(application.getDatabase(), nullptr);
    }
    vokApplication::setDatabaseFactory(nullptr);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].sql, 1);
    EXPECT_EQ(asked[0].dialect, "POSTGRES");
    EXPECT_EQ(asked[1].sql, 0);

    // Without a factory there is no database to open.
    vokApplication application;
    application.openDatabase(u"c:\\vokgas\\vokGas.ini");
    EXPECT_EQ(application.getDatabase(), nullptr);
}

TEST(vokApplicationTest, GeneralSetupFallsBackPartByPart)
{
    FakeDatabase database;
    theApplication.setDatabase(&database);
    GeneralSetupInfo missing;
    EXPECT_EQ(theApplication.loadGeneralSetup(missing), 0);
    EXPECT_EQ(text(missing.datePart1), u"MONTH");
    EXPECT_EQ(text(missing.telephoneFormat), u"(###) ###-####");

    database.tables.push_back(FakeDatabase::Table { u"generalsetup", {}, {} });
    for (const char* column : { "starthour", "printsmallreceipts", "autoshipinvoices", "dateformatpart1",
             "dateformatpart2", "dateformatpart3", "telephoneformat", "lookandfeel" })
        database.tables.back().columns.push_back(FakeDatabase::Column { vokString(column), 20, false });
    database.insertRow(u"generalsetup",
        { { "starthour", "7" }, { "printsmallreceipts", "y" }, { "autoshipinvoices", "1" },
            { "dateformatpart1", "DAY" }, { "dateformatpart2", "" }, { "dateformatpart3", "MONTH" },
            { "telephoneformat", "" }, { "lookandfeel", "5" } });
    GeneralSetupInfo record;
    EXPECT_EQ(theApplication.loadGeneralSetup(record), 1);
    EXPECT_EQ(record.startHour, 7);
    EXPECT_EQ(record.printSmallReceipts, 1);
    EXPECT_EQ(record.autoShipInvoices, 0);
    EXPECT_EQ(text(record.datePart1), u"MONTH");
    EXPECT_EQ(text(record.datePart3), u"YEAR");
    EXPECT_EQ(text(record.telephoneFormat), u"(###) ###-####");
    EXPECT_EQ(database.countOf("RecordsetClose"), 2);

    theApplication.loadLookAndFeel();
    EXPECT_EQ(theApplication.getLookAndFeel(), 5);
    // The date helpers ask the application for the order.
    database.tables.back().rows.clear();
    database.insertRow(u"generalsetup", { { "dateformatpart1", "YEAR" }, { "dateformatpart2", "MONTH" }, { "dateformatpart3", "DAY" } });
    EXPECT_EQ(text(getDateFormatPattern()).substr(0, 4), u"yyyy");
    theApplication.setDatabase(nullptr);
    vokString part1;
    vokString part2;
    vokString part3;
    EXPECT_EQ(theApplication.getDateFieldOrder(part1, part2, part3), 1);
    EXPECT_EQ(text(part1), u"MONTH");
}

TEST(vokApplicationTest, AdminHasEveryRightOthersOnlyTheirs)
{
    vokApplication application;
    application.setUserName(u"admin");
    EXPECT_TRUE(application.hasRight(u"ANYTHING"));
    application.setUserName(u"clerk");
    EXPECT_FALSE(application.hasRight(u"Setup"));
    application.getRights().push_back(u"SETUP");
    EXPECT_TRUE(application.hasRight(u"setup"));
    application.setEmployeeNumber(u"7");
    application.setPunchState(u"Y", u"20240102", u"080000");
    application.clearCurrentUser();
    EXPECT_FALSE(application.hasRight(u"setup"));
    EXPECT_EQ(application.getUserName().length(), 0);
    EXPECT_EQ(application.getEmployeeNumber().length(), 0);
    EXPECT_EQ(application.getPunchedIn().length(), 0);
    int first = application.nextComponentId();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(application.nextComponentId(), 2);
}

TEST(vokApplicationTest, InitEmptiesTheLogAndEachLineIsStamped)
{
    TempRoot root("applog");
    root.write("c/vokgas/vokapplicationlog.txt", "old line\r\n");
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    EXPECT_EQ(root.read("c/vokgas/vokapplicationlog.txt"), "");
    vokApplication::log(u"first");
    vokApplication::log(u"second");
    // A text with its own line end (the system's messages have one) is still one line.
    vokApplication::log(u"third\r\n");
    std::string log = root.read("c/vokgas/vokapplicationlog.txt");
    ASSERT_EQ(log.size(), (14u + 9u) + (14u + 10u) + (14u + 9u));
    EXPECT_EQ(log.substr(14, 9), ": first\r\n");
    EXPECT_EQ(log.substr(23 + 14, 10), ": second\r\n");
    EXPECT_EQ(log.substr(23 + 24 + 14), ": third\r\n");
    EXPECT_EQ(log.substr(0, 2), "20");
    EXPECT_EQ(text(getPrintersFilePath()), u"c:\\vokGas\\vokPrinters.dat");
    EXPECT_EQ(text(theApplication.getEditionId()), u"GASSTATION");
}

}

namespace {

TEST(vokApplicationTest, PrinterNamesReplaceTheListsContent)
{
    std::vector<vokString> names { vokString(u"stale") };
    EXPECT_EQ(vokApplication::getPrinterNames(names), 1);
    for (const auto& name : names)
        EXPECT_NE(name.compare(u"stale"), 0);
    EXPECT_FALSE(names.empty());
}

}

namespace {

TEST(vokApplicationTest, TheReportPrinterIsTheFirstOfType10)
{
    TempRoot root("appprinters");
    std::filesystem::create_directories(root.folder() / "c" / "vokgas");
    theApplication.init(u"GASSTATION", u"c:\\vokGas", u"c:\\vokgas\\images");
    vokPrinterRecord found;
    found.name = u"untouched";
    EXPECT_EQ(vokApplication::getReportPrinter(found), 0);
    EXPECT_EQ(std::u16string(found.name.getBuffer()), u"untouched");

    vokPrinterRecord station;
    station.name = u"Receipts";
    station.type = 11;
    vokPrinterRecord report;
    report.name = u"Office";
    report.type = 10;
    report.port = u"LPT1";
    vokPrinterRecord later = report;
    later.name = u"Second";
    vokPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({ station, report, later }), 1);
    EXPECT_EQ(vokApplication::getReportPrinter(found), 1);
    EXPECT_EQ(std::u16string(found.name.getBuffer()), u"Office");
    EXPECT_EQ(std::u16string(found.port.getBuffer()), u"LPT1");
}

}
