#include "data/vokDb.h"

#include "data/FileDbIndex.h"
#include "data/FileDbIndexFile.h"
#include "data/FileDbInternal.h"
#include "data/LocationsInternal.h"
#include "framework/FileHelpers.h"
#include "framework/LocationRecord.h"
#include "framework/TableStructure.h"

#include "framework/DateHelpers.h"
#include "framework/MessageBoxes.h"
#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

using namespace filedb;

namespace {

constexpr const char16_t* kNotConnected = u"This object is not connected to any database.";
constexpr const char16_t* kAlreadyAttached = u"This object is already attached to an open database";
constexpr const char16_t* kSyncFailed = u"File Sync Error: the disk did not confirm the last writes to the database file. "
                                        u"Close the database and open it again before saving anything else.";

constexpr const char16_t* kRollbackPending = u"File Write Error: the changes of an operation that failed could not be taken "
                                             u"back yet. Close the database and open it again before saving anything else.";

// The system's text for the thread's last error.
vokString systemMessage()
{
    char16_t buffer[512] {};
    plat::FormatMessageW(plat::FORMAT_MESSAGE_FROM_SYSTEM | plat::FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, plat::GetLastError(),
        plat::MAKELANGID(plat::LANG_NEUTRAL, plat::SUBLANG_DEFAULT), buffer, std::size(buffer), nullptr);
    return vokString(buffer);
}

}

vokDb::vokDb()
    : m_files(std::make_unique<EngineFiles>())
    , m_indexes(std::make_unique<ColumnIndexes>())
    , m_indexFile(std::make_unique<IndexFile>())
{
    m_recordsets.ownsItems = 1;
}

vokDb::~vokDb()
{
    if (m_connected)
        CloseDatabase();
}

int vokDb::fail(const char16_t* operation, const vokString& reason, Logging logging)
{
    vokString text;
    if (operation) {
        text = operation;
        text += u": ";
    }
    text += reason;
    if (logging == Logging::Logged)
        SetLastError(text);
    else
        m_lastErrorText = text;
    return 0;
}

vokDb::DurableOperation::DurableOperation(vokDb& db)
    : m_db(db)
{
    ++m_db.m_durableDepth;
    // The rows an open left pending are what the file held at the open: they are read before
    // anything changes it.
    if (m_db.m_durableDepth == 1 && m_db.m_connected)
        m_db.readAllPendingRows();
    if (m_db.m_durableDepth == 1 && m_db.m_connected) {
        m_db.m_files->data.resetDiskFull();
        m_db.finishPendingRollback();
    }
    RollbackJournal& journal = m_db.m_files->journal;
    if (m_db.m_durableDepth == 1 && m_db.m_connected && !m_db.m_transactionOpen && !journal.isOpen()) {
        journal.open(m_db.m_files->data.size());
        m_ownsUnit = journal.isOpen();
    }
}

vokDb::DurableOperation::~DurableOperation()
{
    // An operation that returned without its answer failed: its writes are rolled back.
    if (m_ownsUnit && !m_finished)
        m_db.endUnit(0, nullptr);
    --m_db.m_durableDepth;
}

int vokDb::DurableOperation::finish(int result, const char16_t* operation)
{
    if (m_db.m_durableDepth != 1)
        return result;
    if (m_ownsUnit) {
        m_finished = true;
        return m_db.endUnit(result, operation);
    }
    // Inside a transaction the commit syncs (rule 14).
    if (m_db.m_transactionOpen)
        return result;
    // Rule 5: the outermost operation syncs what it and the operations inside it wrote.
    if (!m_db.m_files->data.unsynced() || m_db.m_files->data.syncFailed())
        return result;
    if (!m_db.m_files->data.sync())
        return m_db.fail(operation, kSyncFailed);
    return result;
}

int vokDb::endUnit(int result, const char16_t* operation)
{
    RollbackJournal& journal = m_files->journal;
    if (!journal.started()) {
        journal.forget();
        return result;
    }
    if (!result) {
        // The text of the failure stays the last error.
        vokString failure = m_lastErrorText;
        rollBackUnit(operation);
        m_lastErrorText = failure;
        return 0;
    }
    // Rule 20: a unit without a sync of its own is durable with one sync of the journal.
    if (journal.inOne()) {
        if (journal.commitInOne(m_files->data))
            return 1;
        vokString reason = vokString::fromUtf8(journal.why());
        // After a failed sync of the journal the disk may keep the unit: the next open decides.
        // The session shows what the file holds: the unit when its record could not be voided.
        if (journal.syncFailed()) {
            if (journal.recordVoided()) {
                rollBackUnit(operation);
            } else {
                m_files->data.keepBehind();
                journal.rolledBack(false);
                m_files->data.refuseWrites();
            }
            return fail(operation, undecidedText(reason));
        }
        if (m_files->data.syncFailed())
            return failCommit(operation, kSyncFailed);
        return failCommit(operation, vokString(u"File Write Error: ") + reason + u"; nothing was saved.");
    }
    // Rule 14: the journal's last records in one write and one sync, then the data file's
    // writes and its sync.
    if (!journal.flush(m_files->data, true)) {
        vokString reason = vokString::fromUtf8(journal.why());
        if (journal.syncFailed())
            return failCommit(operation, vokString(u"File Sync Error: ") + reason + u"; nothing was saved. Close the database and open it again before saving anything else.");
        return failCommit(operation, vokString(u"File Write Error: ") + reason + u"; nothing was saved.");
    }
    if (!m_files->data.sync())
        return failCommit(operation, kSyncFailed);
    if (!journal.finish()) {
        vokString reason = vokString::fromUtf8(journal.why());
        if (journal.syncFailed())
            return undecided(operation, reason);
        rollBackUnit(operation);
        return fail(operation, vokString(u"File Write Error: ") + reason + u"; nothing was saved.");
    }
    return 1;
}

int vokDb::failCommit(const char16_t* operation, const vokString& text)
{
    rollBackUnit(operation);
    return fail(operation, text);
}

int vokDb::undecided(const char16_t* operation, const vokString& reason)
{
    // The disk may hold the unit or its journal's way back, whole either way. The session shows
    // what the file holds; nothing more is written until the next open decides.
    m_files->data.discardStaged();
    m_files->journal.rolledBack(false);
    m_files->data.refuseWrites();
    return fail(operation, undecidedText(reason));
}

vokString vokDb::undecidedText(const vokString& reason)
{
    return vokString(u"File Sync Error: ") + reason + u", so the next open may take the changes back: "
        + u"whether they were saved shows when the database is opened again. Close the database and open it again before "
          u"saving anything else.";
}

