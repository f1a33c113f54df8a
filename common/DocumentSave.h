#pragma once

// The writes of one document (a header, its lines, the stock and cost changes they cause) as one
// unit: all of them or none.
//
// On the SQL back end the unit is one transaction of the connection: commit keeps every write,
// undo rolls all of them back. The file engine has no transactions, so each write is preceded by
// a note of how to take it back (the rows it is about to change, kept whole, or a step of the
// caller's), and undo takes the notes back newest first. An undo that cannot write (a disk that
// keeps failing) is reported by its answer; the database then holds part of the unit.
//
//     DocumentSave save(database);
//     if (!save.begin()) ...                      report save.lastError()
//     if (!save.keepRows(u"purchase_order", u"identityorderno", number)) ...
//     ... the writes; on a failure: save.fail(); report save.lastError()
//     if (!save.commit()) ...                     (already undone) report save.lastError()
//
// A unit that is neither committed nor undone when it ends is undone.

#include "framework/vokString.h"

#include <functional>
#include <vector>

class vokDatabase;

class DocumentSave {
public:
    explicit DocumentSave(vokDatabase* database);
    ~DocumentSave();
    DocumentSave(const DocumentSave&) = delete;
    DocumentSave& operator=(const DocumentSave&) = delete;

    // Starts the unit; false (with the reason in lastError) when the SQL transaction cannot start
    // or there is no database.
    [[nodiscard]] bool begin();
    bool inTransaction() const { return m_transaction; }

    // File engine: notes the rows of the table whose key column holds the key (compared as a
    // number), with the given columns (every column when none are given), so that undo puts those
    // rows back as they are now: changed rows get their values again, rows added since are
    // removed and rows removed since come back. Nothing to do in a transaction.
    [[nodiscard]] bool keepRows(const vokString& table, const vokString& keyColumn, const vokString& key,
        const std::vector<vokString>& columns = {});
    // File engine: a step of the caller's that takes back a write; it answers false when it could
    // not. Not kept in a transaction.
    void onUndo(std::function<bool()> step);

    // Records the database's last error as the reason of the failure, then undoes the unit.
    // Answers the undo's result.
    bool fail();
    bool fail(const vokString& reason);
    // fail(), then error tells what failed and why (see failureText). Answers 0, for
    // `return save.failWith(error, u"The order could not be saved.");`.
    int failWith(vokString& error, const vokString& what);
    // Keeps every write; false when the commit failed, in which case the unit has been undone.
    [[nodiscard]] bool commit();
    // Takes every write back; false when some could not be.
    bool undo();

    // The reason of the failure: the database's error text as it was when the unit failed, and a
    // note when the undo could not take everything back.
    vokString lastError() const { return m_error; }
    bool finished() const { return m_finished; }

private:
    struct KeptRows {
        vokString table;
        vokString keyColumn;
        vokString key;
        std::vector<vokString> columns;
        std::vector<std::vector<vokString>> rows;
    };

    bool restore(const KeptRows& kept);

    vokDatabase* m_database; // not owned
    bool m_begun { false };
    bool m_transaction { false };
    bool m_finished { false };
    std::vector<std::function<bool()>> m_undoSteps;
    vokString m_error;
};
