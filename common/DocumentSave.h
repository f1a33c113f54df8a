#pragma once

// The writes of one document (a header, its lines, the stock and cost changes they cause, a
// balance) as one unit: all of them or none. The unit is one transaction of the database, on the
// file engine as on the SQL back end: commit keeps every write, a failure rolls all of them back.
//
//     DocumentSave save(database);
//     if (Status status = save.begin(); !status) ...      report status
//     ... the writes; on a failure: return save.failWith(u"The order could not be saved.");
//     if (Status status = save.commit(); !status) ...     (already rolled back) report status
//
// A unit that is neither committed nor undone when it ends is rolled back. On a database that
// keeps no transactions (a file database reached through a server that does not know them) the
// writes go one by one: the unit then cannot take back those made before a failure, and its
// failure says so.
//
// A unit's failure tells the database's error text as it was when the unit failed, and a note
// when the rollback failed too; every failure of the unit after the first tells that text.

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;

class DocumentSave {
public:
    explicit DocumentSave(vokDatabase* database);
    ~DocumentSave();
    DocumentSave(const DocumentSave&) = delete;
    DocumentSave& operator=(const DocumentSave&) = delete;

    // Starts the transaction; a failure with the database's reason when it cannot start or there
    // is no database.
    [[nodiscard]] Status begin();

    // Records the reason of the failure (the database's last error, or the one given), then rolls
    // the unit back, and answers the unit's failure.
    Status fail();
    Status fail(const Status& reason);
    // fail(), answered as the failure whose text tells what failed and why (see failureText), for
    // `return save.failWith(u"The order could not be saved.");`.
    Status failWith(const vokString& what);
    // Keeps every write; a failure when the commit failed, in which case the unit has been rolled
    // back, or when its answer was lost with the connection: then whether the unit was kept is
    // not known, and the failure says so (see SaveOutcome.h).
    [[nodiscard]] Status commit();
    // Takes every write back; false when the rollback failed.
    bool undo();

    bool finished() const { return !m_open; }
    // Whether a failure takes back the writes made before it: false on a database that keeps no
    // transactions, known once the unit has begun.
    bool takesWritesBack() const { return !m_withoutTransaction; }

private:
    vokDatabase* m_database; // not owned
    bool m_open { false };
    bool m_withoutTransaction { false };
    vokString m_error; // the reason of the unit's failure
};