bool vokDb::rollBackUnit(const char16_t* operation)
{
    readAllPendingRows();
    RollbackJournal& journal = m_files->journal;
    std::int64_t length = journal.startLength();
    // Rule 6: after a failed sync the file is not trusted; the journal stays for the next open.
    bool trusted = !m_files->data.syncFailed() && !journal.syncFailed();
    m_files->data.discardStaged();
    if (!journal.dataTouched()) {
        // The unit's writes were only staged: the data file holds nothing of it.
        journal.discard();
        reloadAfterRollback(length, true);
        if (!trusted)
            m_files->data.refuseWrites();
        return true;
    }
    std::string why;
    bool applied = applyJournal(journal.handle(), m_dataFile, &why, trusted, false) == JournalState::RolledBack;
    if (applied && trusted) {
        journal.rolledBack(true);
        reloadAfterRollback(length, true);
        return true;
    }
    // The file does not hold the pre-images yet: the cache takes them, and the journal keeps
    // the unit until the next operation (or the next open) puts them back. After a failed sync
    // the file is not trusted until it is opened again (rule 6).
    m_files->data.overlay(journal.images(), length);
    journal.rolledBack(false);
    reloadAfterRollback(length, false);
    if (!trusted)
        m_files->data.refuseWrites();
    if (!applied)
        fail(operation, vokString(u"File Write Error: the changes could not be taken back (") + vokString::fromUtf8(why) + u"). Close the database and open it again: the open takes them back.");
    return false;
}

bool vokDb::finishPendingRollback()
{
    RollbackJournal& journal = m_files->journal;
    if (!journal.pending())
        return true;
    if (m_files->data.syncFailed())
        return false;
    std::string why;
    if (applyJournal(journal.handle(), m_dataFile, &why, true, false) != JournalState::RolledBack)
        return false;
    std::int64_t length = journal.startLength();
    journal.rolledBack(true);
    reloadAfterRollback(length, true);
    return true;
}

void vokDb::reloadAfterRollback(std::int64_t length, bool reread)
{
    readAllPendingRows();
    // A committed unit the file has not taken yet stays in the pages (rule 20): nothing of the
    // unit taken back reached the file, as its first write tried that unit's first.
    if (reread && !m_files->data.behind())
        m_files->data.attach(m_dataFile, std::max<std::int64_t>(fileSize(m_dataFile), 0));
    for (auto table = m_files->chains.begin(); table != m_files->chains.end();) {
        if (table->first >= length) {
            table = m_files->chains.erase(table);
            continue;
        }
        std::vector<std::int64_t>& records = table->second;
        while (!records.empty() && records.back() >= length)
            records.pop_back();
        ++table;
    }
    markTableBufferEmpty();
    m_unlinkedTable = -1;
    // The rollback put back rows and deleted flags as well as cutting records off.
    m_indexes->clear();
    for (int index = 0; index < m_recordsets.size(); ++index) {
        recordsetHandle* recordset = m_recordsets.get(index);
        if (recordset && recordset->open) {
            restoreSentRows(recordset, length);
            forgetRecordsAfter(recordset, length);
            // A column added by what was taken back is gone again; so may be the table, and
            // another may stand at its offset.
            recordset->knownColumns.clear();
            recordset->tableOffset = -1;
        }
    }
}

bool vokDb::diskFull() const
{
    return m_files->data.diskFull() || (m_files->journal.isOpen() && m_files->journal.why() == "the disk is full");
}

vokString vokDb::writeFailure() const
{
    if (diskFull())
        return writeFailureText(u"File Write Error", true);
    if (m_files->journal.isOpen() && !m_files->journal.why().empty())
        return vokString(u"File Write Error: ") + vokString::fromUtf8(m_files->journal.why()) + u".";
    return u"File Write Error";
}

bool vokDb::writable(const char16_t* operation)
{
    if (m_files->data.syncFailed() || m_files->journal.syncFailed()) {
        fail(operation, kSyncFailed);
        return false;
    }
    if (m_files->journal.pending()) {
        fail(operation, kRollbackPending);
        return false;
    }
    return true;
}

bool vokDb::syncBeforeLinking(const char16_t* operation)
{
    // Rule 16: while the journal holds the unit, a crash before its commit takes back the
    // appended blocks and the link together, so the commit's sync serves.
    if (m_files->journal.started() || m_files->data.sync())
        return true;
    fail(operation, kSyncFailed);
    return false;
}

bool vokDb::canMaintain()
{
    return IsConnected() || (!m_clientMode && m_refusedAsDamaged);
}

int vokDb::IsSqlDatabase()
{
    return 0;
}

int vokDb::IsConnected()
{
    return m_connected;
}

int vokDb::SetLastError(vokString text)
{
    if (m_log != LogState::None)
        writeLogLine(text);
    m_lastErrorText = text;
    return 1;
}

namespace {

std::string logLine(const plat::SYSTEMTIME& time, const vokString& text)
{
    return getTimestamp(time).toUtf8() + ": " + text.toUtf8() + "\r\n";
}

}

void vokDb::writeLogLine(const vokString& text)
{
    if (m_log == LogState::Holding) {
        m_heldLogLines.push_back({ plat::ClockReading::now(), text });
        return;
    }
    std::string line;
    // The log is emptied at the first line after the opening's, which it then takes first.
    if (m_log == LogState::Waiting) {
        m_log = LogState::Open;
        if (!createFile(&m_logFile, m_logFilePath, 0))
            m_logFile = plat::INVALID_HANDLE_VALUE;
        for (const HeldLogLine& held : std::exchange(m_heldLogLines, {}))
            line += logLine(held.at.localTime(), held.text);
    }
    plat::SYSTEMTIME now;
    plat::GetLocalTime(&now);
    line += logLine(now, text);
    // The log only traces the errors; the caller has the text in m_lastErrorText however the
    // write ends, and a log that cannot be written has nobody else to tell.
    if (m_logFile != plat::INVALID_HANDLE_VALUE)
        (void)writeFile(m_logFile, line.data(), static_cast<int>(line.size()));
}

int vokDb::GetCurrentLocation(vokString* locationid, vokString* locationname)
{
    *locationid = m_currentLocationId;
    *locationname = m_currentLocationName;
    return 1;
}

int vokDb::SetDebugging(int debugging)
{
    m_debugging = debugging;
    return 1;
}

int vokDb::GetLastErrorText(vokString* text)
{
    *text = m_lastErrorText;
    return 1;
}

