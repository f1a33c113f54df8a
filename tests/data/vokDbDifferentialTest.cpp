// One table of recordset scenarios run through the database interface on the file engine and on
// the SQL back end against PostgreSQL; the answers of both are compared. Where the back ends are
// meant to differ, the case names the difference and gives each back end's answer.

#include "AdoTestServer.h"
#include "FileDbTestSupport.h"
#include "data/vokDb.h"
#include "data/vokDbADO.h"
#include "framework/LocationRecord.h"
#include "support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// One condition for RecordsetAddFilterColumn. Scenario::open passes the fields on unchanged, so a
// scenario can hand over quotes, backslashes and comment markers exactly as a user would type
// them.
struct Filter {
    const char16_t* column;
    const char16_t* op;
    const char16_t* value;
    // Non-zero asks for a comparison as numbers. Left at 0 the values compare as texts, where "10"
    // comes before "3" because the first characters decide.
    int numeric { 0 };
};

// The rows every scenario starts from, in this order.
const std::vector<std::array<const char16_t*, 3>> kRows = {
    { u"Smith", u"Boston", u"10" },
    { u"smythe", u"Austin", u"9" },
    { u"O'Neil", u"boston", u"" },
    { u"Jones", u"Denver", u"20" },
    { u"b", u"Reno", u"3" },
    { u"A", u"x;--", u"3" },
    { u"a", u"back\\slash", u"3" },
};

// Runs the steps of one scenario on one database and writes each recorded answer as a line of
// text, so two runs can be compared with plain equality. It keeps a reference to the database,
// which therefore has to outlive it.
class Scenario {
public:
    explicit Scenario(vokDatabase& db)
        : m_db(db)
    {
    }

    // Creates a recordset, gives it the filters and opens it on the table, leaving an "open N"
    // line in the trace. The caller gets the id and closes it; the close is not part of the trace.
    int open(const vokString& table, std::initializer_list<Filter> filters = {})
    {
        int id = 0;
        m_db.CreateRecordset(&id);
        // The filters go in before the open, since RecordsetOpen is the call that reads the rows.
        // Several filters narrow the result together.
        for (const Filter& filter : filters)
            m_db.RecordsetAddFilterColumn(id, filter.column, filter.op, filter.value, filter.numeric, 0);
        record("open", m_db.RecordsetOpen(id, table));
        return id;
    }

    // The values of a column over the live rows in move order, or sorted.
    void column(int id, const char16_t* name, bool sorted = false)
    {
        // When the recordset is empty RecordsetMoveFirst answers 0, the loop is skipped and the
        // line is just the column's name and a colon, which still takes its place in the trace.
        Trace values;
        if (m_db.RecordsetMoveFirst(id)) {
            do {
                // A fresh string for each row, so a read that writes nothing shows as [] and does
                // not repeat the value of the row before.
                vokString value;
                m_db.RecordsetGetFieldValue(id, name, &value);
                values.push_back(narrow(value));
            } while (m_db.RecordsetMoveNext(id));
        }
        // Sorting takes the row order out of the comparison for scenarios that do not ask for one.
        // It goes by bytes, so capitals come before small letters: A, Jones, Smith, a, b, smythe.
        // Expected lists written by hand have to use that order.
        if (sorted)
            std::sort(values.begin(), values.end());
        std::string line = narrow(vokString(name)) + ":";
        for (const std::string& value : values)
            line += " [" + value + "]";
        m_trace.push_back(line);
    }

    // Reads the current row without moving and records both the answer and the text, as in "get
    // city 1 [Boston]". Scenarios call it after a move, a delete or a failed search to show which
    // row is current.
    void field(int id, const char16_t* name)
    {
        vokString value;
        int answer = m_db.RecordsetGetFieldValue(id, name, &value);
        m_trace.push_back("get " + narrow(vokString(name)) + " " + std::to_string(answer) + " [" + narrow(value) + "]");
    }

    void count(int id)
    {
        // A call that leaves the count unwritten shows up as "rows -1" and cannot be mistaken for
        // an empty recordset.
        int rows = -1;
        m_db.RecordsetGetRowCount(id, &rows);
        m_trace.push_back("rows " + std::to_string(rows));
    }

    // The row count, then a column of every row read by position as a grid reads it, and the
    // answer for the position after the last.
    void positions(int id)
    {
        count(id);
        // Starts at 0, unlike in count(), so that a failed count leads to no reads by position.
        int rows = 0;
        m_db.RecordsetGetRowCount(id, &rows);
        std::string line = "by position:";
        for (int position = 0; position < rows; ++position) {
            vokString value;
            int bookmark = -1;
            // The three answers are added up, so a row where each call answers 1 prints as 3: "
            // 3[Boston]@1" is the city at position 1 with the bookmark read back as 1. A lower sum
            // tells that one of the calls failed.
            int answer = m_db.RecordsetSetBookmark(id, position);
            answer += m_db.RecordsetGetFieldValue(id, u"city", &value);
            answer += m_db.RecordsetGetBookmark(id, &bookmark);
            line += " " + std::to_string(answer) + "[" + narrow(value) + "]@" + std::to_string(bookmark);
        }
        m_trace.push_back(line);
        // Positions run from 0 to rows - 1, so the row count itself is the first position outside
        // the recordset.
        record("beyond", m_db.RecordsetSetBookmark(id, rows));
    }

    // The form is the step, a blank, then the number. The expected traces in the case table spell
    // out these lines, so a change here has to be made there too.
    void record(const std::string& what, int answer) { m_trace.push_back(what + " " + std::to_string(answer)); }

    vokDatabase& db() { return m_db; }
    // Returns a copy, so the caller may keep it after the scenario is gone.
    Trace trace() const { return m_trace; }

private:
    vokDatabase& m_db;
    Trace m_trace;
};

// A scenario and what is expected of it. With no difference named, the two traces must be equal,
// and equal to the answer if one is given. With a difference named, they must not be equal, and
// each is checked against its own answer if that is given.
struct DifferentialCase {
    const char* name;
    // Called twice, first for the file engine and then for the server, with a new Scenario and the
    // same table name. It must keep nothing between the calls, or the second trace would depend on
    // the first.
    std::function<void(Scenario&, const vokString& table)> run;
    // Empty when both back ends must answer alike; otherwise why they differ, and each one's answer.
    const char* difference { nullptr };
    // Read only when a difference is named; an empty trace here skips the exact check and leaves
    // just the demand that the two differ.
    Trace fileAnswer {};
    Trace serverAnswer {};
    // When not empty, the answer both back ends give.
    Trace answer {};
};

// Opens the table with one filter and records the names found, sorted, and their number. A match
// on one row leaves "open 1", "name: [Smith]" and "rows 1". The probe searches further down use it
// as well and join these lines into one.
void filterCase(Scenario& s, const vokString& table, Filter filter)
{
    int id = s.open(table, { filter });
    s.column(id, u"name", true);
    s.count(id);
    s.db().RecordsetClose(id);
}

