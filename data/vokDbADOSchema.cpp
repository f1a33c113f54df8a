// The SQL back end's schema side: databases, tables and columns in the server's dialect, the
// server's table and column lists, the table-structure cache and the locations.

#include "data/vokDbADO.h"

#include "data/LocationsInternal.h"
#include "data/vokDbADOInternal.h"
#include "platform/OdbcConnection.h"
#include "platform/OdbcStatement.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace ado;

namespace {

// By the table name with its case folded, as the cache file's names are compared.
std::map<std::u16string, TableStructure>& knownStructures()
{
    static std::map<std::u16string, TableStructure> structures;
    return structures;
}

std::u16string knownName(const vokString& tableName)
{
    vokString folded = tableName;
    folded.toLower();
    return std::u16string(viewOf(folded));
}

void know(const vokString& tableName, const TableStructure& structure)
{
    knownStructures().insert_or_assign(knownName(tableName), structure);
}

enum class Dialect {
    SqlServer,
    Db2,
    Postgres,
    Other,
};

Dialect dialectOf(const vokString& serverType)
{
    if (serverType.compare(u"SQLSERVER") == 0)
        return Dialect::SqlServer;
    if (serverType.compare(u"DB2") == 0)
        return Dialect::Db2;
    if (serverType.compare(u"POSTGRES") == 0)
        return Dialect::Postgres;
    return Dialect::Other;
}

bool isFilterColumn(const vokString& name)
{
    vokString folded = name;
    folded.toLower();
    std::u16string_view text = viewOf(folded);
    return text == u"locationid" || text.starts_with(u"identity") || text.ends_with(u"date");
}

// A name slot of the structure as a text (the slots need not hold a terminator).
template <std::size_t Characters>
vokString slotText(const char16_t (&slot)[Characters])
{
    char16_t copy[Characters + 1] {};
    std::memcpy(copy, slot, sizeof(slot));
    return vokString(copy);
}

// Copies a name into a slot; false when it does not fit with its terminator.
template <std::size_t Characters>
bool setSlot(char16_t (&slot)[Characters], const vokString& name)
{
    if (name.length() >= static_cast<int>(Characters))
        return false;
    std::memset(slot, 0, sizeof(slot));
    std::memcpy(slot, name.getBuffer(), static_cast<std::size_t>(name.length()) * sizeof(char16_t));
    return true;
}

// Puts the system database in place of the database name of a connection string. Only the
// value of a database keyword that names the database is replaced, so that a user name or a
// password that happens to contain the name stays intact; a string without such a keyword gets
// every occurrence replaced.
vokString systemConnectionString(const vokString& connection, const vokString& databaseName, const char16_t* system)
{
    std::u16string text(viewOf(connection));
    std::u16string result;
    bool replaced = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u';', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string item = text.substr(start, end - start);
        std::size_t equals = item.find(u'=');
        if (equals != std::u16string::npos) {
            vokString key = fromView(std::u16string_view(item).substr(0, equals));
            vokString value = fromView(std::u16string_view(item).substr(equals + 1));
            key.trim();
            value.trim();
            bool databaseKey = key.compare(u"Database") == 0 || key.compare(u"Initial Catalog") == 0
                || key.compare(u"DBNAME") == 0;
            if (databaseKey && value.compare(databaseName) == 0) {
                item = item.substr(0, equals + 1) + system;
                replaced = true;
            }
        }
        result += item;
        if (end < text.size())
            result += u';';
        start = end + 1;
    }
    if (replaced)
        return fromView(result);
    vokString copy = connection;
    copy.replaceAll(databaseName.getBuffer(), system);
    return copy;
}

// A record of the cache file describes columns as LoadTableStructure builds them: at most 255,
// each named and of a size a server column has, the row width their sum. Any other record is
// damaged and describes nothing.
constexpr int kMaxCachedColumnSize = 65535;

bool isWholeStructure(const TableStructure& structure)
{
    if (structure.columnCount < 1 || structure.columnCount > TableStructure::kMaxColumns)
        return false;
    std::int64_t width = 0;
    for (int column = 0; column < structure.columnCount; ++column) {
        const auto& name = structure.columnNames[column];
        if (name[0] == 0 || std::find(std::begin(name), std::end(name), u'\0') == std::end(name))
            return false;
        int size = structure.columnSizes[column];
        if (size < 1 || size > kMaxCachedColumnSize)
            return false;
        width += size;
    }
    return width == structure.rowWidth;
}
}

