// Sums and last rows asked of the database: the values a summed text counts, and the answers of
// each back end, which must equal those of the recordset walk every back end inherits.

#include "AdoTestServer.h"
#include "FileDbTestSupport.h"
#include "data/vokDb.h"
#include "data/vokDbADO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(SumUnits, ReadsTheNumberATextStartsWith)
{
    struct Case {
        const char16_t* text;
        SumAs as;
        std::int64_t units;
    };
    const Case cases[] = {
        { u"12.34", SumAs::Decimal, 12340000 },
        { u"  -0.5", SumAs::Decimal, -500000 },
        { u"+7", SumAs::Decimal, 7000000 },
        { u".25", SumAs::Decimal, 250000 },
        { u"3.", SumAs::Decimal, 3000000 },
        { u"1.2345675", SumAs::Decimal, 1234568 }, // the seventh decimal rounds
        { u"-1.2345675", SumAs::Decimal, -1234568 },
        { u"1.2345674", SumAs::Decimal, 1234567 },
        { u"12abc", SumAs::Decimal, 12000000 },
        { u"abc", SumAs::Decimal, 0 },
        { u"", SumAs::Decimal, 0 },
        { u"12.9", SumAs::WholeNumber, 12000000 },
        { u"-12.9", SumAs::WholeNumber, -12000000 },
        { u" 40", SumAs::WholeNumber, 40000000 },
        { u"x40", SumAs::WholeNumber, 0 },
        { u"99999999999", SumAs::WholeNumber, 2147483647LL * kSumUnitsPerOne }, // saturates as toInt
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        EXPECT_EQ(sumUnits(text.data(), text.size(), c.as), c.units) << std::string(text.begin(), text.end());
    }
}

// name, grade, day, gallons, amount
const std::vector<std::array<const char16_t*, 5>> kRows = {
    { u"a", u"REG", u"20260102", u"10.5", u"20.10" },
    { u"b", u"reg", u"20260102", u"3", u"6.005" },
    { u"c", u"PLUS", u"20260103", u"2.75", u"-1.10" },
    { u"d", u"REG", u"20260105", u"", u"x" },
    { u"e", u"PLUS", u"20260103", u"4", u"8" },
    { u"f", u"DSL", u"20260201", u"100", u"300" },
};

