// Filtered reads of long tables, which the engine serves through an index of the filtered
// column, against the same rows found by reading the whole table, and the last row in a column's
// order, which the engine finds through the column's index, against a sorted recordset's last
// row: after adds, updates, deletes, committed and rolled back transactions, a column appended
// and a rebuild.

#include "FileDbTestSupport.h"
#include "data/vokDb.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using filedb_test::Database;
using filedb_test::utf8;

struct Condition {
    std::u16string column;
    std::u16string op;
    std::u16string value;
};

// A filter's comparison as a reader states it: both texts trimmed of spaces, A-Z read as a-z,
// then compared character by character.
std::u16string normal(std::u16string text)
{
    while (!text.empty() && text.front() == u' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    for (char16_t& character : text)
        if (character >= u'A' && character <= u'Z')
            character = static_cast<char16_t>(character + 32);
    return text;
}

bool holds(const std::u16string& field, const Condition& condition)
{
    int order = normal(field).compare(normal(condition.value));
    if (condition.op == u"=")
        return order == 0;
    if (condition.op == u"<")
        return order < 0;
    if (condition.op == u"<=")
        return order <= 0;
    if (condition.op == u">")
        return order > 0;
    return order >= 0;
}

class IndexedReadTest : public ::testing::Test {
protected:
    IndexedReadTest()
        : m_guard(m_boxes)
        , m_database("indexed-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }

    vokDb& db() { return m_database.db; }

    std::u16string randomDate()
    {
        static const char16_t* shapes[] = { u"", u" ", u"  ", u"" };
        int year = 2024 + static_cast<int>(m_random() % 3);
        int month = 1 + static_cast<int>(m_random() % 12);
        int day = 1 + static_cast<int>(m_random() % 28);
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
        std::u16string date(text, text + 8);
        if (m_random() % 20 == 0)
            return u"";
        if (m_random() % 10 == 0)
            date = date.substr(0, 6); // a month alone
        // Mostly without blanks, as the program writes dates, where a test asks for that.
        if (m_fewBlanks && m_random() % 10 != 0)
            return date;
        return shapes[m_random() % 4] + date + shapes[m_random() % 4];
    }

    std::u16string randomCode()
    {
        static const char16_t* codes[] = { u"REG", u"reg", u" Reg ", u"PLUS", u"DSL", u"dsl ", u"KERO", u"" };
        return codes[m_random() % 8];
    }

    // Rows of a unique id, a date and a code.
    void addRows(int count, int transaction)
    {
        int id = 0;
        ASSERT_EQ(db().CreateRecordset(&id), 1);
        ASSERT_EQ(db().RecordsetNew(id, u"sales"), 1);
        for (int row = 0; row < count; ++row) {
            ASSERT_EQ(db().RecordsetAddRow(id, transaction), 1);
            std::u16string number = vokString(static_cast<long>(m_next++)).getBuffer();
            ASSERT_EQ(db().RecordsetSetFieldValue(id, u"rowid", number.c_str(), transaction), 1);
            ASSERT_EQ(db().RecordsetSetFieldValue(id, u"sdate", randomDate().c_str(), transaction), 1);
            ASSERT_EQ(db().RecordsetSetFieldValue(id, u"code", randomCode().c_str(), transaction), 1);
            if (m_extra && m_random() % 2 == 0) {
                ASSERT_EQ(db().RecordsetSetFieldValue(id, u"extra", randomDate().c_str(), transaction), 1);
            }
        }
        ASSERT_EQ(db().RecordsetUpdate(id, transaction), 1) << m_database.lastError();
        ASSERT_EQ(db().RecordsetClose(id), 1);
    }

    // Changes the date or code of some rows and deletes others, in one update.
    void changeRows(int count, int transaction)
    {
        int id = 0;
        ASSERT_EQ(db().CreateRecordset(&id), 1);
        ASSERT_EQ(db().RecordsetOpen(id, u"sales"), 1);
        int rows = 0;
        ASSERT_EQ(db().RecordsetGetRowCount(id, &rows), 1);
        for (int change = 0; change < count && rows > 0; ++change) {
            ASSERT_EQ(db().RecordsetSetBookmark(id, static_cast<int>(m_random() % static_cast<unsigned>(rows))), 1);
            switch (m_random() % 4) {
            case 0:
                ASSERT_EQ(db().RecordsetDeleteCurrentRow(id, transaction), 1);
                --rows;
                break;
            case 1:
                ASSERT_EQ(db().RecordsetSetFieldValue(id, u"code", randomCode().c_str(), transaction), 1);
                break;
            default:
                ASSERT_EQ(db().RecordsetSetFieldValue(id, u"sdate", randomDate().c_str(), transaction), 1);
                break;
            }
        }
        ASSERT_EQ(db().RecordsetUpdate(id, transaction), 1) << m_database.lastError();
        ASSERT_EQ(db().RecordsetClose(id), 1);
    }

    Condition randomCondition()
    {
        static const char16_t* ops[] = { u"=", u"<", u"<=", u">", u">=" };
        Condition condition;
        condition.op = ops[m_random() % 5];
        switch (m_random() % 6) {
        case 0:
            condition.column = u"code";
            condition.value = randomCode();
            condition.op = u"=";
            break;
        case 1:
            condition.column = m_extra ? u"extra" : u"sdate";
            condition.value = randomDate();
            break;
        default:
            condition.column = u"sdate";
            condition.value = randomDate();
            break;
        }
        return condition;
    }

    // The row ids a filtered read shows, in move order; none when the read fails.
    std::optional<std::vector<std::string>> filtered(const std::vector<Condition>& conditions)
    {
        int id = 0;
        if (db().CreateRecordset(&id) != 1)
            return std::nullopt;
        for (const Condition& condition : conditions)
            db().RecordsetAddFilterColumn(id, condition.column.c_str(), condition.op.c_str(), condition.value.c_str(), 0, 0);
        std::optional<std::vector<std::string>> ids;
        if (db().RecordsetOpen(id, u"sales") == 1) {
            ids.emplace();
            for (bool more = db().RecordsetMoveFirst(id) == 1; more; more = db().RecordsetMoveNext(id) == 1) {
                vokString value;
                db().RecordsetGetFieldValue(id, u"rowid", &value);
                ids->push_back(utf8(value));
            }
        }
        db().RecordsetClose(id);
        return ids;
    }

    // The same from every row of the table.
    std::vector<std::string> scanned(const std::vector<Condition>& conditions)
    {
        int id = 0;
        EXPECT_EQ(db().CreateRecordset(&id), 1);
        EXPECT_EQ(db().RecordsetOpen(id, u"sales"), 1);
        std::vector<std::string> ids;
        for (bool more = db().RecordsetMoveFirst(id) == 1; more; more = db().RecordsetMoveNext(id) == 1) {
            bool passes = true;
            for (const Condition& condition : conditions) {
                vokString value;
                // A row older than its column has no text to compare and never passes.
                passes = passes && db().RecordsetGetFieldValue(id, condition.column.c_str(), &value) == 1
                    && holds(value.getBuffer(), condition);
            }
            if (passes) {
                vokString value;
                db().RecordsetGetFieldValue(id, u"rowid", &value);
                ids.push_back(utf8(value));
            }
        }
        db().RecordsetClose(id);
        return ids;
    }

    void compareReads(const std::string& step)
    {
        SCOPED_TRACE(step);
        for (int read = 0; read < 12; ++read) {
            std::vector<Condition> conditions;
            int count = 1 + static_cast<int>(m_random() % 3);
            for (int condition = 0; condition < count; ++condition)
                conditions.push_back(randomCondition());
            std::string described;
            for (const Condition& condition : conditions)
                described += utf8(condition.column.c_str()) + " " + utf8(condition.op.c_str()) + " '" + utf8(condition.value.c_str()) + "' ";
            SCOPED_TRACE(described);
            auto through = filtered(conditions);
            ASSERT_TRUE(through.has_value()) << m_database.lastError();
            EXPECT_EQ(*through, scanned(conditions));
        }
    }

    // The engine's last row of random filters by each column against a sorted recordset's.
    void compareLastRows(const std::string& step)
    {
        SCOPED_TRACE(step);
        for (int read = 0; read < 12; ++read) {
            LastRowRequest request { u"sales", {}, u"", { u"rowid" } };
            int count = static_cast<int>(m_random() % 3);
            std::string described;
            for (int condition = 0; condition < count; ++condition) {
                Condition drawn = randomCondition();
                request.filters.push_back(ResultFilter { drawn.column.c_str(), drawn.op.c_str(), drawn.value.c_str(), 0 });
                described += utf8(drawn.column.c_str()) + " " + utf8(drawn.op.c_str()) + " '" + utf8(drawn.value.c_str()) + "' ";
            }
            for (const char16_t* order : { u"sdate", u"code", m_extra ? u"extra" : u"rowid" }) {
                SCOPED_TRACE(described + "by " + utf8(order));
                request.orderColumn = order;
                request.columns = { u"rowid", order };
                LastRowResult asked;
                LastRowResult walked;
                ASSERT_EQ(db().GetLastRow(request, &asked), 1) << m_database.lastError();
                ASSERT_EQ(db().vokDatabase::GetLastRow(request, &walked), 1) << m_database.lastError();
                auto text = [](const LastRowResult& result) {
                    std::string joined = result.found ? "found" : "none";
                    for (const vokString& value : result.values)
                        joined += " '" + utf8(value) + "'";
                    return joined;
                };
                EXPECT_EQ(text(asked), text(walked));
            }
        }
    }

    // Three seeds of rows added, changed, deleted, in transactions committed and taken back, a
    // column appended, rebuilds and reopenings; `compare` after each step.
    void everyKindOfWrite(const std::function<void(const std::string&)>& compare)
    {
        m_database.addTable(u"sales", { { u"rowid", 10 }, { u"sdate", 12 }, { u"code", 8 } });
        for (unsigned seed : { 1u, 2u, 3u }) {
            m_random.seed(seed);
            std::string round = "seed " + std::to_string(seed) + ": ";
            addRows(600, -1);
            compare(round + "rows added");
            for (int step = 0; step < 14; ++step) {
                std::string name = round + "step " + std::to_string(step);
                switch (step % 7) {
                case 0:
                    addRows(1 + static_cast<int>(m_random() % 40), -1);
                    break;
                case 1:
                    changeRows(1 + static_cast<int>(m_random() % 60), -1);
                    break;
                case 2:
                case 3: {
                    // A transaction's rows are read while it is open, then committed or taken
                    // back. In the second half the first read of the opening comes inside it.
                    if (step >= 7) {
                        ASSERT_EQ(db().CloseDatabase(), 1);
                        ASSERT_EQ(db().OpenDatabase(m_database.path, 0, vokString()), 1);
                    }
                    ASSERT_EQ(db().BeginTransaction(50 + step), 1);
                    // A rollback of changes alone leaves the table as long as it was.
                    if (step != 9)
                        addRows(1 + static_cast<int>(m_random() % 30), 50 + step);
                    changeRows(1 + static_cast<int>(m_random() % 30), 50 + step);
                    compare(name + " in a transaction");
                    if (step % 7 == 2)
                        ASSERT_EQ(db().RollbackTransaction(50 + step), 1);
                    else
                        ASSERT_EQ(db().CommitTransaction(50 + step), 1);
                    break;
                }
                case 4:
                    if (!m_extra) {
                        ASSERT_EQ(db().AppendColumn(u"sales", u"extra", 4, 100, 12, 0, 0, 0, 0, 0, vokString()), 1);
                        m_extra = true;
                    } else {
                        // More rows changed than the index holds: it is made anew.
                        changeRows(1500, -1);
                    }
                    addRows(400, -1);
                    break;
                case 5:
                    ASSERT_EQ(rebuild(), 1) << m_database.lastError();
                    break;
                default:
                    // Closed and opened again: the index is made anew.
                    ASSERT_EQ(db().CloseDatabase(), 1);
                    ASSERT_EQ(db().OpenDatabase(m_database.path, 0, vokString()), 1);
                    break;
                }
                compare(name);
            }
        }
    }

    int rebuild()
    {
        m_boxes.pushAnswer(plat::IDYES);
        m_boxes.pushAnswer(plat::IDYES);
        return db().RebuildDatabase();
    }

    plat::ScriptedMessageBoxes m_boxes;
    plat::ScopedMessageBoxDriver m_guard;
    Database m_database;
    std::mt19937 m_random;
    int m_next { 1 };
    bool m_extra { false };
    bool m_fewBlanks { false };
};

TEST_F(IndexedReadTest, EveryWriteLeavesFilteredReadsAsAFullRead)
{
    everyKindOfWrite([this](const std::string& step) { compareReads(step); });
}

TEST_F(IndexedReadTest, EveryWriteLeavesTheLastRowInOrderAsTheSortedRecordsetsLast)
{
    // Few texts with blanks at an end, as the program stores dates: the index answers; the rows
    // older than the extra column have no text of it.
    m_fewBlanks = true;
    everyKindOfWrite([this](const std::string& step) { compareLastRows(step); });
}

}