int vokDbADO::CreateDatabase(vokString connection, vokString path, vokString)
{
    if (m_connected)
        return 0;
    const char16_t* system = nullptr;
    Dialect dialect = dialectOf(m_serverType);
    switch (dialect) {
    case Dialect::SqlServer:
        system = u"master";
        break;
    case Dialect::Db2:
        system = u"SAMPLE";
        break;
    case Dialect::Postgres:
        system = u"admin";
        break;
    case Dialect::Other:
        return 0;
    }
    Connect(systemConnectionString(connection, path, system));
    if (!m_connected)
        return 0;
    // A database that is there already is no failure: the open below tells.
    if (dialect != Dialect::Db2)
        CreateSqlDatabase(path);
    Disconnect();
    if (!OpenDatabase(connection, 0, vokString()))
        return 0;
    appendLocationsTable(*this);
    CloseDatabase();
    return 1;
}

int vokDbADO::AppendTable(vokString TableName)
{
    if (!m_connected || TableName.length() == 0)
        return 0;
    if (LoadTableStructure(TableName, &m_currentTableStructure)) {
        // An existing table gets the built-in columns it lacks (an append forgets the structure,
        // so what is lacking is known first).
        std::vector<std::pair<const char16_t*, int>> lacking;
        for (const auto& [name, size] : { std::pair { u"locationid", 20 }, std::pair { u"isactive", 1 }, std::pair { u"lastupdatedate", 8 } }) {
            if (!structureHasColumn(name))
                lacking.emplace_back(name, size);
        }
        // A column that cannot be added leaves the server's reason as the answer's.
        for (const auto& [name, size] : lacking) {
            if (!AppendColumn(TableName, name, 4, 100, size, 0, 0, 0, 0, 0, vokString()))
                return 0;
        }
        m_lastErrorText = vokString(u"Table already exists!");
        return 1;
    }
    const char16_t* columns = dialectOf(m_serverType) == Dialect::SqlServer
        ? u"(vokuid NCHAR(30),lastupdatedate NCHAR(8),locationid NCHAR(20),isactive NCHAR(1))"
        : u"(vokuid VARCHAR(30),lastupdatedate VARCHAR(8),locationid VARCHAR(20),isactive VARCHAR(1))";
    return ExecuteSQL(vokString(u"CREATE TABLE ") + TableName + columns, 0) == 1 ? 1 : 0;
}

int vokDbADO::AppendColumn(vokString TableName, vokString ColumnName, int ColumnType, int, int ColumnSize, int, int,
    int, int, int, vokString)
{
    if (!m_connected || TableName.length() == 0 || ColumnName.length() == 0)
        return 0;
    vokString size;
    if (ColumnType == 1 || ColumnType == 2 || ColumnType == 3) {
        size = vokString(u"15");
    } else {
        if (ColumnSize <= 0)
            return 0;
        size = vokString(ColumnSize);
    }
    const char16_t* type = dialectOf(m_serverType) == Dialect::SqlServer ? u" NCHAR(" : u" VARCHAR(";
    if (ExecuteSQL(vokString(u"ALTER TABLE ") + TableName + u" add " + ColumnName + type + size + u")", 0) != 1)
        return 0;
    // The columns reports filter by (dates, identity numbers, the location) get an index, so
    // that the server reads a period or a number without scanning the table.
    // The index only speeds reads up: the column is there without it (the failure is logged).
    if (dialectOf(m_serverType) == Dialect::Postgres && isFilterColumn(ColumnName))
        ExecuteSQL(vokString(u"CREATE INDEX IF NOT EXISTS ix_") + TableName + u"_" + ColumnName + u" ON " + TableName
                + u" (" + ColumnName + u")",
            0);
    // The new column is usable at once: the table is described anew at its next use.
    forgetTableStructure(TableName);
    return 1;
}

int vokDbADO::getTablesList(std::vector<vokString>* tables)
{
    if (!IsConnectionOpen())
        return 0;
    return ListTables(tables);
}

int vokDbADO::getTableColumnsList(vokString tableName, std::vector<vokString>* columns)
{
    if (!m_connected)
        return 0;
    std::vector<ColumnInformation> list;
    if (ListColumns(tableName, &list) != 1)
        return 0;
    for (const ColumnInformation& column : list)
        columns->push_back(column.name);
    return 1;
}

int vokDbADO::GetTableInformation(TableStructure* structure, vokString tableName)
{
    TableStructure work;
    if (!LoadTableStructure(tableName, &work))
        return 0;
    std::memcpy(structure->tableName, work.tableName, sizeof(work.tableName));
    structure->columnCount = work.columnCount;
    for (int column = 0; column < work.columnCount && column < TableStructure::kMaxColumns; ++column) {
        structure->numericFlags[column] = work.numericFlags[column];
        std::memcpy(structure->columnNames[column], work.columnNames[column], sizeof(work.columnNames[column]));
        structure->columnSizes[column] = work.columnSizes[column];
    }
    return 1;
}

int vokDbADO::GetColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset)
{
    return findColumnSizeAndOffset(structure, columnName, size, offset);
}