// The case's filter over the rows and two more: one whose code is a blank, one whose code was
// never set (NULL on the server).
void emptyTextCase(Scenario& s, const vokString& table, Filter filter)
{
    // No seeded row is called nobody, so the recordset starts empty and serves just to add the two
    // rows.
    int id = s.open(table, { { u"name", u"=", u"nobody" } });
    // The names double as the expected results: Blank gets a code of one blank, Unset gets a name
    // and no code, so its code stays as the back end leaves an untouched column.
    for (const char16_t* name : { u"Blank", u"Unset" }) {
        s.record("add", s.db().RecordsetAddRow(id, -1));
        s.record("set", s.db().RecordsetSetFieldValue(id, u"name", name, -1));
        if (vokString(name).equals(u"Blank"))
            s.record("set", s.db().RecordsetSetFieldValue(id, u"code", u" ", -1));
    }
    // A single update saves both added rows. It has to come before the close, since the filter
    // under test runs on a newly opened recordset and finds saved rows.
    s.record("update", s.db().RecordsetUpdate(id, -1));
    s.db().RecordsetClose(id);
    filterCase(s, table, filter);
}

// The trace of emptyTextCase when the filter keeps those names (sorted).
Trace emptyTextAnswer(const std::vector<std::string>& names)
{
    // Builds the line as Scenario::column does, so the names must come in the byte order of its
    // sort.
    std::string line = "name:";
    for (const std::string& name : names)
        line += " [" + name + "]";
    // Mirrors the steps of emptyTextCase: Blank takes an add and two sets, Unset an add and one
    // set, then one update and the second open. The first open is the one that finds nobody. A
    // step added to that function needs its line here.
    return { "open 1", "add 1", "set 1", "set 1", "add 1", "set 1", "update 1", "open 1", line,
        "rows " + std::to_string(names.size()) };
}

// O'Neil is the seeded row with an empty code; the two others are those added by emptyTextCase.
const std::vector<std::string> kEmpty { "Blank", "O'Neil", "Unset" };
// The six seeded rows that have a code. Together with the list above they make up the nine rows of
// the list below.
const std::vector<std::string> kNotEmpty { "A", "Jones", "Smith", "a", "b", "smythe" };
// What a search for a part of a text must find when the part is empty or a blank: the seven seeded
// rows and the two added ones.
const std::vector<std::string> kEvery { "A", "Blank", "Jones", "O'Neil", "Smith", "Unset", "a", "b", "smythe" };