void vokDb::splitDatabasePath(vokString path)
{
    std::u16string_view text = textView(path);
    std::u16string_view drive;
    if (text.size() >= 2 && text[1] == u':') {
        drive = text.substr(0, 2);
        text.remove_prefix(2);
    }
    std::size_t lastSeparator = text.find_last_of(u"\\/");
    std::u16string_view directory = lastSeparator == std::u16string_view::npos ? std::u16string_view() : text.substr(0, lastSeparator + 1);
    std::u16string_view file = lastSeparator == std::u16string_view::npos ? text : text.substr(lastSeparator + 1);
    std::size_t dot = file.find_last_of(u'.');
    std::u16string_view name = dot == std::u16string_view::npos ? file : file.substr(0, dot);

    std::u16string folder;
    if (!drive.empty())
        folder += drive;
    folder += directory;
    if (folder.empty()) {
        char16_t current[plat::MAX_PATH + 1] {};
        plat::GetCurrentDirectoryW(plat::MAX_PATH, current);
        folder = current;
    }
    if (!folder.empty() && folder.back() != u'\\')
        folder += u'\\';

    m_folder = folder.c_str();
    m_databaseName = std::u16string(name).c_str();
    m_dataFilePath = m_folder + m_databaseName + u".vdb";
    m_journalPath = m_folder + m_databaseName + u".vjr";
    m_indexFilePath = m_folder + m_databaseName + u".vix";
    m_writeFilePath = m_folder + m_databaseName + u".vwr";
    m_logFilePath = m_folder + m_databaseName + u".log";
}

int vokDb::OpenDatabase(vokString path, int multiUser, vokString serverAddress)
{
    m_serverAddress = serverAddress;
    if (multiUser) {
        m_clientMode = multiUser;
        splitDatabasePath(path);
        return openClientMode();
    }
    m_serverUnit.abandon();
    m_clientMode = 0;
    if (m_connected)
        return fail(nullptr, kAlreadyAttached);

    splitDatabasePath(path);
    m_refusedAsDamaged = false;
    plat::HANDLE data = std::exchange(m_files->heldDataFile, plat::INVALID_HANDLE_VALUE);
    if (data == plat::INVALID_HANDLE_VALUE && !openFileExclusive(&data, m_dataFilePath, 0))
        return fail(nullptr, vokString(u"Error opening the database file: ") + m_dataFilePath + u" , " + systemMessage());

    // Rule 15: a unit that never ended is taken back before anything else.
    plat::HANDLE journal = plat::INVALID_HANDLE_VALUE;
    std::string journalFailure;
    bool rolledBack = false;
    if (!recoverJournal(data, &journal, &journalFailure, &rolledBack)) {
        releaseFile(data);
        return fail(nullptr, vokString(u"Error opening the database file: ") + m_dataFilePath + u" , " + vokString::fromUtf8(journalFailure));
    }

    std::uint8_t header[kHeaderSize] {};
    std::int64_t size = 0;
    std::string damage;
    Structure structure = checkOpenedFile(data, rolledBack, header, &size, &damage);
    if (structure != Structure::Sound) {
        releaseFile(journal);
        return refuseOpenedFile(data, structure, damage);
    }
    attachOpenedFile(data, journal, header, size);

    if (!openSupportFiles()) {
        closeDataFile();
        forgetCaches();
        return 0;
    }
    m_dataFileSizeAtOpening = static_cast<std::uint32_t>(size);
    if (m_journalSetAside.length() > 0)
        SetLastError(vokString(u"Set aside the rollback journal of the file this backup copy replaced as ") + std::exchange(m_journalSetAside, vokString()));
    m_log = LogState::Waiting;
    markTableBufferEmpty();
    m_connected = 1;
    return 1;
}

Structure vokDb::checkOpenedFile(plat::HANDLE data, bool rolledBack, std::uint8_t* header, std::int64_t* fileLength,
    std::string* damage)
{
    // Rule 10: the whole structure is checked before anything else is opened or written; of a
    // file closed cleanly, the tables' structure records (rule 18). A unit that never ended
    // means that the file was not closed cleanly, whatever its mark says.
    forgetCaches();
    m_files->sinceLength = 0;
    std::int64_t size = fileSize(data);
    *fileLength = size;
    m_files->data.attach(data, std::max<std::int64_t>(size, 0));
    Structure structure = Structure::Sound;
    CloseState closed = CloseState::NotClosed;
    if (size < 0)
        structure = Structure::Unreadable;
    else if (size >= kHeaderSize && !m_files->data.read(0, header, kHeaderSize))
        structure = Structure::Unreadable;
    else if (size >= kHeaderSize && !rolledBack)
        closed = closeState(header, size);
    const bool rebuilt = structure == Structure::Sound && size == m_files->rebuiltSize;
    if (rebuilt) {
        m_files->chains = std::move(m_files->rebuiltChains);
    } else if (structure == Structure::Sound && closed == CloseState::CutShort) {
        structure = Structure::Damaged;
        *damage = "the file ends at byte " + std::to_string(size) + ", before the " + std::to_string(closedLength(header))
            + " bytes it had when it was closed";
    } else if (structure == Structure::Sound && closed == CloseState::Closed) {
        std::vector<std::int64_t> tables;
        structure = checkTables(m_files->data, &tables, damage);
    } else if (structure == Structure::Sound) {
        // Rule 22: a file left open since a clean close whose index file is here has what changed
        // since walked now, the rest at its first use.
        std::uint8_t since[kHeaderSize];
        const std::int64_t sinceLength = size >= kHeaderSize ? openSinceLength(header, size, since) : 0;
        m_files->sinceLength = sinceLength;
        if (sinceLength > 0)
            m_indexFile->open(m_indexFilePath, since, sinceLength);
        if (m_indexFile->holds()) {
            std::vector<std::int64_t> tables;
            structure = checkTables(m_files->data, &tables, damage);
            if (structure == Structure::Sound)
                structure = checkChangedChains(tables, damage);
            m_indexes->setSaved(m_indexFile.get());
            if (structure == Structure::Sound)
                structure = readChangedRegions(header, damage);
            if (structure != Structure::Sound) {
                m_indexes->clear();
                m_indexFile->close();
            }
        } else {
            structure = checkStructure(m_files->data, &m_files->chains, damage);
        }
    }
    const bool openSince = m_indexFile->holds();
    m_files->allChains = closed != CloseState::Closed && !openSince;
    m_files->openedClosed = closed == CloseState::Closed && !rebuilt;
    m_files->rebuiltChains.clear();
    m_files->rebuiltSize = -1;
    return structure;
}

int vokDb::refuseOpenedFile(plat::HANDLE data, Structure structure, const std::string& damage)
{
    if (structure == Structure::Unreadable) {
        vokString reason = systemMessage();
        m_files->data.detach();
        forgetCaches();
        releaseFile(data);
        return fail(nullptr, vokString(u"Error opening the database file: ") + m_dataFilePath + u" , " + reason);
    }
    m_files->data.detach();
    forgetCaches();
    releaseFile(data);
    m_refusedAsDamaged = true;
    return fail(nullptr, vokString(u"Error opening the database file: ") + m_dataFilePath + u" , the file is damaged ("
            + vokString::fromUtf8(damage) + u"). Nothing was written to it; a rebuild of the database may recover its data.");
}