void seed(vokDatabase& db)
{
    const vokString table = u"daysales";
    ASSERT_EQ(db.AppendTable(table), 1);
    for (const char16_t* column : { u"name", u"grade", u"sdate", u"gallons", u"amount" })
        ASSERT_EQ(db.AppendColumn(table, column, 4, 100, 15, 0, 0, 0, 0, 0, vokString()), 1);
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, table), 1);
    for (const auto& row : kRows) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        int column = 0;
        for (const char16_t* name : { u"name", u"grade", u"sdate", u"gallons", u"amount" })
            ASSERT_EQ(db.RecordsetSetFieldValue(id, name, row[column++], -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

ResultFilter where(const char16_t* column, const char16_t* op, const char16_t* value, int numeric = 0)
{
    return ResultFilter { column, op, value, numeric };
}

SumsRequest sums(std::vector<ResultFilter> filters, std::vector<vokString> columns, SumAs as = SumAs::Decimal,
    const char16_t* group = u"", const char16_t* table = u"daysales")
{
    return SumsRequest { table, std::move(filters), std::move(columns), as, group };
}

std::string describe(const SumsResult& result)
{
    std::string text;
    for (const SumsGroup& group : result.groups) {
        text += "[" + narrow(group.key) + "] " + std::to_string(group.rows);
        for (std::int64_t sum : group.sums)
            text += " " + std::to_string(sum);
        text += ";";
    }
    return text;
}

struct SumsCase {
    const char* name;
    SumsRequest request;
    std::string answer;
};

std::vector<SumsCase> sumsCases()
{
    const std::vector<vokString> both = { u"gallons", u"amount" };
    const std::vector<ResultFilter> january = { where(u"sdate", u">=", u"20260101"), where(u"sdate", u"<=", u"20260131") };
    return {
        { "every row", sums({}, both), "[] 6 120250000 333005000;" },
        { "a period", sums(january, both), "[] 5 20250000 33005000;" },
        { "whole numbers", sums(january, both, SumAs::WholeNumber), "[] 5 19000000 33000000;" },
        { "no row passes", sums({ where(u"sdate", u"=", u"20250101") }, both), "[] 0 0 0;" },
        { "grouped, keys as stored", sums(january, { u"gallons" }, SumAs::Decimal, u"grade"),
            "[PLUS] 2 6750000;[REG] 2 10500000;[reg] 1 3000000;" },
        { "grouped, none passes", sums({ where(u"sdate", u">", u"2027") }, { u"gallons" }, SumAs::Decimal, u"grade"), "" },
        { "a number comparison", sums({ where(u"gallons", u">", u"3.5", 1) }, { u"amount" }), "[] 3 328100000;" },
    };
}

// The file engine, and PostgreSQL when its test server runs.
class ResultRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = std::make_unique<filedb_test::Database>(
            std::string("results-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        seed(m_file->db);
        m_engines.push_back(&m_file->db);
        if (auto server = testing_support::postgresServer()) {
            m_scratch = std::make_unique<AdoScratchDatabase>(*server);
            ASSERT_TRUE(m_scratch->ok());
            openPostgres(m_server, *m_scratch);
            seed(m_server);
            m_engines.push_back(&m_server);
        }
    }

    std::unique_ptr<filedb_test::Database> m_file;
    std::unique_ptr<AdoScratchDatabase> m_scratch;
    vokDbADO m_server;
    std::vector<vokDatabase*> m_engines;
};

TEST_F(ResultRequestTest, SumsMatchTheRowsOnEveryEngine)
{
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const SumsCase& c : sumsCases()) {
            SCOPED_TRACE(c.name);
            SumsResult asked;
            SumsResult walked;
            ASSERT_EQ(db->GetSums(c.request, &asked), 1);
            ASSERT_EQ(db->vokDatabase::GetSums(c.request, &walked), 1);
            EXPECT_EQ(describe(asked), c.answer);
            EXPECT_EQ(describe(walked), c.answer);
        }
    }
}

TEST_F(ResultRequestTest, LastRowByAColumn)
{
    struct Case {
        const char* name;
        std::vector<ResultFilter> filters;
        bool found;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        { "latest overall", {}, true, { "f", "20260201" } },
        { "before a day, ties in table order", { where(u"sdate", u"<", u"20260105") }, true, { "e", "20260103" } },
        { "at or before a day", { where(u"sdate", u"<=", u"20260105") }, true, { "d", "20260105" } },
        { "none before", { where(u"sdate", u"<", u"20260102") }, false, { "", "" } },
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            LastRowRequest request { u"daysales", c.filters, u"sdate", { u"name", u"sdate" } };
            for (bool walk : { false, true }) {
                LastRowResult result;
                ASSERT_EQ(walk ? db->vokDatabase::GetLastRow(request, &result) : db->GetLastRow(request, &result), 1);
                EXPECT_EQ(result.found, c.found);
                std::vector<std::string> values;
                for (const vokString& value : result.values)
                    values.push_back(narrow(value));
                EXPECT_EQ(values, c.values);
            }
        }
    }
}

TEST_F(ResultRequestTest, AMissingTableOrColumnFailsWithAText)
{
    const SumsRequest requests[] = {
        sums({}, { u"gallons" }, SumAs::Decimal, u"", u"nosuchtable"),
        sums({}, { u"nosuchcolumn" }),
        sums({}, { u"gallons" }, SumAs::Decimal, u"nosuchcolumn"),
        sums({ where(u"nosuchcolumn", u"=", u"1") }, { u"gallons" }),
    };
    for (vokDatabase* db : m_engines) {
        SCOPED_TRACE(db->IsSqlDatabase() ? "SQL back end" : "file engine");
        for (const SumsRequest& request : requests) {
            SCOPED_TRACE(narrow(request.table) + " " + narrow(request.groupColumn));
            SumsResult result;
            EXPECT_EQ(db->GetSums(request, &result), 0);
            vokString text;
            (void)db->GetLastErrorText(&text);
            EXPECT_GT(text.length(), 0);
        }
        LastRowResult last;
        EXPECT_EQ(db->GetLastRow({ u"daysales", {}, u"nosuchcolumn", { u"name" } }, &last), 0);
        EXPECT_FALSE(last.found);
    }
}

}