// The scenarios as a table. Adding an entry is enough to have it run on both back ends on its own
// pair of tables.
const std::vector<DifferentialCase>& cases()
{
    // Built on the first call, which comes from a running test, so the name lists that the
    // expected answers are made from are already constructed.
    static const std::vector<DifferentialCase> s_cases = {
        { "filter =", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"name", u"=", u"smith" }); } },
        { "filter = with a quote", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"name", u"=", u"o'neil" }); } },
        { "filter = with a backslash",
            [](Scenario& s, const vokString& t) { filterCase(s, t, { u"city", u"=", u"back\\slash" }); } },
        { "filter = with a comment marker", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"city", u"=", u"x;--" }); } },
        { "filter <>", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"city", u"<>", u"BOSTON" }); } },
        { "filter <", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"<", u"3" }); } },
        { "filter <=", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"<=", u"10" }); } },
        { "filter >", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u">", u"10" }); } },
        { "filter >=", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u">=", u"9" }); } },
        { "filter startsWith", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"name", u"startsWith", u"SM" }); } },
        { "filter %", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"name", u"%", u"sm" }); } },
        { "filter endsWith", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"name", u"endsWith", u"TH" }); } },
        { "filter contains", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"city", u"contains", u"ost" }); } },
        { "filter > compared as numbers", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u">", u"9", 1 }); } },
        { "filter = compared as numbers", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"=", u"003", 1 }); } },
        { "filter <> compared as numbers", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"<>", u"3", 1 }); } },
        { "filter <= compared as numbers, a word being 0",
            [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"<=", u"none", 1 }); } },
        { "filter < compared as numbers", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u"<", u"10", 1 }); } },
        { "filter >= compared as numbers", [](Scenario& s, const vokString& t) { filterCase(s, t, { u"code", u">=", u"20", 1 }); } },
        // An empty search text, or one of blanks: the parts of a text find every row, "=" the
        // rows whose value is empty (blanks or none), "<>" the others.
        { "filter = an empty text", [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"=", u"" }); },
            nullptr, {}, {}, emptyTextAnswer(kEmpty) },
        { "filter = a blank", [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"=", u" " }); },
            nullptr, {}, {}, emptyTextAnswer(kEmpty) },
        { "filter <> an empty text", [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"<>", u"" }); },
            nullptr, {}, {}, emptyTextAnswer(kNotEmpty) },
        { "filter <> a blank", [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"<>", u" " }); },
            nullptr, {}, {}, emptyTextAnswer(kNotEmpty) },
        { "filter startsWith an empty text",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"startsWith", u"" }); }, nullptr, {}, {},
            emptyTextAnswer(kEvery) },
        { "filter startsWith a blank",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"name", u"startsWith", u" " }); }, nullptr, {},
            {}, emptyTextAnswer(kEvery) },
        { "filter endsWith an empty text",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"endsWith", u"" }); }, nullptr, {}, {},
            emptyTextAnswer(kEvery) },
        { "filter endsWith a blank",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"city", u"endsWith", u" " }); }, nullptr, {}, {},
            emptyTextAnswer(kEvery) },
        { "filter contains an empty text",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"contains", u"" }); }, nullptr, {}, {},
            emptyTextAnswer(kEvery) },
        { "filter contains a blank",
            [](Scenario& s, const vokString& t) { emptyTextCase(s, t, { u"code", u"contains", u" " }); }, nullptr, {}, {},
            emptyTextAnswer(kEvery) },
        { "add and update",
            [](Scenario& s, const vokString& t) {
                // The filter matches nothing, and the row added below does not match it either.
                // That keeps the existing rows out of the recordset and leaves the new one to be
                // found by a second open.
                int id = s.open(t, { { u"name", u"=", u"nobody" } });
                s.record("add", s.db().RecordsetAddRow(id, -1));
                // The quotes inside the value must be stored as text and not end a string in the
                // SQL that writes it.
                s.record("set", s.db().RecordsetSetFieldValue(id, u"name", u"New 'one'", -1));
                s.record("update", s.db().RecordsetUpdate(id, -1));
                s.db().RecordsetClose(id);
                // Opened anew, so the trace shows what was saved and not what the first recordset
                // still held. Searching for "new" in small letters also relies on the folding of
                // case.
                id = s.open(t, { { u"name", u"startsWith", u"new" } });
                s.column(id, u"name");
                s.db().RecordsetClose(id);
            } },
        { "set and update",
            [](Scenario& s, const vokString& t) {
                int id = s.open(t, { { u"name", u"=", u"Jones" } });
                s.record("first", s.db().RecordsetMoveFirst(id));
                s.record("set", s.db().RecordsetSetFieldValue(id, u"city", u"Paris", -1));
                // Read before the update, so the line shows whether a changed value is already
                // visible in the recordset that changed it.
                s.field(id, u"city");
                s.record("update", s.db().RecordsetUpdate(id, -1));
                s.db().RecordsetClose(id);
                // The row is looked up by its new city, so it appears only if the update reached
                // the table.
                id = s.open(t, { { u"city", u"=", u"paris" } });
                s.column(id, u"name");
                s.db().RecordsetClose(id);
            } },
        { "delete and update",
            [](Scenario& s, const vokString& t) {
                // Three rows have the code 3: b, A and a. Without a sort the back ends may put a
                // different one first, which is why this scenario records counts and no names.
                int id = s.open(t, { { u"code", u"=", u"3" } });
                s.record("first", s.db().RecordsetMoveFirst(id));
                s.record("delete", s.db().RecordsetDeleteCurrentRow(id, -1));
                // Counted before the update, to compare how a deleted but unsaved row enters the
                // count.
                s.count(id);
                s.record("update", s.db().RecordsetUpdate(id, -1));
                s.db().RecordsetClose(id);
                // No filter this time: the count covers what is left of the seven seeded rows.
                id = s.open(t);
                s.count(id);
                s.db().RecordsetClose(id);
            } },
        { "delete all", [](Scenario& s, const vokString& t) {
             // Finds two rows, since "Boston" and "boston" are equal once case is folded.
             int id = s.open(t, { { u"city", u"=", u"boston" } });
             s.record("delete all", s.db().RecordsetDeleteAll(id, -1));
             // Shows what a move answers in a recordset whose rows have just been deleted, before
             // the deletion is saved.
             s.record("first", s.db().RecordsetMoveFirst(id));
             s.record("update", s.db().RecordsetUpdate(id, -1));
             s.db().RecordsetClose(id);
             id = s.open(t);
             // With the two Boston rows gone the names left are A, Jones, a, b and smythe.
             s.column(id, u"name", true);
             s.db().RecordsetClose(id);
         } },
        { "sort ascending and descending", [](Scenario& s, const vokString& t) {
             // The three rows with code 3 have different cities, so the order has no ties and can
             // be compared as it stands: back\slash, Reno, x;-- when ascending, where 1 is passed,
             // and the reverse with 0.
             int id = s.open(t, { { u"code", u"=", u"3" } });
             s.record("sort", s.db().RecordsetSort(id, u"city", 1));
             s.column(id, u"city");
             s.record("sort", s.db().RecordsetSort(id, u"city", 0));
             s.column(id, u"city");
             s.db().RecordsetClose(id);
         } },
        { "bookmarks", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             // Without a sort a position could mean a different row on each back end. Sorted by
             // city the positions are Austin 0, back\slash 1, Boston 2, boston 3, Denver 4, Reno 5
             // and x;-- 6.
             s.record("sort", s.db().RecordsetSort(id, u"city", 1));
             s.record("set bookmark", s.db().RecordsetSetBookmark(id, 2));
             s.field(id, u"city");
             int bookmark = -1;
             s.record("get bookmark", s.db().RecordsetGetBookmark(id, &bookmark));
             s.record("bookmark is", bookmark);
             // The seven rows have positions 0 to 6, so 7 is the first one outside.
             s.record("beyond", s.db().RecordsetSetBookmark(id, 7));
             // Reading again after the position outside the rows shows which row is current then.
             s.field(id, u"city");
             s.db().RecordsetClose(id);
         } },
        { "positions after a delete, before and after the update", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             s.record("sort", s.db().RecordsetSort(id, u"city", 1));
             s.record("set bookmark", s.db().RecordsetSetBookmark(id, 0));
             // Removes Austin, the first row in city order. The rows behind it have to close up,
             // so that positions 0 to 5 cover the six that are left.
             s.record("delete", s.db().RecordsetDeleteCurrentRow(id, -1));
             s.positions(id);
             s.record("update", s.db().RecordsetUpdate(id, -1));
             // The same reads again after saving, to show whether the update changes the
             // numbering, the order or the row count.
             s.positions(id);
             // Position 5 is the last of the six remaining rows. It can be selected only if the
             // numbering has closed the gap of the deleted row.
             s.record("select last", s.db().RecordsetSelectRow(id, 5, 1));
             s.record("is last", s.db().RecordsetIsRowSelected(id, 5));
             int selected = -1;
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             // The count that follows shows whether the deleted row is still taken along when the
             // whole recordset is selected.
             s.record("all", s.db().RecordsetSelectAllRows(id, 1));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             s.db().RecordsetClose(id);
         } },
        { "find", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             s.record("sort", s.db().RecordsetSort(id, u"city", 1));
             // The search text is just the beginning of a city. Two rows have a Boston, so the
             // name read next tells which of them the search stops at, and the sort above settles
             // their order.
             s.record("find", s.db().RecordsetFindRow(id, u"city", u"bos"));
             s.field(id, u"name");
             // A search that finds nothing; the read after it shows where it leaves the current
             // row.
             s.record("find", s.db().RecordsetFindRow(id, u"name", u"nobody"));
             s.field(id, u"name");
             s.db().RecordsetClose(id);
         } },
        { "selection", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             int selected = -1;
             s.record("select", s.db().RecordsetSelectRow(id, 1, 1));
             // Selecting a selected row again: the count that follows would be 2 if the back end
             // counted calls and not rows.
             s.record("again", s.db().RecordsetSelectRow(id, 1, 1));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             s.record("is 1", s.db().RecordsetIsRowSelected(id, 1));
             s.record("is 2", s.db().RecordsetIsRowSelected(id, 2));
             s.record("off", s.db().RecordsetSelectRow(id, 1, 0));
             s.record("all", s.db().RecordsetSelectAllRows(id, 1));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             // Clears the selection before the range is selected. The back ends count a range
             // differently when something is selected already, which the next scenario covers, so
             // this one has to start from none.
             s.record("all off", s.db().RecordsetSelectAllRows(id, 0));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             // Both ends belong to the range, so 2 to 4 is three rows, and row 3 asked for below
             // lies inside it.
             s.record("range", s.db().RecordsetSelectRowsRange(id, 2, 4, 1));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             s.record("is 3", s.db().RecordsetIsRowSelected(id, 3));
             s.db().RecordsetClose(id);
         } },
        { "selection range after a selection and a reversed range", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             int selected = -1;
             // This one row outside the range is what separates the two counts: the file engine
             // reaches 1 + 3 = 4, the server back end answers 3 for the range alone.
             s.record("select", s.db().RecordsetSelectRow(id, 1, 1));
             s.record("range", s.db().RecordsetSelectRowsRange(id, 2, 4, 1));
             s.db().RecordsetGetSelectedRowCount(id, &selected);
             s.record("selected", selected);
             // From 3 down to 1. Only the answer is recorded, as the selection it leaves is not
             // compared.
             s.record("reversed", s.db().RecordsetSelectRowsRange(id, 3, 1, 1));
             s.db().RecordsetClose(id);
         },
            "the server back end counts only the range and refuses a reversed range; the file engine adds the range to "
            "the count and answers 1 for a reversed range",
            { "open 1", "select 1", "range 1", "selected 4", "reversed 1" }, { "open 1", "select 1", "range 1", "selected 3", "reversed 0" } },
        { "moves after a delete", [](Scenario& s, const vokString& t) {
             int id = s.open(t);
             // City order gives the expected answers their rows: Austin first, then back\slash,
             // then Boston. Austin is deleted, so the file engine reads back\slash and moves on to
             // Boston, while the server back end still reads Austin and moves on to back\slash.
             s.record("sort", s.db().RecordsetSort(id, u"city", 1));
             s.record("first", s.db().RecordsetMoveFirst(id));
             s.record("delete", s.db().RecordsetDeleteCurrentRow(id, -1));
             s.field(id, u"city");
             s.record("next", s.db().RecordsetMoveNext(id));
             s.field(id, u"city");
             s.db().RecordsetClose(id);
         },
            "after deleting the current row the file engine moves to a neighbour row, the server back end stays on it", { "open 1", "sort 1", "first 1", "delete 1", "get city 1 [back\\slash]", "next 1", "get city 1 [Boston]" }, { "open 1", "sort 1", "first 1", "delete 1", "get city 1 [Austin]", "next 1", "get city 1 [back\\slash]" } },
    };
    return s_cases;
}