void vokDb::attachOpenedFile(plat::HANDLE data, plat::HANDLE journal, const std::uint8_t* header, std::int64_t size)
{
    m_dataFile = data;
    m_files->journal.attach(m_journalPath, m_dataFilePath, journal);
    m_files->data.setJournal(&m_files->journal);
    // Rule 22: what the first write says of the close the file has been open since.
    if (m_files->openedClosed)
        m_files->sinceLength = size;
    m_files->data.markBeforeWriting(m_files->openedClosed ? OpenSince::FoundClosed
            : m_files->sinceLength > 0                    ? OpenSince::Kept
                                                          : OpenSince::Unknown);
    // Rule 19: the index file is of the state the last clean close left, as the mark is (a
    // rebuilt file's chains are known, and the rebuild removed the old file's).
    if (m_files->openedClosed)
        m_indexFile->open(m_indexFilePath, header, size);
    if (m_indexFile->holds())
        m_indexes->setSaved(m_indexFile.get());
}

bool vokDb::openSupportFiles()
{
    // Neither file is made before it is written: the write file when the first staged page goes
    // out, the log at its first line after the opening's, which wait in memory until then.
    m_writeFile = plat::INVALID_HANDLE_VALUE;
    m_logFile = plat::INVALID_HANDLE_VALUE;
    m_heldLogLines.clear();
    m_log = LogState::Holding;
    SetLastError(vokString(u"Opened database ") + m_dataFilePath);
    SetLastError(vokString(u"Opened write file ") + m_writeFilePath);
    SetLastError(vokString(u"Opened log file ") + m_logFilePath);
    m_files->write.attach([this] {
        if (m_writeFile == plat::INVALID_HANDLE_VALUE && !createFile(&m_writeFile, m_writeFilePath, 0))
            m_writeFile = plat::INVALID_HANDLE_VALUE;
        return m_writeFile;
    });
    return true;
}

int vokDb::CreateDatabase(vokString connection, vokString path, vokString serverAddress)
{
    if (m_connected)
        return fail(nullptr, kAlreadyAttached);
    splitDatabasePath(path);

    plat::HANDLE existing = plat::INVALID_HANDLE_VALUE;
    if (openFile(&existing, m_dataFilePath, 0)) {
        releaseFile(existing);
        vokString text(u"The database you are attempting to create already exist.");
        fail(nullptr, text);
        showWarningBox(nullptr, text, vokString(u"Create Database Error"));
        return 0;
    }

    plat::HANDLE created = plat::INVALID_HANDLE_VALUE;
    if (!createFile(&created, m_dataFilePath, 0))
        return fail(nullptr, vokString(u"Error creating the database file: ") + m_dataFilePath + u" , " + systemMessage());
    if (!rewindFile(created)) {
        releaseFile(created);
        removeLeftover(m_dataFilePath);
        return fail(nullptr, vokString(u"Error creating the new database file - Seek Error: ") + m_dataFilePath);
    }
    std::uint8_t header[kHeaderSize];
    initDatabaseHeader(header);
    writeNumber(header, kHeaderDatabaseId, kHeaderStampWidth, newDatabaseId());
    // The header is on the disk before the file counts as a database.
    bool written = writeFile(created, header, kHeaderSize) && syncFile(created);
    if (!closeFile(created) || !written) {
        removeLeftover(m_dataFilePath);
        return fail(nullptr, vokString(u"Error creating the new database file - Write Error: ") + m_dataFilePath);
    }

    if (!OpenDatabase(path, 0, vokString()))
        return 1;
    appendLocationsTable(*this);
    CloseDatabase();
    return 1;
}

void vokDb::releaseRecordsets()
{
    for (int index = 0; index < m_recordsets.size(); ++index) {
        recordsetHandle* recordset = m_recordsets.get(index);
        if (recordset && recordset->rowFile != plat::INVALID_HANDLE_VALUE)
            releaseRowFile(recordset);
    }
    m_recordsets.setSize(0);
    m_rowLocks.clear();
}

void vokDb::closeSupportFiles()
{
    m_files->write.detach();
    if (m_writeFile != plat::INVALID_HANDLE_VALUE) {
        releaseFile(m_writeFile);
        removeLeftover(m_writeFilePath);
    }
    releaseFile(m_logFile);
    m_writeFile = plat::INVALID_HANDLE_VALUE;
    m_logFile = plat::INVALID_HANDLE_VALUE;
    m_log = LogState::None;
    m_heldLogLines.clear();
}

bool vokDb::recoverJournal(plat::HANDLE data, plat::HANDLE* journal, std::string* why, bool* rolledBack)
{
    *journal = plat::INVALID_HANDLE_VALUE;
    if (rolledBack)
        *rolledBack = false;
    if (!hostFileExists(m_journalPath))
        return true;
    const std::string named = "the rollback journal " + m_journalPath.toUtf8();
    if (!openFileExclusive(journal, m_journalPath, 0)) {
        *journal = plat::INVALID_HANDLE_VALUE;
        *why = named + " cannot be opened. Nothing was written to the database.";
        return false;
    }
    // Rule 21: a rebuilt file, or a backup's copy put back, relies on no journal until an opening
    // writes it; one beside it that holds anything was left by the file it replaced. The rebuilt
    // file holds what that one's units left; a backup holds an older state, and the journal is
    // set aside, never applied.
    std::uint8_t header[kHeaderSize];
    const CopyMark mark = fileSize(data) >= kHeaderSize && seekTo(data, 0) && readExactly(data, header, kHeaderSize)
        ? copyMark(header)
        : CopyMark::None;
    if (mark != CopyMark::None && !journalHoldsNothing(*journal)) {
        if (mark == CopyMark::Backup)
            return setJournalAside(journal, why);
        if (!(seekTo(*journal, 0) && plat::SetEndOfFile(*journal) && syncFile(*journal))) {
            releaseFile(std::exchange(*journal, plat::INVALID_HANDLE_VALUE));
            *why = named + " beside the rebuilt database file, left by the file it replaced, cannot be emptied. Nothing was "
                           "written to the database.";
            return false;
        }
        return true;
    }
    std::string found;
    JournalState state = applyJournal(*journal, data, &found);
    if (state == JournalState::Empty || state == JournalState::RolledBack || state == JournalState::Committed
        || state == JournalState::Completed) {
        if (state == JournalState::RolledBack)
            SetLastError(vokString(u"Took back the unfinished changes held by ") + m_journalPath);
        if (state == JournalState::Completed)
            SetLastError(vokString(u"Wrote the saved changes held by ") + m_journalPath + u" to the database file");
        // Either way the file was not closed cleanly: it is checked whole.
        if (rolledBack)
            *rolledBack = state == JournalState::RolledBack || state == JournalState::Completed;
        return true;
    }
    releaseFile(*journal);
    *journal = plat::INVALID_HANDLE_VALUE;
    // Rule 15: what the user can do depends on why the journal was not applied.
    const std::string moveAway = "move the journal out of the database's folder and open the database again";
    switch (state) {
    case JournalState::Mismatched:
        *why = named + " beside it " + found + ". Neither file was changed. To open the database file as it is, " + moveAway
            + "; the journal can take back its changes only beside the file it was written for.";
        break;
    case JournalState::Damaged:
        *why = named + " beside it, which holds changes that were not finished, " + found
            + ". Neither file was changed. Restore the database from a backup; or, to open the file with those changes in "
              "it, " + moveAway + " (a rebuild may then be needed).";
        break;
    case JournalState::Failed:
        *why = named + " could not be applied whole (" + found
            + "); it was kept, and the next open of the database applies it again.";
        break;
    default:
        *why = named + " beside it could not be checked (" + found + "). Nothing was written to the database.";
        break;
    }
    return false;
}