namespace {

// The file engine's own answers beside its walk's: both must say the same, and what the test
// works out by hand.
class FileEngineResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<filedb_test::Database>(
            std::string("fileresults-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(m_database->db.CloseDatabase(), 1);
        ASSERT_EQ(db.OpenDatabase(m_database->path, 0, vokString()), 1);
        seed(db);
    }
    void TearDown() override
    {
        if (db.IsConnected())
            db.CloseDatabase();
    }

    // The engine's answer, after checking that the walk gives the same.
    std::string sumsOf(const SumsRequest& request)
    {
        SumsResult asked;
        SumsResult walked;
        EXPECT_EQ(db.GetSums(request, &asked), 1);
        EXPECT_EQ(db.vokDatabase::GetSums(request, &walked), 1);
        EXPECT_EQ(describe(asked), describe(walked));
        return describe(asked);
    }

    std::string lastOf(const LastRowRequest& request)
    {
        LastRowResult asked;
        LastRowResult walked;
        EXPECT_EQ(db.GetLastRow(request, &asked), 1);
        EXPECT_EQ(db.vokDatabase::GetLastRow(request, &walked), 1);
        auto text = [](const LastRowResult& result) {
            std::string out = result.found ? "found" : "none";
            for (const vokString& value : result.values)
                out += " " + narrow(value);
            return out;
        };
        EXPECT_EQ(text(asked), text(walked));
        return text(asked);
    }

    // Adds rows of name, grade, sdate, gallons, amount in one update.
    void addRows(const std::vector<std::array<const char16_t*, 5>>& rows, int transaction = -1)
    {
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, u"daysales"), 1);
        for (const auto& row : rows) {
            ASSERT_EQ(db.RecordsetAddRow(id, transaction), 1);
            int column = 0;
            for (const char16_t* name : { u"name", u"grade", u"sdate", u"gallons", u"amount" })
                ASSERT_EQ(db.RecordsetSetFieldValue(id, name, row[column++], transaction), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, transaction), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    std::unique_ptr<filedb_test::Database> m_database;
    filedb_test::LocatedDb db;
};

const LastRowRequest kLatest { u"daysales", {}, u"sdate", { u"name", u"sdate" } };
const std::vector<vokString> kBoth = { u"gallons", u"amount" };

TEST_F(FileEngineResultTest, RowsOfAnOpenTransactionCountUntilItsRollback)
{
    const char* everyRow = "[] 6 120250000 333005000;";
    ASSERT_EQ(db.BeginTransaction(7), 1);
    addRows({ { u"g", u"REG", u"20260104", u"1.25", u"2.50" } }, 7);
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"a"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(id, u"gallons", u"20", 7), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"f"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, 7), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, 7), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
    // A change staged in a recordset and not updated is no row of the table yet.
    int staged = 0;
    ASSERT_EQ(db.CreateRecordset(&staged), 1);
    ASSERT_EQ(db.RecordsetOpen(staged, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(staged, u"name", u"b"), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(staged, u"gallons", u"1000", 7), 1);
    ASSERT_EQ(db.RecordsetAddRow(staged, 7), 1);
    ASSERT_EQ(db.RecordsetSetFieldValue(staged, u"gallons", u"5000", 7), 1);

    // a 20 + b 3 + c 2.75 + e 4 + g 1.25; f is deleted.
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 6 31000000 35505000;");
    EXPECT_EQ(sumsOf(sums({}, { u"gallons" }, SumAs::Decimal, u"grade")),
        "[PLUS] 2 6750000;[REG] 3 21250000;[reg] 1 3000000;");
    EXPECT_EQ(lastOf(kLatest), "found d 20260105");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<", u"20260105") }, u"sdate", { u"name" } }), "found g");

    ASSERT_EQ(db.RecordsetClose(staged), 1);
    ASSERT_EQ(db.RollbackTransaction(7), 1);
    EXPECT_EQ(sumsOf(sums({}, kBoth)), everyRow);
    EXPECT_EQ(lastOf(kLatest), "found f 20260201");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<", u"20260105") }, u"sdate", { u"name" } }), "found e");
}