int vokDbADO::ListTables(std::vector<vokString>* tables)
{
    if (!m_connected)
        return 0;
    tables->clear();
    if (!reachServer())
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    plat::OdbcStatement statement;
    std::u16string name;
    if (dialectOf(m_serverType) == Dialect::Db2) {
        if (!statement.execute(connection,
                u"select tabName from syscat.tables where UPPER(tabSchema)<>'SYSIBM' and UPPER(owner)<>'SYSIBM'")) {
            return catalogFailure(serverText(statement.lastError()));
        }
        int column = statement.findColumn(u"tabName");
        while (statement.fetch()) {
            if (statement.text(column, name))
                tables->push_back(fromView(name));
        }
    } else {
        if (!statement.tables(connection)) {
            return catalogFailure(serverText(statement.lastError()));
        }
        int nameColumn = statement.findColumn(u"TABLE_NAME");
        int typeColumn = statement.findColumn(u"TABLE_TYPE");
        std::u16string type;
        while (statement.fetch()) {
            if (statement.text(nameColumn, name) && statement.text(typeColumn, type)
                && fromView(type).compare(u"TABLE") == 0)
                tables->push_back(fromView(name));
        }
    }
    if (!statement.atEnd()) {
        return catalogFailure(serverText(statement.lastError()));
    }
    return 1;
}

int vokDbADO::ListColumns(vokString tableName, std::vector<ColumnInformation>* columns)
{
    if (!m_connected)
        return 0;
    columns->clear();
    if (!reachServer())
        return 0;
    plat::OdbcConnection& connection = sharedConnection();
    plat::OdbcStatement statement;
    if (dialectOf(m_serverType) == Dialect::Db2) {
        vokString sql(u"SELECT colname,typename,length,scale FROM syscat.columns WHERE UPPER(tabname)=UPPER(");
        if (!appendLiteral(&sql, tableName))
            return 0;
        sql += u")";
        if (!statement.execute(connection, viewOf(sql))) {
            return catalogFailure(serverText(statement.lastError()));
        }
        int nameColumn = statement.findColumn(u"colName");
        int lengthColumn = statement.findColumn(u"length");
        std::u16string name, length;
        while (statement.fetch()) {
            if (!statement.text(nameColumn, name) || !statement.text(lengthColumn, length))
                continue;
            ColumnInformation column;
            column.name = fromView(name);
            column.size = fromView(length).toInt();
            if (column.size <= 0)
                column.size = 50;
            columns->push_back(column);
        }
    } else {
        // The table's own result describes its columns; no row needs to travel for that.
        if (!statement.execute(connection, viewOf(vokString(u"SELECT * FROM ") + tableName + u" WHERE 1=0"))) {
            return catalogFailure(serverText(statement.lastError()));
        }
        for (int index = 0; index < statement.columnCount(); ++index) {
            vokString name = fromView(statement.columnName(index));
            if (name.length() < 3 || name.length() >= 32 || name.compare(u"Bookmark") == 0)
                continue;
            ColumnInformation column;
            column.name = name;
            // Sizes above 255 are kept, up to the longest value a field holds: cutting them at 255
            // lost the tail of every longer value.
            std::size_t size = statement.columnSize(index);
            column.size = size == 0 ? 50 : static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(kMaxValueLength)));
            columns->push_back(column);
        }
    }
    return columns->empty() ? 0 : 1;
}

const TableStructure* vokDbADO::knownTableStructure(const vokString& tableName)
{
    if (tableName.length() > 0 && tableName.length() < TableStructure::kTableNameCharacters
        && tableName.compare(slotText(m_currentTableStructure.tableName)) != 0)
        if (auto known = knownStructures().find(knownName(tableName)); known != knownStructures().end())
            return &known->second;
    return LoadTableStructure(tableName, &m_currentTableStructure) ? &m_currentTableStructure : nullptr;
}