bool vokDb::setJournalAside(plat::HANDLE* journal, std::string* why)
{
    releaseFile(std::exchange(*journal, plat::INVALID_HANDLE_VALUE));
    const auto from = plat::mapPath(textView(m_journalPath));
    const vokString stem = m_folder + m_databaseName + u".vjr-set-aside-" + getTimestamp();
    vokString taken;
    int result = -EEXIST;
    for (int suffix = 1; result == -EEXIST && suffix < 1000; ++suffix) {
        taken = suffix == 1 ? stem : stem + u"_" + vokString(suffix);
        const auto to = plat::mapPath(textView(taken));
        result = from && to ? plat::fileDriver().rename(from->path, to->path, plat::RenameMode::FailIfExists) : -EINVAL;
    }
    // Until its folder is synced the journal may come back under its name: the copy, written
    // by then, could take it.
    if (result != 0 || !plat::flushFolder(m_folder.getBuffer())) {
        *why = "the database file is a backup copy put back, and the rollback journal " + m_journalPath.toUtf8()
            + " beside it, left by the file the copy replaced, could not be set aside (" + systemMessage().toUtf8()
            + "). Nothing was written to the database; move the journal out of the database's folder and open the database again.";
        return false;
    }
    // It holds rows of the database: owner-only, as the journal is made, whoever copied it there.
    const auto host = plat::mapPath(textView(taken));
    std::error_code ignored;
    if (host)
        std::filesystem::permissions(host->path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ignored);
    m_journalSetAside = host ? vokString(plat::fromUtf8Lossy(host->path.string()).c_str()) : taken;
    showWarningBox(nullptr,
        vokString(u"The database file is a backup copy put back. The rollback journal beside it was left by the database "
                  u"file the copy replaced; it was not applied, and it was set aside as ")
            + m_journalSetAside + u".",
        u"Database Opened");
    return true;
}

void vokDb::closeDataFile()
{
    m_indexes->clear();
    m_indexFile->close();
    m_files->journal.detach();
    m_files->data.detach();
    releaseFile(m_dataFile);
    m_dataFile = 0;
}

int vokDb::CloseDatabase()
{
    if (m_clientMode)
        return closeClientMode();
    if (!m_connected)
        return fail(nullptr, kNotConnected);
    // As on the SQL back end, a transaction still open at close is rolled back.
    if (m_transactionOpen) {
        m_transactionOpen = false;
        if (m_files->journal.started())
            rollBackUnit(u"CloseDatabase");
        else
            m_files->journal.forget();
    }
    releaseRecordsets();
    closeCleanly();
    closeDataFile();
    closeSupportFiles();
    m_connected = 0;
    forgetCaches();
    return 1;
}

void vokDb::closeCleanly()
{
    CachedFile& data = m_files->data;
    RollbackJournal& journal = m_files->journal;
    if (data.handle() == plat::INVALID_HANDLE_VALUE || data.syncFailed() || journal.started() || journal.pending()
        || journal.syncFailed())
        return;
    // Rule 19: written anew only when it would hold something else (the file changed, or this
    // opening walked a chain or made an index it did not hold).
    const bool changed = data.markedOpen() || !m_files->openedClosed || m_walkedUnsaved || m_indexes->count() > m_indexFile->taken();
    if (changed) {
        auto chainOf = [&](std::int64_t table) {
            std::string damage;
            return recordChain(table, nullptr, &damage);
        };
        // The saved chains and indexes this opening did not use are kept.
        for (std::int64_t table : m_indexFile->chainTables())
            chainOf(table);
        std::vector<ColumnIndexes::Snapshot> indexes;
        m_indexes->snapshots(data, chainOf, m_indexFile->untaken(), &indexes);
        m_indexes->clear();
        m_indexFile->close();
        std::uint8_t header[kHeaderSize];
        if (!data.read(0, header, kHeaderSize) || !IndexFile::write(m_indexFilePath, header, data.size(), m_files->chains, indexes))
            IndexFile::remove(m_indexFilePath);
    } else if (!m_indexFile->holds()) {
        // One of another state is never used again.
        IndexFile::remove(m_indexFilePath);
    }
    // A session that wrote nothing leaves a closed file as it found it. The data file's sync
    // takes the units the journal kept (rule 20); then the journal goes, before the mark.
    // Without the mark the next open checks the whole file, which costs time and loses nothing.
    if (!(data.markedOpen() || !m_files->openedClosed) || !data.sync())
        return;
    journal.settled();
    if (journal.detach() && !data.writeCloseMark(CloseMark::Closed))
        SetLastError(vokString(u"The database file was closed without its close mark (") + systemMessage()
            + u"); the next open checks the whole file.");
}

const std::vector<std::int64_t>* vokDb::recordChain(std::int64_t tableOffset, const std::uint8_t* table, std::string* damage)
{
    damage->clear();
    auto known = m_files->chains.find(tableOffset);
    if (known != m_files->chains.end())
        return &known->second;
    CachedFile& data = m_files->data;
    std::vector<std::uint8_t> block;
    if (!table) {
        block.resize(kTableSize);
        if (!blockFits(tableOffset, kTableSize, data.size()) || !data.read(tableOffset, block.data(), kTableSize))
            return nullptr;
        table = block.data();
    }
    // The saved chain is the oldest part; the records linked since are walked down to it (or
    // were, by the open, rule 22).
    std::vector<std::int64_t> records;
    bool saved = m_indexFile->chain(tableOffset, &records);
    std::int64_t stop = saved && !records.empty() ? records.back() : 0;
    auto tail = m_files->tails.find(tableOffset);
    Structure found = Structure::Sound;
    if (saved && tail != m_files->tails.end() && tail->second.stop == stop && readNumber(table, kTableFirstRecord, kTableFirstRecordWidth) == (tail->second.records.empty() ? stop : tail->second.records.back())) {
        // Grown by what the tail holds, not doubled: a saved chain may hold millions.
        records.reserve(records.size() + tail->second.records.size());
        records.insert(records.end(), tail->second.records.begin(), tail->second.records.end());
    } else
        found = checkChain(data, table, stop, &records, damage);
    if (found == Structure::Damaged && saved) {
        records.clear();
        saved = false;
        found = checkChain(data, table, 0, &records, damage);
    }
    if (found != Structure::Sound)
        return nullptr;
    m_walkedUnsaved = m_walkedUnsaved || (!saved && records.size() >= 256);
    return &(m_files->chains[tableOffset] = std::move(records));
}