TEST_F(FileEngineResultTest, DeletedRowsAndTheCurrentLocation)
{
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetOpen(id, u"daysales"), 1);
    ASSERT_EQ(db.RecordsetFindRow(id, u"name", u"c"), 1);
    ASSERT_EQ(db.RecordsetDeleteCurrentRow(id, -1), 1);
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    db.setLocation(u"3");
    addRows({ { u"h", u"REG", u"20260110", u"7", u"14" }, { u"i", u"DSL", u"20260111", u"  2.5 ", u"5.5" } });
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 2 9500000 19500000;");
    EXPECT_EQ(sumsOf(sums({}, { u"amount" }, SumAs::Decimal, u"grade")), "[DSL] 1 5500000;[REG] 1 14000000;");
    EXPECT_EQ(lastOf(kLatest), "found i 20260111");

    db.setLocation(u"1");
    // c is deleted: a 10.5 + b 3 + e 4 + f 100; h and i are of location 3.
    EXPECT_EQ(sumsOf(sums({}, kBoth)), "[] 5 117500000 334105000;");
    EXPECT_EQ(sumsOf(sums({ where(u"grade", u"=", u"plus") }, kBoth)), "[] 1 4000000 8000000;");
    EXPECT_EQ(lastOf({ u"daysales", { where(u"sdate", u"<=", u"20260103") }, u"sdate", { u"name" } }), "found e");
}

TEST_F(FileEngineResultTest, MonthsOfALongTable)
{
    // Two years of rows, one a day per grade; the amounts in cents of the day number.
    const char16_t* grades[] = { u"REG", u"PLUS", u"DSL" };
    std::vector<std::u16string> texts;
    std::map<std::string, std::pair<long long, long long>> expected; // month -> rows, units
    for (int year : { 2025, 2026 }) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; ++day) {
                for (int grade = 0; grade < 3; ++grade) {
                    char date[16];
                    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
                    long long cents = day * 100 + grade * 7;
                    char amount[32];
                    std::snprintf(amount, sizeof amount, "%lld.%02lld", cents / 100, cents % 100);
                    texts.push_back(std::u16string(date, date + 8));
                    texts.push_back(std::u16string(amount, amount + std::strlen(amount)));
                    auto& figures = expected[std::string(date, 6)];
                    figures.first += 1;
                    figures.second += cents * 10000;
                }
            }
        }
    }
    // The seeded rows: a .. e in January 2026, f in February.
    expected["202601"].first += 5;
    expected["202601"].second += 33005000;
    expected["202602"].first += 1;
    expected["202602"].second += 300000000;
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, u"daysales"), 1);
    for (std::size_t row = 0; row < texts.size() / 2; ++row) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"grade", grades[row % 3], -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"sdate", texts[row * 2].c_str(), -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"amount", texts[row * 2 + 1].c_str(), -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", texts[row * 2].c_str(), -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);

    for (const auto& [month, figures] : expected) {
        SCOPED_TRACE(month);
        std::u16string first(month.begin(), month.end());
        std::u16string last = first + u"31";
        first += u"01";
        std::vector<ResultFilter> period = { where(u"sdate", u">=", first.c_str()), where(u"sdate", u"<=", last.c_str()) };
        EXPECT_EQ(sumsOf(sums(period, { u"amount" })),
            "[] " + std::to_string(figures.first) + " " + std::to_string(figures.second) + ";");
        EXPECT_EQ(lastOf({ u"daysales", period, u"sdate", { u"sdate", u"grade" } }), "found " + month + "28 DSL");
    }
    // January 2026 by grade: 28 rows of each grade counting 1 .. 28, and the seeded a .. e.
    EXPECT_EQ(sumsOf(sums({ where(u"sdate", u">", u"202601"), where(u"sdate", u"<", u"202602") }, { u"amount" }, SumAs::WholeNumber,
                  u"grade")),
        "[DSL] 28 406000000;[PLUS] 30 413000000;[REG] 30 426000000;[reg] 1 6000000;");
}

}