// Gives each test an own database on the PostgreSQL test server and an own file database, both
// empty, and holds the helpers that fill and compare them.
class vokDbDifferentialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a server the tests are skipped and not failed. The skip leaves SetUp at once, so
        // the databases below are not created.
        auto server = testing_support::postgresServer();
        if (!server)
            GTEST_SKIP() << "no PostgreSQL test server (scripts/services/postgres.sh start did not run)";
        // The order matters: the scratch database has to exist before the connection to it is
        // opened. If creating it fails, the assertion ends SetUp and the test body does not run.
        m_scratch = std::make_unique<AdoScratchDatabase>(*server);
        ASSERT_TRUE(m_scratch->ok());
        openPostgres(m_server, *m_scratch);
        // The running test's name goes into the name of the file database, so tests of this
        // fixture do not share one.
        m_file = std::make_unique<filedb_test::Database>(
            std::string("differential-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Creates the table and fills it with kRows through the interface under test, the same way on
    // both back ends. The assertions return from this function only; a caller goes on after a
    // failure here, with the failure recorded.
    static void seed(vokDatabase& db, const vokString& table)
    {
        ASSERT_EQ(db.AppendTable(table), 1);
        // The sizes have to hold the longest value used by the scenarios. A city may take 20
        // characters, of which back\slash needs 10.
        for (const auto& [name, size] : { std::pair { u"name", 20 }, std::pair { u"city", 20 }, std::pair { u"code", 5 } })
            ASSERT_EQ(db.AppendColumn(table, name, 4, 100, size, 0, 0, 0, 0, 0, vokString()), 1);
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, table), 1);
        for (const auto& row : kRows) {
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", row[0], -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"city", row[1], -1), 1);
            // The empty code of O'Neil is set like the others, as an empty text. A code that was
            // left unset is tried by emptyTextCase.
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"code", row[2], -1), 1);
        }
        // One update saves the seven rows together, so it must follow the loop and precede the
        // close.
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }

    // Runs on a database of the server's collation, then on one of a linguistic collation.
    void onEachCollation(const std::function<void(vokDbADO& server, const AdoScratchDatabase& scratch)>& run)
    {
        // The second entry is the tail of a CREATE DATABASE statement. PostgreSQL accepts a locale
        // other than the template's when the new database is copied from template0, so the
        // template is named along with the ICU locale.
        for (const char* collation : { "", "TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'en-US'" }) {
            // A failure inside the callback then tells which of the two databases it happened on.
            SCOPED_TRACE(*collation ? "a linguistic collation" : "the server's collation");
            // Declared before the connection, so it is destroyed after it, and the database is not
            // removed while this connection object still exists.
            AdoScratchDatabase scratch(m_scratch->server(), collation);
            ASSERT_TRUE(scratch.ok());
            vokDbADO server;
            // The fixture's own connection is not used by these runs. It is closed on the first
            // round; the second call finds it closed, and the answer is not looked at.
            m_server.CloseDatabase();
            openPostgres(server, scratch);
            run(server, scratch);
        }
    }

    // Compares line by line, so a failure shows the searches that differ and not two whole traces
    // of many lines.
    static void expectAlike(const Trace& onServer, const Trace& onFile)
    {
        // The loop indexes both traces up to the length of the file engine's, so unequal lengths
        // have to stop the comparison first.
        ASSERT_EQ(onServer.size(), onFile.size());
        for (std::size_t i = 0; i < onFile.size(); ++i)
            EXPECT_EQ(onServer[i], onFile[i]);
    }

    // Members are destroyed in reverse order, so the server connection below goes before the
    // scratch database it was opened on.
    std::unique_ptr<AdoScratchDatabase> m_scratch;
    vokDbADO m_server;
    std::unique_ptr<filedb_test::Database> m_file;
};

}

TEST_F(vokDbDifferentialTest, BothBackEndsAnswerAlike)
{
    int index = 0;
    for (const DifferentialCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // Each scenario gets its own table, diff1, diff2 and so on, as many of them add, change or
        // delete rows that a later one would otherwise read.
        vokString table = vokString(u"diff") + vokString(++index);
        seed(m_file->db, table);
        seed(m_server, table);
        Scenario onFile(m_file->db);
        Scenario onServer(m_server);
        c.run(onFile, table);
        c.run(onServer, table);
        if (!c.difference) {
            // Compared with each other first. This alone would accept a mistake both back ends
            // share, which is what the answer given by hand is there to catch.
            EXPECT_EQ(onFile.trace(), onServer.trace());
            if (!c.answer.empty()) {
                EXPECT_EQ(onFile.trace(), c.answer);
            }
            continue;
        }
        SCOPED_TRACE(c.difference);
        // A named difference that no longer exists fails the test, so the table of cases cannot
        // keep a description that has become untrue.
        EXPECT_NE(onFile.trace(), onServer.trace());
        if (!c.fileAnswer.empty()) {
            EXPECT_EQ(onFile.trace(), c.fileAnswer);
        }
        if (!c.serverAnswer.empty()) {
            EXPECT_EQ(onServer.trace(), c.serverAnswer);
        }
    }
}