Structure vokDb::checkChangedChains(const std::vector<std::int64_t>& tables, std::string* damage)
{
    // Rule 22: every chain that changed since the close is walked now: down to its saved newest
    // record, or whole.
    CachedFile& data = m_files->data;
    std::vector<std::uint8_t> table(kTableSize);
    for (std::int64_t offset : tables) {
        if (!data.read(offset, table.data(), kTableSize))
            return Structure::Unreadable;
        const std::int64_t link = readNumber(table.data(), kTableFirstRecord, kTableFirstRecordWidth);
        const std::int64_t newest = offset < m_files->sinceLength ? m_indexFile->newest(offset) : -1;
        if (newest >= 0) {
            if (newest == 0 ? link <= 0 : link == newest)
                continue;
            EngineFiles::ChainTail tail { newest, {} };
            if (newest > 0 && checkChain(data, table.data(), newest, &tail.records, damage) == Structure::Sound) {
                m_files->tails[offset] = std::move(tail);
                continue;
            }
        } else if (offset < m_files->sinceLength && link < m_files->sinceLength) {
            continue;
        }
        // A chain of no saved part, or one that does not reach it, is walked whole.
        std::vector<std::int64_t> records;
        Structure found = checkChain(data, table.data(), 0, &records, damage);
        if (found != Structure::Sound)
            return found;
        m_files->tails.erase(offset);
        m_files->chains[offset] = std::move(records);
    }
    return Structure::Sound;
}

Structure vokDb::readChangedRegions(const std::uint8_t* header, std::string* damage)
{
    // Rule 22: the records of the saved chains in regions written in place since the close are
    // checked, and read again by the saved indexes.
    const std::uint8_t* bits = header + kHeaderChangedRegions;
    if (std::all_of(bits, bits + kChangedRegionBytes, [](std::uint8_t byte) { return byte == 0; }))
        return Structure::Sound;
    const std::int64_t region = changedRegionBytes(m_files->sinceLength);
    CachedFile& data = m_files->data;
    std::vector<std::uint8_t> table(kTableSize);
    for (std::int64_t offset : m_indexFile->chainTables()) {
        if (!data.read(offset, table.data(), kTableSize))
            return Structure::Unreadable;
        const std::vector<std::int64_t>* chain = recordChain(offset, table.data(), damage);
        if (!chain)
            return damage->empty() ? Structure::Unreadable : Structure::Damaged;
        bool touched = false;
        for (std::int64_t at = 0; at < kChangedRegions; ++at) {
            if (!(bits[at / 8] & (1u << (at % 8))))
                continue;
            const std::int64_t end = std::min((at + 1) * region, m_files->sinceLength);
            for (auto record = std::lower_bound(chain->begin(), chain->end(), at * region); record != chain->end() && *record < end; ++record) {
                Structure found = checkRecord(data, table.data(), *record, damage);
                if (found != Structure::Sound)
                    return found;
                m_indexes->touched(*record);
                touched = true;
            }
        }
        if (touched)
            m_files->touchedTables.push_back(offset);
    }
    return Structure::Sound;
}

bool vokDb::savedChainEnd(std::int64_t* newest, const std::vector<std::int64_t>** since)
{
    // Until the opening writes. Of a file left open (rule 22): the saved index names the
    // records of the saved chain, the tail walked at open follows them, and a table with
    // records written in place since is read through its chain.
    static const std::vector<std::int64_t> kNone;
    const std::int64_t table = m_currentTableOffset;
    if (m_files->data.markedOpen()
        || std::find(m_files->touchedTables.begin(), m_files->touchedTables.end(), table) != m_files->touchedTables.end())
        return false;
    *newest = readNumber(m_tableBuffer.data(), kTableFirstRecord, kTableFirstRecordWidth);
    *since = &kNone;
    auto tail = m_files->tails.find(table);
    if (tail == m_files->tails.end())
        return true;
    if (*newest != (tail->second.records.empty() ? tail->second.stop : tail->second.records.back()))
        return false;
    *newest = tail->second.stop;
    *since = &tail->second.records;
    return true;
}

bool vokDb::savedCandidates(const std::vector<PreparedFilter>& filters, std::size_t usable, std::vector<std::int64_t>* out)
{
    std::int64_t newest = 0;
    const std::vector<std::int64_t>* since = nullptr;
    if (!savedChainEnd(&newest, &since) || !m_indexFile->candidates(m_currentTableOffset, newest, filters, usable, out))
        return false;
    out->insert(out->end(), since->begin(), since->end());
    return true;
}

bool vokDb::savedLastInOrder(const std::vector<PreparedFilter>& filters, std::size_t usable, const ColumnInfo& column, std::int64_t* found)
{
    // A record linked since the close may be the last: only a chain as the close left it.
    std::int64_t newest = 0;
    const std::vector<std::int64_t>* since = nullptr;
    return savedChainEnd(&newest, &since) && since->empty()
        && m_indexFile->lastInOrder(
            m_currentTableOffset, newest, column, filters, usable,
            [&](std::u16string_view key, std::uint32_t record) {
                return m_indexes->lastStep(m_files->data, column, key, record,
                    [&](const RecordView& view) { return keepsRecord(view, filters); });
            },
            found);
}

bool vokDb::markChangedInPlace(std::int64_t record)
{
    // Rule 22: the region's bit goes with the unit that writes the record in place.
    const std::int64_t length = m_files->sinceLength;
    if (record >= length)
        return true;
    if (!m_files->data.markNow())
        return false;
    const std::int64_t region = record / changedRegionBytes(length);
    const std::int64_t at = kHeaderChangedRegions + region / 8;
    std::uint8_t byte = 0;
    if (!m_files->data.read(at, &byte, 1))
        return false;
    const auto bit = static_cast<std::uint8_t>(1u << (region % 8));
    if (byte & bit)
        return true;
    byte = static_cast<std::uint8_t>(byte | bit);
    return m_files->data.write(at, &byte, 1);
}

vokString vokDb::readFailure() const
{
    constexpr const char16_t* kReadError = u"Error reading the database table records";
    if (m_scanDamage.empty())
        return kReadError;
    return vokString(kReadError) + u": the file is damaged (" + vokString::fromUtf8(m_scanDamage)
        + u"). A rebuild of the database may recover its data.";
}

void vokDb::markTableBufferEmpty()
{
    m_tableBufferHoldsTable = false;
    m_files->columnsValid = false;
    m_files->tableOffsets.clear();
    m_files->tableOffsetsComplete = false;
}