int vokDbADO::LoadTableStructure(vokString tableName, TableStructure* structure)
{
    if (structure == &m_currentTableStructure)
        m_resultStructure = nullptr;
    // No table has an empty name (and a record of the cache file that lost its name must never
    // match).
    if (tableName.length() == 0)
        return 0;
    if (tableName.compare(slotText(m_currentTableStructure.tableName)) == 0
        && m_currentTableStructure.columnCount > 0) {
        if (structure != &m_currentTableStructure)
            *structure = m_currentTableStructure;
        return 1;
    }
    // A name that the structure cannot hold is no table of this back end.
    if (tableName.length() >= TableStructure::kTableNameCharacters)
        return 0;
    if (auto known = knownStructures().find(knownName(tableName)); known != knownStructures().end()) {
        *structure = known->second;
        if (structure != &m_currentTableStructure)
            m_currentTableStructure = *structure;
        return 1;
    }
    if (createCacheFolder()) {
        plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
        if (openFile(&file, kStructureCacheFile, 0)) {
            int size = getFileSize(file);
            // Each record's name is read first; only the record that matches is read whole, and
            // taken only when it is whole.
            TableStructure record;
            for (int offset = 0; offset < size - 1; offset += static_cast<int>(sizeof(TableStructure))) {
                char16_t name[TableStructure::kTableNameCharacters] {};
                if (seekFile(file, offset) && readFile(file, name, sizeof(name)) && tableName.compare(slotText(name)) == 0
                    && seekFile(file, offset) && readFile(file, &record, sizeof(TableStructure))
                    && isWholeStructure(record)) {
                    *structure = record;
                    closeCacheFile(file);
                    know(tableName, *structure);
                    if (structure != &m_currentTableStructure)
                        m_currentTableStructure = *structure;
                    return 1;
                }
            }
            closeCacheFile(file);
        }
    }
    std::vector<ColumnInformation> columns;
    if (ListColumns(tableName, &columns) != 1)
        return 0;
    *structure = TableStructure();
    if (!setSlot(structure->tableName, tableName))
        return 0;
    for (const ColumnInformation& column : columns) {
        if (structure->columnCount >= TableStructure::kMaxColumns)
            break;
        int index = structure->columnCount;
        // A column name longer than its slot cannot be described; it is left out.
        if (!setSlot(structure->columnNames[index], column.name))
            continue;
        structure->columnSizes[index] = column.size;
        structure->numericFlags[index] = 0;
        structure->columnCount = index + 1;
        structure->rowWidth += column.size;
    }
    appendTableStructure(structure);
    know(tableName, *structure);
    if (structure != &m_currentTableStructure)
        m_currentTableStructure = *structure;
    return 1;
}

int vokDbADO::appendTableStructure(const TableStructure* structure)
{
    if (!createCacheFolder())
        return 0;
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!openFile(&file, kStructureCacheFile, 0))
        return 0;
    int size = getFileSize(file);
    int result = size >= 0 && seekFile(file, size) && writeFile(file, structure, sizeof(TableStructure)) ? 1 : 0;
    closeCacheFile(file);
    return result;
}

// A column is added at the end of its table, so the table's new structure begins with the
// columns of the old one: a recordset opened before keeps its row layout, and the added column
// lies beyond its rows. The records of the table in the cache file lose their name, which no
// look-up matches; the file keeps its layout. When a record cannot be checked or renamed it may
// still describe the old columns, so the whole file is started again empty, and every table is
// described anew from the server at its next use.
void vokDbADO::forgetTableStructure(const vokString& tableName)
{
    if (tableName.compare(slotText(m_currentTableStructure.tableName)) == 0)
        m_currentTableStructure = TableStructure();
    knownStructures().erase(knownName(tableName));
    if (!createCacheFolder())
        return;
    // Without the file there is nothing to forget.
    if (!fileExists(kStructureCacheFile))
        return;
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!openFile(&file, kStructureCacheFile, 0)) {
        resetTableStructureCache();
        return;
    }
    constexpr int kRecordBytes = static_cast<int>(sizeof(TableStructure));
    int size = getFileSize(file);
    bool intact = size >= 0;
    // A short last record is never a match, so only whole records need checking.
    for (int offset = 0; intact && offset + kRecordBytes <= size; offset += kRecordBytes) {
        char16_t name[TableStructure::kTableNameCharacters] {};
        if (!seekFile(file, offset) || !readFile(file, name, sizeof(name))) {
            intact = false;
            break;
        }
        if (tableName.compare(slotText(name)) != 0)
            continue;
        const char16_t blank[TableStructure::kTableNameCharacters] {};
        intact = seekFile(file, offset) && writeFile(file, blank, sizeof(blank));
    }
    closeCacheFile(file);
    if (!intact)
        resetTableStructureCache();
}

void ado::forgetKnownStructures()
{
    knownStructures().clear();
}

int vokDbADO::resetTableStructureCache()
{
    forgetKnownStructures();
    if (!createCacheFolder())
        return 0;
    removeCacheFile(kStructureCacheFile);
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!createFile(&file, kStructureCacheFile, 0))
        return 0;
    closeCacheFile(file);
    m_currentTableStructure = TableStructure();
    return 1;
}

int vokDbADO::SetCurrentLocation(vokString locationid)
{
    return setCurrentLocation(*this, locationid, m_currentLocationId, m_currentLocationName);
}

int vokDbADO::GetCurrentLocation(vokString* locationid, vokString* locationname)
{
    *locationid = m_currentLocationId;
    *locationname = m_currentLocationName;
    return 1;
}

int vokDbADO::GetLocations(std::vector<LocationRecord>* locations)
{
    return getLocations(*this, locations);
}

int vokDbADO::AddLocation(vokString locationname)
{
    return addLocation(*this, locationname);
}