// Moving from one location to another: the locations table lists every location whichever is
// current, each chosen location becomes current, and the rows of a table are those of the
// current location.
TEST_F(vokDbDifferentialTest, LocationsMoveAlike)
{
    // The table the back ends read their locations from. The test fills it through ordinary
    // recordset calls.
    const vokString locations(u"system_locations_table1234");
    // Takes the interface type, so exactly the same steps run on the file engine and on the
    // server, and returns what they answered.
    auto run = [&](vokDatabase& db) {
        Trace trace;
        // The name column is added only if the table was created here. The locationid column is
        // not appended at all, though it is filled below, so it has to come with the table.
        if (db.AppendTable(locations) == 1)
            (void)db.AppendColumn(locations, u"locationname", 4, 100, 100, 0, 0, 0, 0, 0, vokString());
        int id = 0;
        db.CreateRecordset(&id);
        db.RecordsetNew(id, locations);
        for (const char16_t* location : { u"1", u"2" }) {
            db.RecordsetAddRow(id, -1);
            db.RecordsetSetFieldValue(id, u"locationid", location, -1);
            db.RecordsetSetFieldValue(id, u"locationname", vokString(u"Site ") + vokString(location), -1);
        }
        trace.push_back("seed " + std::to_string(db.RecordsetUpdate(id, -1)));
        db.RecordsetClose(id);
        db.AppendTable(u"visits");
        db.AppendColumn(u"visits", u"name", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
        // The 9 is not among the seeded locations. As the expected trace shows, setting it still
        // answers 1 and leaves location 1 current. Coming back to 2 at the end shows that the row
        // written there in the first round has been kept.
        for (const char16_t* location : { u"2", u"1", u"9", u"2" }) {
            trace.push_back("set " + std::to_string(db.SetCurrentLocation(location)));
            vokString current;
            vokString name;
            // Reads back the location in force, which need not be the one just asked for; the row
            // written below takes its text from here.
            db.GetCurrentLocation(&current, &name);
            trace.push_back("current " + narrow(current) + " " + narrow(name));
            std::vector<LocationRecord> listed;
            int answer = db.GetLocations(&listed);
            // "list 1 2" is the answer 1 and two locations. It has to stay the same in the four
            // rounds, as the list does not depend on which location is current.
            trace.push_back("list " + std::to_string(answer) + " " + std::to_string(listed.size()));
            // One row written at this location; reading back shows only this location's rows.
            db.CreateRecordset(&id);
            db.RecordsetNew(id, u"visits");
            db.RecordsetAddRow(id, -1);
            // No location is given for the row. The back end has to add the current one itself,
            // and the open below has to filter by it.
            db.RecordsetSetFieldValue(id, u"name", vokString(u"at ") + current, -1);
            db.RecordsetUpdate(id, -1);
            db.RecordsetClose(id);
            // A new scenario for each round, so its trace holds just this round's lines when they
            // are appended.
            Scenario scenario(db);
            int read = scenario.open(u"visits");
            // The rows grow by round: [at 2], then [at 1], then [at 1] [at 1] because the 9 left
            // location 1 current, and at last [at 2] [at 2].
            scenario.column(read, u"name", true);
            db.RecordsetClose(read);
            for (const std::string& line : scenario.trace())
                trace.push_back(line);
        }
        // The caller gives a name and no id. The list read afterwards shows that the new location
        // was numbered 3.
        trace.push_back("add " + std::to_string(db.AddLocation(u"Site 3")));
        std::vector<LocationRecord> listed;
        db.GetLocations(&listed);
        for (const LocationRecord& location : listed)
            trace.push_back(narrow(location.locationid) + " " + narrow(location.locationname));
        return trace;
    };
    Trace onFile = run(m_file->db);
    Trace onServer = run(m_server);
    EXPECT_EQ(onFile, onServer);
    // Spelled out in full, since two back ends that mix up locations in the same way would still
    // agree with each other.
    EXPECT_EQ(onFile,
        (Trace { "seed 1", "set 1", "current 2 Site 2", "list 1 2", "open 1", "name: [at 2]", "set 1", "current 1 Site 1",
            "list 1 2", "open 1", "name: [at 1]", "set 1", "current 1 Site 1", "list 1 2", "open 1", "name: [at 1] [at 1]",
            "set 1", "current 2 Site 2", "list 1 2", "open 1", "name: [at 2] [at 2]", "add 1", "1 Site 1", "2 Site 2",
            "3 Site 3" }));
}

namespace {

// Stored texts with blanks around them, letters outside A-Z and texts without case, and search
// texts that meet them.
const char16_t* const kProbeValues[] = { u" Smith ", u"smith", u"SMITH  ", u"  \u00DCmit", u"\u00FCmit", u"stra\u00DFe",
    u"STRASSE", u"\u1E9E", u" 10", u"10 ", u"10", u"9", u" 2024-01-05", u"2024-01-05", u"2024-01-05  ", u"2024-02-01",
    u"", u"_x", u"Zed", u"a\u00E9" };
// "_" is a wildcard in an SQL LIKE pattern, so it tests that the server takes it as a plain
// character, which of the stored texts occurs just in "_x". The seventeen searches run with ten
// operators, which makes 170 lines.
const char16_t* const kProbeSearches[] = { u"smith", u" SMITH ", u"\u00FCmit", u"\u00DCMIT", u"strasse", u"stra\u00DFe",
    u"\u00DF", u"10", u" 10 ", u"9", u"2024-01-05", u"2024-01-05 ", u"2024-02", u"", u"_", u"z", u"A\u00C9" };
const char16_t* const kProbeOperators[] = { u"=", u"<>", u"<", u"<=", u">", u">=", u"startsWith", u"endsWith", u"contains", u"%" };

// A table of a name and a text column sdate of the given size, one row a value in this order,
// named by the prefix and the row's number; a null value leaves sdate unset, and `trimmed` stores
// the values without the blanks around them.
void seedTexts(vokDatabase& db, const char16_t* table, int size, const char16_t* prefix,
    std::span<const char16_t* const> values, bool trimmed = false)
{
    ASSERT_EQ(db.AppendTable(table), 1);
    ASSERT_EQ(db.AppendColumn(table, u"name", 4, 100, 10, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendColumn(table, u"sdate", 4, 100, size, 0, 0, 0, 0, 0, vokString()), 1);
    int id = 0;
    ASSERT_EQ(db.CreateRecordset(&id), 1);
    ASSERT_EQ(db.RecordsetNew(id, table), 1);
    // Counts rows with a null value too, so the number in a name is the value's place in the list,
    // starting at 1.
    int row = 0;
    for (const char16_t* value : values) {
        ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", vokString(prefix) + vokString(++row), -1), 1);
        // The row is kept with its name alone. Setting an empty text instead would lose the case
        // of a column that was never written.
        if (!value)
            continue;
        vokString text(value);
        // Used where one engine is to hold the clean texts and the other the same texts with their
        // blanks.
        if (trimmed)
            text.trim();
        ASSERT_EQ(db.RecordsetSetFieldValue(id, u"sdate", text, -1), 1);
    }
    ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
    ASSERT_EQ(db.RecordsetClose(id), 1);
}

// Names the rows r1 to r20 after their place in kProbeValues. The size of 14 leaves room for the
// dates with two blanks behind them, which take 12 characters.
void seedProbes(vokDatabase& db)
{
    seedTexts(db, u"probes", 14, u"r", kProbeValues);
}

// The rest of the line of a trace that starts with the request.
std::string answerTo(const Trace& trace, const std::string& request)
{
    // The blank after the request makes it match as a whole, so a request that is merely the
    // beginning of another one does not pick up that line.
    auto found = std::find_if(trace.begin(), trace.end(), [&](const std::string& l) { return l.rfind(request + " ", 0) == 0; });
    // A request that was not run gives an empty text, which fails against the expected answer and
    // does not pass unnoticed.
    return found == trace.end() ? std::string() : found->substr(request.size() + 1);
}

// Each search's rows, one line a search.
Trace probe(vokDatabase& db)
{
    Trace trace;
    for (const char16_t* op : kProbeOperators) {
        for (const char16_t* search : kProbeSearches) {
            // One scenario a search, because its trace is folded into a single line, such as "=
            // [smith] open 1 name: [r1] [r2] [r3] rows 3". The part before "open" is what answerTo
            // looks for.
            Scenario s(db);
            filterCase(s, u"probes", { u"sdate", op, search });
            std::string line = narrow(vokString(op)) + " [" + narrow(vokString(search)) + "]";
            for (const std::string& part : s.trace())
                line += " " + part;
            trace.push_back(line);
        }
    }
    return trace;
}

}

// Both engines answer every search by one rule, the file engine's: the texts without blanks at
// their ends, A-Z folded and no other letter, in the order of their characters; on a database
// whose collation orders otherwise as well.
TEST_F(vokDbDifferentialTest, SearchesOfTrimmedAndFoldedTextsAnswerAlike)
{
    seedProbes(m_file->db);
    Trace onFile = probe(m_file->db);
    auto line = [&](const char* op, const char* search) { return answerTo(onFile, std::string(op) + " [" + search + "]"); };
    // What the rule gives, by hand, for a few of the searches.
    EXPECT_EQ(line("=", "smith"), "open 1 name: [r1] [r2] [r3] rows 3");
    // Blanks are dropped on both sides: the search text ends in one, r13 starts with one and r15
    // ends in two.
    EXPECT_EQ(line("=", "2024-01-05 "), "open 1 name: [r13] [r14] [r15] rows 3");
    // Only r5. The capital letter of r4 lies outside A-Z, is not folded, and so stays a different
    // text.
    EXPECT_EQ(line("=", "\xC3\xBCmit"), "open 1 name: [r5] rows 1");
    // Compared as texts, "9" is greater than "10", and r9 to r11 equal "10" without their blanks.
    // That leaves the empty text of r17.
    EXPECT_EQ(line("<", "10"), "open 1 name: [r17] rows 1");
    // "zed" is greater than "z" for being longer, and the other three begin with letters whose
    // character codes lie above z. The names are sorted as texts, hence r19 before r4.
    EXPECT_EQ(line(">", "z"), "open 1 name: [r19] [r4] [r5] [r8] rows 4");
    // The sharp s of r6 is not taken for a double s, as a linguistic comparison might do.
    EXPECT_EQ(line("=", "strasse"), "open 1 name: [r7] rows 1");

    // The file engine's trace is made once and serves as the reference for both databases.
    onEachCollation([&](vokDbADO& server, const AdoScratchDatabase&) {
        seedProbes(server);
        expectAlike(probe(server), onFile);
    });
}

namespace {

// Dates as a server may hold them, one row each in this order (a null pointer: never set): ties
// kept apart by other rows, blanks before and after, texts that are no plain date, and none.
const char16_t* const kDatedValues[] = { u"20240105", u" 20240105", u"20240103", u"20240105  ", u"20240110", u"20240105",
    u"2024-01-07", u"2024010X", u"  2024011 ", u"", u"   ", nullptr, u"20231231", u"2023123", u" 20240103", u"20240103",
    u"20240110 ", u" 20240105 ", u"abc", u"0" };
// Besides dates that are stored, the list has some that fall between them, parts of dates, one
// with blanks and one in another case, so a limit is met exactly, just missed and not met at all.
const char16_t* const kDatedSearches[] = { u"20240105", u"20240106", u"20240104", u"20240103", u"20240110", u"2024011",
    u"2024", u"20231231", u"0", u"2024-01-07", u" 20240105 ", u"20240200", u"2024010x" };

// The last row by date of every search, one line a search.
Trace lastRows(vokDatabase& db)
{
    std::vector<std::pair<std::string, std::vector<ResultFilter>>> requests { { "every row", {} },
        { ">= [20240103] < [20240105]", { { u"sdate", u">=", u"20240103", 0 }, { u"sdate", u"<", u"20240105", 0 } } },
        { ">= [20240105] <= [20240105]", { { u"sdate", u">=", u"20240105", 0 }, { u"sdate", u"<=", u"20240105", 0 } } },
        { "name <> [d16] < [20240105]", { { u"name", u"<>", u"d16", 0 }, { u"sdate", u"<", u"20240105", 0 } } } };
    // Five operators with thirteen searches follow the four requests above, 69 lines in the end.
    for (const char16_t* op : { u"<", u"<=", u"=", u">", u">=" })
        for (const char16_t* search : kDatedSearches)
            requests.push_back({ narrow(vokString(op)) + " [" + narrow(vokString(search)) + "]", { { u"sdate", op, search, 0 } } });
    Trace trace;
    for (const auto& [name, filters] : requests) {
        // New for each request, so no values of an earlier row can remain when nothing is found.
        LastRowResult last;
        int answer = db.GetLastRow({ u"dated", filters, u"sdate", { u"name", u"sdate" } }, &last);
        // The number is the answer of the call, the word tells whether a row passed the filters. A
        // request without a match is therefore "1 none [] []": it succeeded and its two values are
        // empty.
        std::string line = name + " " + std::to_string(answer) + (last.found ? " found" : " none");
        for (const vokString& value : last.values)
            line += " [" + narrow(value) + "]";
        trace.push_back(line);
    }
    return trace;
}

}

// The last row by a date column, on a server whose dates have blanks around some of them, is the
// row the file engine picks from the same dates: the greatest text without its blanks, of equal
// ones the one stored last, whether the plain dates or other texts hold the greatest, or no
// plain date passes at all.
TEST_F(vokDbDifferentialTest, LastRowsByADateAnswerAlike)
{
    // The file engine gets the dates without their blanks, the server below gets them as listed.
    // Equal traces then mean that the server both compares and returns the texts trimmed.
    seedTexts(m_file->db, u"dated", 10, u"d", kDatedValues, true);
    Trace onFile = lastRows(m_file->db);
    // What the rule gives, by hand, for a few of the searches.
    const std::pair<const char*, const char*> byHand[] = {
        { "<= [20240105]", "1 found [d18] [20240105]" },
        { ">= [20240105] <= [20240105]", "1 found [d18] [20240105]" },
        { "< [20240105]", "1 found [d16] [20240103]" },
        { "name <> [d16] < [20240105]", "1 found [d15] [20240103]" },
        { "<= [20240110]", "1 found [d17] [20240110]" },
        { "= [20240110]", "1 found [d17] [20240110]" },
        { "< [2024011]", "1 found [d8] [2024010X]" },
        { "< [20240110]", "1 found [d9] [2024011]" },
        { "< [0]", "1 found [d12] []" },
        { "< [20231231]", "1 found [d14] [2023123]" },
        { "= [20240200]", "1 none [] []" },
        { "every row", "1 found [d19] [abc]" },
    };
    // Two of the answers show the rule best. "< [20240110]" gives d9, as "2024011" is the
    // beginning of that text and so just below it. "< [0]" gives d12, the last stored of the three
    // rows whose date is empty, blank or unset.
    for (const auto& [request, answer] : byHand)
        EXPECT_EQ(answerTo(onFile, request), answer) << request;

    onEachCollation([&](vokDbADO& server, const AdoScratchDatabase& scratch) {
        seedTexts(server, u"dated", 10, u"d", kDatedValues);
        // The blanks around the dates are stored as they were given; a date never set is a null
        // once another program has cleared it.
        EXPECT_EQ(queryOnServer(scratch, "SELECT count(*) FROM dated WHERE sdate LIKE ' %' OR sdate LIKE '% '"),
            std::vector<std::string> { "7" });
        // d12 is the row expected for "< [0]", so turning its date into a null checks that a null
        // ranks as an empty text and does not drop out of the search.
        ASSERT_TRUE(runOnServer(scratch, "UPDATE dated SET sdate = NULL WHERE name = 'd12'"));
        expectAlike(lastRows(server), onFile);
    });
}

namespace {

// Keys that sort by the search rule (without the blanks at their ends, A-Z folded and no other
// letter, in the order of their characters): blanks around them, other case, ties kept apart
// by other rows, empty in three ways (nothing, blanks, never set: a null pointer), characters
// below a blank, and letters outside A-Z; with numbers as a number column holds them. One row
// a pair, in this order.
const std::pair<const char16_t*, const char16_t*> kSortedRows[] = {
    { u"abc ", u"10" },
    { u"ABC", u"9" },
    { u" abc", u" 2" },
    { u"abd", u"2 " },
    { u"Abc", u"-1" },
    { u"", u"" },
    { u"   ", u"003" },
    { nullptr, u"3" },
    { u"_x", u"10.5" },
    { u"Zed", u"2" },
    { u"a b", u"10" },
    { u"\u00E9", nullptr },
    { u"\u00C9", u" 9" },
    { u"abc\t", u"1e3" },
    { u"\t1", u"0" },
    { u"!", u"00" },
    { u"  Zed  ", u"9 " },
};
// Rows that make the table long enough for the file engine to read its last rows through an
// index, with keys between "abd" and "zed" and blanks around some.
constexpr int kSortedFillers = 300;

// Fills two tables with the same keys and names: "sorted" with the number column, and "longer"
// without it but with 300 more rows. The rows are named s01 to s17 by their place in kSortedRows,
// the added ones f000 to f299.
void seedSorted(vokDatabase& db)
{
    ASSERT_EQ(db.AppendTable(u"sorted"), 1);
    ASSERT_EQ(db.AppendColumn(u"sorted", u"name", 4, 100, 10, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendColumn(u"sorted", u"skey", 4, 100, 12, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendColumn(u"sorted", u"qty", 3, 80, 0, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendTable(u"longer"), 1);
    ASSERT_EQ(db.AppendColumn(u"longer", u"name", 4, 100, 10, 0, 0, 0, 0, 0, vokString()), 1);
    ASSERT_EQ(db.AppendColumn(u"longer", u"skey", 4, 100, 12, 0, 0, 0, 0, 0, vokString()), 1);
    for (const char16_t* table : { u"sorted", u"longer" }) {
        // Decides two things below: the long table has no qty column to fill, and the short one
        // gets no filler rows.
        bool longer = vokString(table).equals(u"longer");
        int id = 0;
        ASSERT_EQ(db.CreateRecordset(&id), 1);
        ASSERT_EQ(db.RecordsetNew(id, table), 1);
        int row = 0;
        for (const auto& [key, qty] : kSortedRows) {
            char name[8];
            std::snprintf(name, sizeof name, "s%02d", ++row);
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", vokString::fromUtf8(name), -1), 1);
            // A null key leaves the column untouched, which is the third way of being empty that
            // the sort has to rank with the other two.
            if (key) {
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"skey", key, -1), 1);
            }
            if (qty && !longer) {
                ASSERT_EQ(db.RecordsetSetFieldValue(id, u"qty", qty, -1), 1);
            }
        }
        for (int filler = 0; longer && filler < kSortedFillers; ++filler) {
            char number[8];
            // Three digits with leading zeros make the order of the texts the order of the
            // numbers.
            std::snprintf(number, sizeof number, "%03d", filler);
            // The forms take turns: " m000", "M001  ", "m002". Trimmed and folded they run from
            // m000 to m299 without a tie, while the stored texts as they stand would sort quite
            // differently.
            const std::string key = filler % 3 == 0 ? std::string(" m") + number
                : filler % 3 == 1                   ? std::string("M") + number + "  "
                                                    : std::string("m") + number;
            ASSERT_EQ(db.RecordsetAddRow(id, -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"name", vokString::fromUtf8(std::string("f") + number), -1), 1);
            ASSERT_EQ(db.RecordsetSetFieldValue(id, u"skey", vokString::fromUtf8(key), -1), 1);
        }
        ASSERT_EQ(db.RecordsetUpdate(id, -1), 1);
        ASSERT_EQ(db.RecordsetClose(id), 1);
    }
}

// Sorted reads of the rows, each a line: the names in move order after each sort.
Trace sortedReads(vokDatabase& db)
{
    Trace trace;
    // Opens the table, lets the callback sort and list it, closes it and joins the trace into one
    // line behind the name of the read.
    auto read = [&](const std::string& what, std::initializer_list<Filter> filters, const std::function<void(Scenario&, int)>& sorts) {
        Scenario s(db);
        int id = s.open(u"sorted", filters);
        sorts(s, id);
        db.RecordsetClose(id);
        // The close above comes without an update, so a row that a callback has added is not
        // saved.
        std::string line = what;
        for (const std::string& part : s.trace())
            line += " | " + part;
        trace.push_back(line);
    };
    auto sort = [](Scenario& s, int id, const char16_t* column, int ascending) {
        s.record("sort", s.db().RecordsetSort(id, column, ascending));
        // Listed in move order and not sorted, because the order is what is being tested here.
        s.column(id, u"name");
    };
    read("by key", {}, [&](Scenario& s, int id) {
        sort(s, id, u"skey", 1);
        sort(s, id, u"skey", 0);
    });
    read("by qty", {}, [&](Scenario& s, int id) {
        sort(s, id, u"qty", 1);
        sort(s, id, u"qty", 0);
    });
    // Equal keys keep the order the rows had before the sort.
    read("by qty, then by key", {}, [&](Scenario& s, int id) {
        // This first sort is not listed. It only sets the order in which rows with equal keys must
        // appear after the sort by key.
        s.record("sort", s.db().RecordsetSort(id, u"qty", 1));
        sort(s, id, u"skey", 1);
        // Follows on the ascending sort, and the expected list is its exact mirror: s05 s01 s03
        // s02 among the equal keys becomes s02 s03 s01 s05.
        sort(s, id, u"skey", 0);
    });
    // Four rows have the key abc. Sorted by qty they come as -1, 10, 2, 9, in the order of texts.
    read("filtered by key", { { u"skey", u"=", u"abc" } }, [&](Scenario& s, int id) {
        sort(s, id, u"qty", 1);
        sort(s, id, u"qty", 0);
    });
    // A row added and not yet saved sorts by its key as given.
    read("with a row added", { { u"skey", u"<", u"abd" } }, [&](Scenario& s, int id) {
        s.record("add", s.db().RecordsetAddRow(id, -1));
        s.record("set", s.db().RecordsetSetFieldValue(id, u"name", u"n1", -1));
        // Trimmed, "aaa" falls between "a b" of s11 and "abc" of s01, because a blank is lower
        // than a letter. With its blanks in place the row would move to the front.
        s.record("set", s.db().RecordsetSetFieldValue(id, u"skey", u"  aaa", -1));
        sort(s, id, u"skey", 1);
    });
    return trace;
}

// The last row by the key, of the short table (read row by row) and the long one (through an
// index on the file engine), one line a request.
Trace lastSortedRows(vokDatabase& db)
{
    // The requests cover ties, limits that are stored keys, a search text with blanks around it
    // and one that starts with a blank before a tab. That last blank is dropped while the tab
    // counts as a character, so just the empty keys lie below it.
    const std::pair<const char*, std::vector<ResultFilter>> requests[] = { { "every row", {} },
        { "<= [abc]", { { u"skey", u"<=", u"abc", 0 } } }, { "< [abc]", { { u"skey", u"<", u"abc", 0 } } },
        { "< [abd]", { { u"skey", u"<", u"abd", 0 } } }, { "< [!]", { { u"skey", u"<", u"!", 0 } } },
        { "< [ \t1]", { { u"skey", u"<", u" \t1", 0 } } }, { "= []", { { u"skey", u"=", u"", 0 } } },
        { "= [ ZED ]", { { u"skey", u"=", u" ZED ", 0 } } }, { "< [zed]", { { u"skey", u"<", u"zed", 0 } } },
        { "> [zed]", { { u"skey", u">", u"zed", 0 } } }, { "< [m100]", { { u"skey", u"<", u"m100", 0 } } } };
    Trace trace;
    for (const char16_t* table : { u"sorted", u"longer" }) {
        for (const auto& [name, filters] : requests) {
            LastRowResult last;
            int answer = db.GetLastRow({ table, filters, u"skey", { u"name" } }, &last);
            // The table's name comes first, since the same requests run on both tables and
            // answerTo has to tell their lines apart.
            std::string line = narrow(vokString(table)) + " " + name + " " + std::to_string(answer) + (last.found ? " found" : " none");
            for (const vokString& value : last.values)
                line += " [" + narrow(value) + "]";
            trace.push_back(line);
        }
    }
    return trace;
}

}

// Both engines sort by the rule they search by, texts with blanks around them among the others,
// ascending and descending, ties in the order the rows had (reversed when descending); the last
// row by a column is the last of them ascending. A client of a file engine's server sorts as
// the file engine does.
TEST_F(vokDbDifferentialTest, SortsOfTrimmedAndFoldedTextsAnswerAlike)
{
    seedSorted(m_file->db);
    Trace onFile = sortedReads(m_file->db);
    // Read after the sorted reads, one of which adds an unsaved row with the key "aaa". Had that
    // been saved, it and not s11 would be the last row below "abc".
    Trace lastOnFile = lastSortedRows(m_file->db);
    // What the rule gives, by hand.
    const std::string byKey = "name: [s06] [s07] [s08] [s15] [s16] [s09] [s11] [s01] [s02] [s03] [s05] [s14] [s04] [s10] [s17] [s13] [s12]";
    // The exact reverse of the ascending list, ties included. In that list "_x" stands before "a
    // b" because A-Z folds to small letters, which lie above the underscore; folded to capitals
    // they would lie below it.
    const std::string byKeyDescending = "name: [s12] [s13] [s17] [s10] [s04] [s14] [s05] [s03] [s02] [s01] [s11] [s09] [s16] [s15] [s08] [s07] [s06]";
    // The numbers sort as texts: "003" comes before "10", and "10", "10.5" and "1e3" come before
    // "2". The empty qty of s06 and the unset one of s12 rank equal and lead the list.
    const std::string byQty = "name: [s06] [s12] [s05] [s15] [s16] [s07] [s01] [s11] [s09] [s14] [s03] [s04] [s10] [s08] [s02] [s13] [s17]";
    const std::string byQtyDescending = "name: [s17] [s13] [s02] [s08] [s10] [s04] [s03] [s14] [s09] [s11] [s01] [s07] [s16] [s15] [s05] [s12] [s06]";
    // Within equal keys the order is now that of qty: s05 (-1), s01 (10), s03 (2), s02 (9) for the
    // key abc, and s10 (2) before s17 (9) for zed.
    const std::string byKeyAfterQty = "name: [s06] [s07] [s08] [s15] [s16] [s09] [s11] [s05] [s01] [s03] [s02] [s14] [s04] [s10] [s17] [s13] [s12]";
    const std::string byKeyAfterQtyDescending = "name: [s12] [s13] [s17] [s10] [s04] [s14] [s02] [s03] [s01] [s05] [s11] [s09] [s16] [s15] [s08] [s07] [s06]";
    // Whole lines, with the answers of the steps between the lists, so a sort that fails is seen
    // even when the order happens to be right.
    const Trace sorted {
        "by key | open 1 | sort 1 | " + byKey + " | sort 1 | " + byKeyDescending,
        "by qty | open 1 | sort 1 | " + byQty + " | sort 1 | " + byQtyDescending,
        "by qty, then by key | open 1 | sort 1 | sort 1 | " + byKeyAfterQty + " | sort 1 | " + byKeyAfterQtyDescending,
        "filtered by key | open 1 | sort 1 | name: [s05] [s01] [s03] [s02] | sort 1 | name: [s02] [s03] [s01] [s05]",
        "with a row added | open 1 | add 1 | set 1 | set 1 | sort 1 | name: [s06] [s07] [s08] [s15] [s16] [s09] [s11] [n1] [s01] [s02] [s03] [s05] [s14]",
    };
    EXPECT_EQ(onFile, sorted);
    // Of equal keys the one stored last is expected: s05 for abc, s08 for the empty ones and s17
    // for zed. In the long table "< [m100]" must give f099, whose stored key is " m099" with a
    // blank in front.
    const std::pair<const char*, const char*> byHand[] = {
        { "sorted every row", "1 found [s12]" },
        { "sorted <= [abc]", "1 found [s05]" },
        { "sorted < [abc]", "1 found [s11]" },
        { "sorted < [abd]", "1 found [s14]" },
        { "sorted < [!]", "1 found [s15]" },
        { "sorted < [ \t1]", "1 found [s08]" },
        { "sorted = []", "1 found [s08]" },
        { "sorted = [ ZED ]", "1 found [s17]" },
        { "longer every row", "1 found [s12]" },
        { "longer < [zed]", "1 found [f299]" },
        { "longer < [m100]", "1 found [f099]" },
        { "longer = [ ZED ]", "1 found [s17]" },
    };
    for (const auto& [request, answer] : byHand)
        EXPECT_EQ(answerTo(lastOnFile, request), answer) << request;

    // The rows are seeded with their blanks on the server too, so here both engines do their own
    // trimming.
    onEachCollation([&](vokDbADO& server, const AdoScratchDatabase&) {
        seedSorted(server);
        expectAlike(sortedReads(server), onFile);
        expectAlike(lastSortedRows(server), lastOnFile);
    });

    // A third way to the same rows: a file database opened by a client through a server process.
    // It has its own name, apart from the database of the fixture.
    filedb_test::Database served("differential-served-sorts");
    seedSorted(served.db);
    // The test lets go of the file database before the server process is started, so that
    // afterwards the client's requests are what reaches it.
    ASSERT_EQ(served.db.CloseDatabase(), 1);
    filedb_test::TestServerProcess process;
    // The client is opened only once the process reports that it is ready to answer.
    ASSERT_TRUE(process.ready());
    vokDb client;
    ASSERT_EQ(client.OpenDatabase(served.path, 1, u"127.0.0.1"), 1);
    SCOPED_TRACE("a client of a file engine's server");
    // The references are the traces taken from the file engine directly, so the way through the
    // server must change neither the order nor the answers.
    expectAlike(sortedReads(client), onFile);
    expectAlike(lastSortedRows(client), lastOnFile);
    client.CloseDatabase();
}