void vokDb::forgetCaches()
{
    readAllPendingRows();
    markTableBufferEmpty();
    m_files->chains.clear();
    m_files->tails.clear();
    m_files->touchedTables.clear();
    m_files->allChains = false;
    m_walkedUnsaved = false;
    m_indexes->clear();
}

int vokDb::AppendTable(vokString TableName)
{
    if (m_clientMode)
        return forward(u"AppendTable", { { u"TableName", TableName } });
    if (!m_connected)
        return fail(nullptr, kNotConnected);
    if (TableName.length() > kMaxNameLength)
        return fail(nullptr, u"Table name length may not exceed 32 characters.");

    DurableOperation durable(*this);
    TableLookup lookup = lookUpTable(m_tableBuffer.data(), TableName);
    if (lookup == TableLookup::Failed)
        return 0;
    if (lookup == TableLookup::Found) {
        AppendColumn(TableName, u"locationid", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
        AppendColumn(TableName, u"isactive", 4, 100, 1, 0, 0, 0, 0, 0, vokString());
        return durable.finish(fail(nullptr, u"Table already exists."), nullptr);
    }
    if (!writable(nullptr))
        return 0;

    std::uint8_t header[kHeaderSize];
    if (!m_files->data.read(0, header, kHeaderSize))
        return fail(nullptr, u"Error reading the database header");
    std::int64_t chainStart = readNumber(header, kHeaderChainStart, kHeaderChainStartWidth);
    if (followLink(chainStart, kMaxFileSize + 1, kTableSize, m_files->data.size()) < 0)
        return fail(nullptr, u"Error reading the database header");

    std::uint8_t* table = m_tableBuffer.data();
    initTableStructureRecord(table);
    markTableBufferEmpty();
    writeNumber(table, kTableColumnCount, kTableColumnCountWidth, 0);
    writeText(table, kTableName, kTableNameWidth, textView(TableName));
    writeNumber(table, kTableNext, kTableNextWidth, chainStart);
    writeNumber(table, kTableFirstRecord, kTableFirstRecordWidth, -1);

    std::int64_t offset = m_files->data.size();
    if (offset < m_dataFileSizeAtOpening)
        return fail(nullptr, u"Error adding table structure");
    // The header's chain start goes to the journal with the journal's header, in one sync.
    if (m_files->journal.isOpen() && !m_files->journal.cover(m_files->data, kHeaderChainStart, kHeaderChainStartWidth))
        return fail(nullptr, vokString(u"Error adding table structure: ") + writeFailure());
    if (!m_files->data.write(offset, table, kTableSize))
        return fail(nullptr, writeFailureText(u"Error adding table structure", diskFull()));

    // The built-in columns go into the block while no chain reaches it, so that one sync
    // before the link covers them too (rule 2).
    m_tableBufferHoldsTable = true;
    m_files->tableName = std::u16string(textView(TableName));
    m_currentTableOffset = static_cast<int>(offset);
    m_unlinkedTable = offset;
    AppendColumn(TableName, u"locationid", 4, 100, 20, 0, 0, 0, 0, 0, vokString());
    AppendColumn(TableName, u"isactive", 4, 100, 1, 0, 0, 0, 0, 0, vokString());
    m_unlinkedTable = -1;

    // Only the link: the header's stamps moved on since it was read (rule 13).
    writeNumber(header, kHeaderChainStart, kHeaderChainStartWidth, offset);
    if (!syncBeforeLinking(nullptr) || !m_files->data.write(kHeaderChainStart, header + kHeaderChainStart, kHeaderChainStartWidth)) {
        markTableBufferEmpty();
        return fail(nullptr, writeFailureText(u"Error adding table structure", diskFull()));
    }
    // The new table's chain is known to be empty: no walk has to find that out.
    m_files->chains[offset];
    return durable.finish(1, nullptr);
}

int vokDb::AppendColumn(vokString TableName, vokString ColumnName, int ColumnType, int ColumnDisplayWidthInPixels,
    int ColumnSize, int ColumnPrecision, int ColumnScale, int ColumnIsKey, int ColumnIsUnique, int ColumnIsProtected,
    vokString ColumnTitle)
{
    if (m_clientMode)
        return forward(u"AppendColumn", { { u"TableName", TableName }, { u"ColumnName", ColumnName }, { u"ColumnType", ColumnType }, { u"ColumnDisplayWidthInPixels", ColumnDisplayWidthInPixels }, { u"ColumnSize", ColumnSize }, { u"ColumnPrecision", ColumnPrecision }, { u"ColumnScale", ColumnScale }, { u"ColumnIsKey", ColumnIsKey }, { u"ColumnIsUnique", ColumnIsUnique }, { u"ColumnIsProtected", ColumnIsProtected }, { u"ColumnTitle", ColumnTitle } });
    if (!m_connected)
        return fail(nullptr, kNotConnected);
    if (ColumnName.length() > kMaxNameLength)
        return fail(nullptr, u"Column name length may not exceed 32 characters.");

    DurableOperation durable(*this);
    TableLookup lookup = lookUpTable(m_tableBuffer.data(), TableName);
    if (lookup == TableLookup::Failed)
        return 0;
    if (lookup == TableLookup::NotFound)
        return fail(nullptr, vokString(u"Invalid table name.") + TableName);

    std::uint8_t* table = m_tableBuffer.data();
    int count = columnCount(table);
    if (count >= kMaxColumns)
        return fail(nullptr, u"Maximum number of columns per table has been reached.");
    ColumnInfo existing;
    if (findColumn(table, textView(ColumnName), &existing))
        return fail(nullptr, u"Column already exists!");

    std::int64_t size = ColumnSize;
    bool numeric = false;
    if (ColumnType == 3) {
        size = 15;
        numeric = true;
    } else if (ColumnType == 1 || ColumnType == 2) {
        size = static_cast<std::int64_t>(ColumnPrecision) + ColumnScale + 1;
        numeric = true;
    } else if (size < 1) {
        vokString text = vokString(u"Failed adding the Column ") + ColumnName + u" to table " + TableName
            + u" because the column size specified is zero";
        plat::MessageBoxW(nullptr, text.getBuffer(), u"Add Column Error", plat::MB_OK);
        return 0;
    }
    if (!writable(nullptr))
        return 0;

    // The slot first, outside the count; then the count and row size that make it a column.
    // Rule 2: the slot reaches the disk before them (unless no chain reaches the table yet).
    auto fillSlot = [&](std::uint8_t* block) {
        writeText(block, kTableColumnNames + count * kTableColumnNameWidth, kTableColumnNameWidth, textView(ColumnName));
        writeNumber(block, kTableColumnSizes + count * kTableColumnSizeWidth, kTableColumnSizeWidth, size);
        writeFlag(block, kTableNumericFlags + count * 2, numeric);
    };
    bool linked = m_currentTableOffset != m_unlinkedTable;
    if (linked) {
        std::vector<std::uint8_t> slotOnly(table, table + kTableSize);
        fillSlot(slotOnly.data());
        if (!UpdateTableInfo(slotOnly.data(), m_currentTableOffset) || !syncBeforeLinking(nullptr)) {
            markTableBufferEmpty();
            return fail(nullptr, writeFailureText(u"Error updating the database table structure record", diskFull()));
        }
    }
    fillSlot(table);
    writeNumber(table, kTableColumnCount, kTableColumnCountWidth, count + 1);
    writeNumber(table, kTableRowSize, kTableRowSizeWidth, readNumber(table, kTableRowSize, kTableRowSizeWidth) + size);
    m_files->columnsValid = false;

    if (!UpdateTableInfo(table, m_currentTableOffset)) {
        markTableBufferEmpty();
        return fail(nullptr, writeFailureText(u"Error updating the database table structure record", diskFull()));
    }
    return durable.finish(1, nullptr);
}

int vokDb::BeginTransaction(int TransactionID)
{
    const char16_t* operation = u"BeginTransaction";
    if (m_clientMode)
        return beginServerUnit(TransactionID);
    if (!m_connected)
        return fail(operation, kNotConnected);
    if (m_transactionOpen)
        return fail(operation, vokString(u"Transaction ") + vokString(static_cast<long>(m_transactionId)) + u" is already open on this database; a transaction cannot be started inside or beside another.");
    if (!writable(operation))
        return 0;
    if (!finishPendingRollback())
        return fail(operation, kRollbackPending);
    m_files->journal.open(m_files->data.size());
    m_transactionOpen = true;
    m_transactionId = TransactionID;
    m_transactionFailure = vokString();
    return 1;
}

bool vokDb::closeTransaction(const char16_t* operation)
{
    if (!m_connected)
        return fail(operation, kNotConnected);
    if (!m_transactionOpen)
        return fail(operation, u"No transaction is open on this database.");
    m_transactionOpen = false;
    return true;
}

int vokDb::CommitTransaction(int TransactionID)
{
    const char16_t* operation = u"CommitTransaction";
    if (m_clientMode)
        return endServerUnit(operation, TransactionID);
    if (!closeTransaction(operation))
        return 0;
    if (m_transactionFailure.length() > 0) {
        vokString failure = m_transactionFailure + u"; nothing was saved.";
        m_transactionFailure = vokString();
        // The failure is the answer: a rollback the file does not take yet is completed before
        // the next write, or at the next open.
        takeBackTransaction(operation);
        return fail(operation, failure);
    }
    // A commit that fails rolls the transaction back, which makes its rows pending again.
    int result = endUnit(1, operation);
    if (result)
        forgetSentRows();
    return result;
}

int vokDb::RollbackTransaction(int TransactionID)
{
    const char16_t* operation = u"RollbackTransaction";
    if (m_clientMode)
        return endServerUnit(operation, TransactionID);
    if (!closeTransaction(operation))
        return 0;
    return takeBackTransaction(operation) ? 1 : 0;
}

bool vokDb::takeBackTransaction(const char16_t* operation)
{
    readAllPendingRows();
    if (!m_files->journal.started()) {
        m_files->journal.forget();
        // Nothing reached the file; rows RecordsetUpdate passed over are pending again all the same.
        for (int index = 0; index < m_recordsets.size(); ++index) {
            recordsetHandle* recordset = m_recordsets.get(index);
            if (recordset && recordset->open)
                restoreSentRows(recordset, m_files->data.size());
        }
        return true;
    }
    return rollBackUnit(operation);
}

int vokDb::ExportToSQLDatabase(vokString connectionString, vokString databaseName)
{
    return 0;
}

int vokDb::GetTableInformation(TableStructure* structure, vokString tableName)
{
    if (m_clientMode || !structure)
        return 0;
    std::vector<std::uint8_t> buffer(kTableSize);
    if (!GetTableInfo(buffer.data(), tableName))
        return 0;
    const std::uint8_t* table = buffer.data();
    FieldText name = readText(table, kTableName, kTableNameWidth);
    std::fill(std::begin(structure->tableName), std::end(structure->tableName), u'\0');
    std::copy_n(name.characters, std::min<int>(name.length, TableStructure::kTableNameCharacters - 1), structure->tableName);
    int count = std::min(columnCount(table), TableStructure::kMaxColumns);
    structure->columnCount = count;
    for (int column = 0; column < count; ++column) {
        std::memcpy(structure->columnNames[column], table + kTableColumnNames + column * kTableColumnNameWidth,
            sizeof structure->columnNames[column]);
        structure->columnSizes[column] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            readNumber(table, kTableColumnSizes + column * kTableColumnSizeWidth, kTableColumnSizeWidth), -kMaxFileSize, kMaxFileSize));
        structure->numericFlags[column] = readFlag(table, kTableNumericFlags + column * 2) ? 1 : 0;
    }
    return 1;
}

