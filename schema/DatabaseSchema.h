#pragma once

// The application database's shape: every table and column, the fixed seed rows, and the
// step that gives old document lines the date of their document. All of it is additive: a
// second run on the same database adds nothing and changes nothing.

class vokDatabase;
class vokString;

// Defines every table and column on the open database; existing tables and columns stay as
// they are. Runs createSharedTables, then the gas-station tables.
void buildDatabaseSchema(vokDatabase& database);

// Adds the identity keys, application tasks and states that are missing.
void seedDatabase(vokDatabase& database);

// true when the schema defines that column of that table as a number (names ignore case).
bool isNumberColumn(const vokString& table, const vokString& column);

// The payroll tables, the shared tables, then upgradeDetailDates.
void createSharedTables(vokDatabase& database);
void createPayrollTables(vokDatabase& database);
void seedSharedRows(vokDatabase& database);

// Gives every detail row of a layaway, return, invoice or purchase order whose date is shorter
// than 8 characters the date of its header row. Works on the application's database.
void upgradeDetailDates();
void copyHeaderDatesToDetails(const vokString& headerTable, const vokString& detailTable,
    const vokString& headerKeyColumn, const vokString& headerDateColumn,
    const vokString& detailKeyColumn, const vokString& detailDateColumn);
void fillDetailDates(const vokString& detailTable, const vokString& detailKeyColumn,
    const vokString& detailDateColumn, const vokString& keyValue, const vokString& headerDate);

// The application's database as upgradeDetailDates sees it: the application object's, unless a
// provider is installed (tests install theirs; null puts the application object back). While
// there is no database the upgrade step does nothing.
using ApplicationDatabaseProvider = vokDatabase* (*)();
void setApplicationDatabaseProvider(ApplicationDatabaseProvider provider);
vokDatabase* applicationDatabase();