int vokDb::GetColumnSizeAndOffset(const TableStructure* structure, vokString columnName, int* size, int* offset)
{
    if (m_clientMode)
        return 0;
    return findColumnSizeAndOffset(structure, columnName, size, offset);
}

int vokDb::getTablesList(std::vector<vokString>* tables)
{
    if (m_clientMode)
        return 0;
    if (!m_connected)
        return fail(u"getTablesList", kNotConnected);
    tables->clear();
    std::uint8_t header[kHeaderSize];
    if (!m_files->data.read(0, header, kHeaderSize))
        return fail(u"getTablesList", u"Error reading the database header");
    std::int64_t from = kMaxFileSize + 1;
    std::int64_t link = readNumber(header, kHeaderChainStart, kHeaderChainStartWidth);
    for (;;) {
        std::int64_t offset = followLink(link, from, kTableSize, m_files->data.size());
        if (offset == 0)
            return 1;
        const std::uint8_t* table = offset < 0 ? nullptr : m_files->data.view(offset, kTableSize, &m_files->headerScratch);
        if (!table || !hasMarker(table, kTableStartMarker, kTableStart))
            return fail(u"getTablesList", u"Error reading the database table structure record");
        tables->push_back(toVokString(readText(table, kTableName, kTableNameWidth).view()));
        from = offset;
        link = readNumber(table, kTableNext, kTableNextWidth);
    }
}

int vokDb::getTableColumnsList(vokString tableName, std::vector<vokString>* columns)
{
    if (m_clientMode)
        return 0;
    if (!m_connected)
        return fail(u"getTableColumnsList", kNotConnected);
    columns->clear();
    if (!GetTableInfo(m_tableBuffer.data(), tableName))
        return fail(u"getTableColumnsList", u"Invalid table name.");
    int count = columnCount(m_tableBuffer.data());
    for (int column = 0; column < count; ++column) {
        FieldText name = readText(m_tableBuffer.data(), kTableColumnNames + column * kTableColumnNameWidth, kTableColumnNameWidth);
        columns->push_back(toVokString(name.view()));
    }
    return 1;
}
