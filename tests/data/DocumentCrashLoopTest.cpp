// Documents under crashes: a child process saves documents of several tables, each in one
// transaction, and dies at a random moment (SIGKILL, or a power cut that drops or tears every
// write since the last sync). An invoice is a header, its lines and the stock counts of its
// items, a package's line moving the counts of the package's members; a store sales day is the
// date's rows of two tables, rewritten. After each death every document is whole or absent,
// every one the child saw committed is there, the stock counts are exactly what the stored
// invoices took, and a rebuild changes none of it. The journal a death left takes nothing back
// beside another database of the same name, nor beside an older copy of the data file. The seed
// is printed (VOKGAS_CRASH_SEED replays it).
//
// The same documents go through the database server too (client mode): the killed child is then
// the client, or the child lives and the server is killed under it. A save whose failure the
// child saw is then absent, unless the server died between the commit's request and its answer,
// when the child is told that the outcome is not known and the document is whole or absent.

#include "ChainCheck.h"
#include "CrashChild.h"
#include "FileDbTestSupport.h"
#include "JournalTrials.h"
#include "support/TestServerProcess.h"

#include "platform/FaultFileDriver.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace filedb_test;

namespace {

constexpr int kKills = 120;
constexpr int kPowerCuts = 80;
constexpr int kServerDeaths = 100; // of a client, and of the server
constexpr int kRebuildEvery = 10;
constexpr int kBackupEvery = 7;
constexpr int kStartCount = 100000;
constexpr int kItems = 5; // items 1..5
constexpr int kPackage = 9; // two of item 1 and one of item 2
constexpr int kDates = 4;

// What dies.
enum class Strike {
    Program, // the program saving on the file engine is killed
    PowerCut, // the power goes while it saves
    Client, // the program saving through the database server is killed
    Server, // the database server is killed under the program saving through it
};

bool throughServer(Strike strike)
{
    return strike == Strike::Client || strike == Strike::Server;
}

// A child that saves through the server reports its failure and stops once the server is gone.
constexpr const char* kOutcomeNotKnown = "whether the transaction was saved is not known";

// The stock an invoice line takes: a package's line takes its members'.
std::map<int, int> stockOf(int item, int quantity)
{
    if (item == kPackage)
        return { { 1, 2 * quantity }, { 2, quantity } };
    return { { item, quantity } };
}

// What the stored documents are.
struct Documents {
    std::map<long, std::vector<std::pair<int, int>>> invoices; // number -> (item, quantity) lines
    std::map<int, std::string> days; // date -> the tag of the save that wrote it
};

vokString text(long number)
{
    return vokString(static_cast<int>(number));
}

// The rows of the table whose column holds the value, open; 0 when it could not be opened.
int openWhere(vokDb& db, const char16_t* table, const char16_t* column, long value)
{
    int id = 0;
    if (!db.CreateRecordset(&id))
        return 0;
    if (!db.RecordsetAddFilterColumn(id, column, u"=", text(value), 1, 0) || !db.RecordsetOpen(id, table)) {
        (void)db.RecordsetClose(id);
        return 0;
    }
    return id;
}

bool addRow(vokDb& db, const char16_t* table, const std::vector<std::pair<const char16_t*, vokString>>& fields)
{
    int id = 0;
    bool done = db.CreateRecordset(&id) && db.RecordsetNew(id, table) && db.RecordsetAddRow(id, -1);
    for (const auto& [column, value] : fields)
        done = done && db.RecordsetSetFieldValue(id, column, value, -1);
    done = done && db.RecordsetUpdate(id, -1);
    (void)db.RecordsetClose(id);
    return done;
}

bool moveStock(vokDb& db, int item, int quantity)
{
    int id = openWhere(db, u"st", u"item", item);
    vokString count;
    bool done = id && db.RecordsetMoveFirst(id) && db.RecordsetGetFieldValue(id, u"n", &count)
        && db.RecordsetSetFieldValue(id, u"n", vokString(count.toInt() - quantity), -1) && db.RecordsetUpdate(id, -1);
    if (id)
        (void)db.RecordsetClose(id);
    return done;
}

bool saveInvoice(vokDb& db, long number, const std::vector<std::pair<int, int>>& lines)
{
    for (const auto& [item, quantity] : lines) {
        if (!addRow(db, u"il", { { u"k", text(number) }, { u"item", vokString(item) }, { u"q", vokString(quantity) } }))
            return false;
    }
    if (!addRow(db, u"ih", { { u"k", text(number) }, { u"lines", vokString(static_cast<int>(lines.size())) } }))
        return false;
    for (const auto& [item, quantity] : lines) {
        for (const auto& [stocked, moved] : stockOf(item, quantity)) {
            if (!moveStock(db, stocked, moved))
                return false;
        }
    }
    return true;
}

bool deleteWhere(vokDb& db, const char16_t* table, const char16_t* column, long value)
{
    int id = openWhere(db, table, column, value);
    if (!id)
        return false;
    bool done = true;
    while (done && db.RecordsetMoveFirst(id))
        done = db.RecordsetDeleteCurrentRow(id, -1);
    done = done && db.RecordsetUpdate(id, -1);
    (void)db.RecordsetClose(id);
    return done;
}

// Voids the invoice: its rows go and its stock comes back.
bool voidInvoice(vokDb& db, long number, const std::vector<std::pair<int, int>>& lines)
{
    if (!deleteWhere(db, u"ih", u"k", number) || !deleteWhere(db, u"il", u"k", number))
        return false;
    for (const auto& [item, quantity] : lines) {
        for (const auto& [stocked, moved] : stockOf(item, quantity)) {
            if (!moveStock(db, stocked, -moved))
                return false;
        }
    }
    return true;
}

// The date's rows of both tables are rewritten, each tagged "<save>/<items>/<departments>".
bool saveDay(vokDb& db, int date, const std::string& tag, int items, int departments)
{
    if (!deleteWhere(db, u"si", u"d", date) || !deleteWhere(db, u"sd", u"d", date))
        return false;
    for (int row = 0; row < items; ++row) {
        if (!addRow(db, u"si", { { u"d", vokString(date) }, { u"tag", vokString::fromUtf8(tag) } }))
            return false;
    }
    for (int row = 0; row < departments; ++row) {
        if (!addRow(db, u"sd", { { u"d", vokString(date) }, { u"tag", vokString::fromUtf8(tag) } }))
            return false;
    }
    return true;
}

void announce(int fd, const std::string& line)
{
    (void)!write(fd, line.data(), line.size());
}

// After a failed save: when the server was killed, "F <reason>" and the end of the child; any
// other failure ends the child with the status given.
[[noreturn]] void stopAfterFailure(vokDb& db, int fd, Strike strike, int status)
{
    if (strike != Strike::Server)
        _exit(status);
    vokString reason;
    (void)db.GetLastErrorText(&reason);
    announce(fd, "F " + utf8(reason) + "\n");
    _exit(0);
}

// The child: saves documents until it dies. Before a document it writes "I <line>", once the
// commit answered success "K".
[[noreturn]] void runWorkload(const vokString& path, Documents documents, long nextNumber, unsigned seed, int fd, Strike strike)
{
    plat::FaultFileDriver faults(plat::fileDriver());
    plat::ScopedFileDriver guard(faults);
    if (strike == Strike::PowerCut)
        faults.armPowerCut({ static_cast<int>(seed % 300) + 1, seed, 4096, [] { raise(SIGKILL); } });
    vokDb db;
    if (!db.OpenDatabase(path, throughServer(strike) ? 1 : 0, throughServer(strike) ? vokString(u"127.0.0.1") : vokString()))
        _exit(3);
    announce(fd, "R\n");
    std::mt19937 random(seed);
    for (int save = 0;; ++save) {
        int choice = static_cast<int>(random() % 100);
        std::ostringstream intent;
        if (!db.BeginTransaction(-1))
            stopAfterFailure(db, fd, strike, 5);
        bool done = false;
        if (choice < 55 || documents.invoices.empty()) {
            long number = nextNumber++;
            std::vector<std::pair<int, int>> lines;
            int count = 1 + static_cast<int>(random() % 4);
            intent << "I A " << number;
            for (int line = 0; line < count; ++line) {
                int item = random() % 4 == 0 ? kPackage : 1 + static_cast<int>(random() % kItems);
                int quantity = 1 + static_cast<int>(random() % 3);
                lines.push_back({ item, quantity });
                intent << " " << item << ":" << quantity;
            }
            announce(fd, intent.str() + "\n");
            done = saveInvoice(db, number, lines);
            if (done)
                documents.invoices[number] = lines;
        } else if (choice < 70) {
            auto victim = documents.invoices.begin();
            std::advance(victim, static_cast<long>(random() % documents.invoices.size()));
            intent << "I V " << victim->first;
            announce(fd, intent.str() + "\n");
            done = voidInvoice(db, victim->first, victim->second);
            if (done)
                documents.invoices.erase(victim);
        } else {
            int date = 1 + static_cast<int>(random() % kDates);
            int items = 1 + static_cast<int>(random() % 3);
            int departments = static_cast<int>(random() % 3);
            std::string tag = std::to_string(seed % 100000) + "-" + std::to_string(save) + "/" + std::to_string(items) + "/"
                + std::to_string(departments);
            intent << "I D " << date << " " << tag;
            announce(fd, intent.str() + "\n");
            done = saveDay(db, date, tag, items, departments);
            if (done)
                documents.days[date] = tag;
        }
        if (!done) {
            (void)db.RollbackTransaction(-1);
            stopAfterFailure(db, fd, strike, 4);
        }
        if (!db.CommitTransaction(-1))
            stopAfterFailure(db, fd, strike, 4);
        announce(fd, "K\n");
    }
}

// The documents the database holds, with what is wrong with them: an invoice with other lines
// than its header counts, lines without a header, a day whose two tables disagree, stock counts
// that are not what the stored invoices took.
Documents readDocuments(vokDb& db, std::vector<std::string>& problems)
{
    Documents found;
    std::map<long, int> counted;
    int id = 0;
    EXPECT_EQ(db.CreateRecordset(&id), 1);
    EXPECT_EQ(db.RecordsetOpen(id, u"ih"), 1);
    for (int more = db.RecordsetMoveFirst(id); more; more = db.RecordsetMoveNext(id)) {
        vokString key;
        vokString lines;
        (void)db.RecordsetGetFieldValue(id, u"k", &key);
        (void)db.RecordsetGetFieldValue(id, u"lines", &lines);
        if (counted.count(key.toInt()))
            problems.push_back("invoice " + key.toUtf8() + " has two headers");
        counted[key.toInt()] = lines.toInt();
        found.invoices[key.toInt()];
    }
    (void)db.RecordsetClose(id);
    EXPECT_EQ(db.CreateRecordset(&id), 1);
    EXPECT_EQ(db.RecordsetOpen(id, u"il"), 1);
    for (int more = db.RecordsetMoveFirst(id); more; more = db.RecordsetMoveNext(id)) {
        vokString key;
        vokString item;
        vokString quantity;
        (void)db.RecordsetGetFieldValue(id, u"k", &key);
        (void)db.RecordsetGetFieldValue(id, u"item", &item);
        (void)db.RecordsetGetFieldValue(id, u"q", &quantity);
        if (!found.invoices.count(key.toInt()))
            problems.push_back("a line of invoice " + key.toUtf8() + ", which has no header");
        else
            found.invoices[key.toInt()].push_back({ item.toInt(), quantity.toInt() });
    }
    (void)db.RecordsetClose(id);
    std::map<int, int> taken;
    for (auto& [number, lines] : found.invoices) {
        // Lines compare by what they hold, not by where the file keeps them.
        std::sort(lines.begin(), lines.end());
        if (static_cast<int>(lines.size()) != counted[number])
            problems.push_back("invoice " + std::to_string(number) + " has " + std::to_string(lines.size()) + " of its "
                + std::to_string(counted[number]) + " lines");
        for (const auto& [item, quantity] : lines) {
            for (const auto& [stocked, moved] : stockOf(item, quantity))
                taken[stocked] += moved;
        }
    }
    for (int item = 1; item <= kItems; ++item) {
        int stock = openWhere(db, u"st", u"item", item);
        vokString count;
        if (!stock || !db.RecordsetMoveFirst(stock) || !db.RecordsetGetFieldValue(stock, u"n", &count))
            problems.push_back("no stock row for item " + std::to_string(item));
        else if (count.toInt() != kStartCount - taken[item])
            problems.push_back("item " + std::to_string(item) + " counts " + count.toUtf8() + ", the invoices took "
                + std::to_string(taken[item]));
        if (stock)
            (void)db.RecordsetClose(stock);
    }
    // A day's rows: one tag in both tables, as many rows of each as the tag says.
    std::map<int, std::map<std::string, std::pair<int, int>>> days;
    for (const char16_t* table : { u"si", u"sd" }) {
        EXPECT_EQ(db.CreateRecordset(&id), 1);
        EXPECT_EQ(db.RecordsetOpen(id, table), 1);
        for (int more = db.RecordsetMoveFirst(id); more; more = db.RecordsetMoveNext(id)) {
            vokString date;
            vokString tag;
            (void)db.RecordsetGetFieldValue(id, u"d", &date);
            (void)db.RecordsetGetFieldValue(id, u"tag", &tag);
            auto& rows = days[date.toInt()][tag.toUtf8()];
            (table[1] == u'i' ? rows.first : rows.second) += 1;
        }
        (void)db.RecordsetClose(id);
    }
    for (const auto& [date, tags] : days) {
        if (tags.size() != 1) {
            problems.push_back("day " + std::to_string(date) + " holds rows of " + std::to_string(tags.size()) + " saves");
            continue;
        }
        const auto& [tag, rows] = *tags.begin();
        int items = 0;
        int departments = 0;
        if (std::sscanf(tag.substr(tag.find('/')).c_str(), "/%d/%d", &items, &departments) != 2 || rows.first != items
            || rows.second != departments)
            problems.push_back("day " + std::to_string(date) + " is not whole: " + tag + " with " + std::to_string(rows.first)
                + " and " + std::to_string(rows.second) + " rows");
        found.days[date] = tag;
    }
    return found;
}

// The documents and whatever is wrong with them, as text.
std::string describeDocuments(vokDb& db)
{
    std::vector<std::string> problems;
    Documents documents = readDocuments(db, problems);
    std::ostringstream text;
    for (const auto& [number, lines] : documents.invoices) {
        text << number << ":";
        for (const auto& [item, quantity] : lines)
            text << " " << item << "x" << quantity;
        text << "|";
    }
    for (const auto& [date, tag] : documents.days)
        text << date << "=" << tag << "|";
    for (const std::string& problem : problems)
        text << "problem: " << problem << "|";
    return text.str();
}

// The tables of the documents, with the stock rows.
void addDocumentTables(Database& database)
{
    database.addTable(u"ih", { { u"k", 10 }, { u"lines", 4 } });
    database.addTable(u"il", { { u"k", 10 }, { u"item", 4 }, { u"q", 4 } });
    database.addTable(u"st", { { u"item", 4 }, { u"n", 10 } });
    database.addTable(u"si", { { u"d", 4 }, { u"tag", 24 } });
    database.addTable(u"sd", { { u"d", 4 }, { u"tag", 24 } });
    for (int item = 1; item <= kItems; ++item)
        ASSERT_TRUE(addRow(database.db, u"st", { { u"item", vokString(item) }, { u"n", vokString(kStartCount) } }));
}

void runDocumentLoop(Strike strike, int deaths)
{
    const char* modes[] = { "document crash loop", "document power-cut loop", "client crash loop", "server crash loop" };
    const char* mode = modes[static_cast<int>(strike)];
    unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (const char* given = std::getenv("VOKGAS_CRASH_SEED"))
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::printf("%s seed %u (VOKGAS_CRASH_SEED=%u replays it)\n", mode, seed, seed);
    std::fflush(stdout);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver boxesGuard(boxes);
    const char* folders[] = { "doccrash", "docpower", "clientcrash", "servercrash" };
    Database database(folders[static_cast<int>(strike)]);
    addDocumentTables(database);
    const vokString path = database.path;
    const auto dataFile = database.files.hostPath("shop.vdb");
    const std::string empty = describeDocuments(database.db);
    ASSERT_EQ(database.db.CloseDatabase(), 1);
    Backup backup { readBytes(dataFile), empty };
    // Another "shop", in a folder of its own, with invoices of its own.
    const char* otherFolders[] = { "doccrash-other", "docpower-other", "clientcrash-other", "servercrash-other" };
    Database other(otherFolders[static_cast<int>(strike)]);
    addDocumentTables(other);
    for (long number = 900; number < 920; ++number) {
        ASSERT_EQ(other.db.BeginTransaction(-1), 1);
        ASSERT_TRUE(saveInvoice(other.db, number, { { 1, 1 }, { kPackage, 2 } }));
        ASSERT_EQ(other.db.CommitTransaction(-1), 1);
    }
    const std::string otherHolds = describeDocuments(other.db);
    ASSERT_EQ(other.db.CloseDatabase(), 1);
    JournalTrials trials;

    // A killed client leaves a server that lives on; a killed server is started again for each run.
    std::optional<TestServerProcess> server;
    if (throughServer(strike)) {
        server.emplace();
        ASSERT_TRUE(server->ready());
    }
    // Through the server a save takes many exchanges: a death has to be able to strike later.
    useconds_t maxDelay = throughServer(strike) ? 150000 : 30000;

    Documents model;
    long nextNumber = 1;
    auto start = std::chrono::steady_clock::now();
    int runs = 0;
    int interrupted = 0;
    int failed = 0;
    int notKnown = 0;
    int notKnownStored = 0;
    for (; runs < deaths; ++runs) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", death " + std::to_string(runs + 1));
        unsigned childSeed = static_cast<unsigned>(random());
        auto workload = [&](int fd) { runWorkload(path, model, nextNumber, childSeed, fd, strike); };
        ChildRun run;
        if (strike == Strike::Server) {
            ASSERT_TRUE(server->start());
            auto killServer = [&] { server->kill(); };
            run = runChildUntilStruck(workload, killServer, maxDelay);
        } else {
            run = runChildUntilDeath(workload, strike == Strike::PowerCut ? Death::PowerCut : Death::Kill, maxDelay);
        }
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        const std::string& received = run.received;

        // Replay what the child saw committed; the last document without its "K" was in flight.
        // A failure that the child saw leaves it absent, unless its outcome is not known.
        bool failedForSure = false;
        bool outcomeNotKnown = false;
        std::optional<std::string> inFlight;
        std::istringstream stream(received);
        std::string line;
        Documents expected = model;
        while (std::getline(stream, line)) {
            if (line.rfind("I ", 0) == 0) {
                inFlight = line;
                std::istringstream fields(line.substr(4));
                if (line[2] == 'A') {
                    long number = 0;
                    fields >> number;
                    nextNumber = std::max(nextNumber, number + 1);
                }
            } else if (line == "K" && inFlight) {
                std::istringstream fields(inFlight->substr(4));
                if ((*inFlight)[2] == 'A') {
                    long number = 0;
                    fields >> number;
                    std::string pair;
                    while (fields >> pair)
                        expected.invoices[number].push_back({ std::stoi(pair), std::stoi(pair.substr(pair.find(':') + 1)) });
                } else if ((*inFlight)[2] == 'V') {
                    long number = 0;
                    fields >> number;
                    expected.invoices.erase(number);
                } else {
                    int date = 0;
                    std::string tag;
                    fields >> date >> tag;
                    expected.days[date] = tag;
                }
                inFlight.reset();
            } else if (line.rfind("F ", 0) == 0 && inFlight) {
                bool known = line.find(kOutcomeNotKnown) == std::string::npos;
                failedForSure = known;
                outcomeNotKnown = !known;
                ++(known ? failed : notKnown);
            }
        }
        if (inFlight)
            ++interrupted;
        // Through the server the database stays the server's: its journal is tried on the direct engine only.
        if (!throughServer(strike))
            tryJournalElsewhere(database.files, other.files, otherHolds, backup, describeDocuments, trials);

        // After a killed client the server answers as the next program sees it (its requests
        // wait until the server has taken the killed one's unit back); otherwise the database
        // opens as the next start of a program or of the server opens it.
        vokDb db;
        if (strike != Strike::PowerCut && strike != Strike::Client) {
            ASSERT_EQ(chainProblems(readBytes(dataFile)), "") << "chains damaged";
        }
        if (!db.OpenDatabase(path, strike == Strike::Client ? 1 : 0, vokString(u"127.0.0.1"))) {
            vokString reason;
            db.GetLastErrorText(&reason);
            ASSERT_EQ(strike, Strike::PowerCut) << "the database reopens: " << utf8(reason);
            ASSERT_NE(utf8(reason).find("a rebuild of the database may recover its data"), std::string::npos) << utf8(reason);
            boxes.pushAnswer(plat::IDYES);
            boxes.pushAnswer(plat::IDYES);
            ASSERT_EQ(db.RebuildDatabase(), 1);
        }
        std::vector<std::string> problems;
        Documents found = readDocuments(db, problems);
        EXPECT_EQ(problems, std::vector<std::string> {});
        // The document in flight is there whole or not at all; every other one is as committed.
        for (auto& [number, lines] : expected.invoices)
            std::sort(lines.begin(), lines.end());
        Documents committed = expected;
        if (inFlight && !failedForSure) {
            std::istringstream fields(inFlight->substr(4));
            if ((*inFlight)[2] == 'A') {
                long number = 0;
                fields >> number;
                if (found.invoices.count(number))
                    expected.invoices[number] = found.invoices[number];
            } else if ((*inFlight)[2] == 'V') {
                long number = 0;
                fields >> number;
                if (!found.invoices.count(number))
                    expected.invoices.erase(number);
            } else {
                int date = 0;
                std::string tag;
                fields >> date >> tag;
                if (found.days.count(date) && found.days[date] == tag)
                    expected.days[date] = tag;
            }
        }
        for (auto& [number, lines] : expected.invoices)
            std::sort(lines.begin(), lines.end());
        EXPECT_EQ(found.invoices, expected.invoices);
        EXPECT_EQ(found.days, expected.days);
        if (outcomeNotKnown && (found.invoices != committed.invoices || found.days != committed.days))
            ++notKnownStored;
        model = found;

        if (strike == Strike::Client) {
            ASSERT_EQ(chainProblems(readBytes(dataFile)), "") << "chains damaged";
        } else if ((runs + 1) % kRebuildEvery == 0) {
            boxes.pushAnswer(plat::IDYES);
            boxes.pushAnswer(plat::IDYES);
            ASSERT_EQ(db.RebuildDatabase(), 1);
            std::vector<std::string> after;
            Documents rebuilt = readDocuments(db, after);
            EXPECT_EQ(after, std::vector<std::string> {});
            EXPECT_EQ(rebuilt.invoices, found.invoices) << "the rebuild changed the invoices";
            EXPECT_EQ(rebuilt.days, found.days) << "the rebuild changed the days";
            ASSERT_EQ(chainProblems(readBytes(dataFile)), "");
        }
        // Now and then the copy the next deaths' journals are tried beside.
        if ((runs + 1) % kBackupEvery == 0)
            backup = { readBytes(dataFile), describeDocuments(db) };
        ASSERT_EQ(db.CloseDatabase(), 1);
        if (testing::Test::HasFailure())
            break;
    }
    std::printf("%s: %d deaths (%d inside a document, %d saves failed, %d of unknown outcome of which %d stored), %zu invoices, "
                "%zu days, journals refused beside the other database %d and beside the backup %d times, %.1f s\n",
        mode, runs, interrupted, failed, notKnown, notKnownStored, model.invoices.size(), model.days.size(),
        trials.refusedBesideOther, trials.refusedBesideBackup,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_GT(interrupted, 0) << "no death struck inside a document";
    if (strike == Strike::Server) {
        EXPECT_GT(failed, 0) << "no save failed for the server's death";
    }
    if (!throughServer(strike)) {
        EXPECT_GT(trials.refusedBesideOther, 0) << "no journal was tried beside the other database";
        EXPECT_GT(trials.refusedBesideBackup, 0) << "no journal was tried beside the backup";
    }
}

TEST(DocumentCrashLoopTest, KilledDocumentSavesAreWholeOrAbsent)
{
    runDocumentLoop(Strike::Program, kKills);
}

TEST(DocumentCrashLoopTest, PowerCutDocumentSavesAreWholeOrAbsent)
{
    runDocumentLoop(Strike::PowerCut, kPowerCuts);
}

TEST(DocumentCrashLoopTest, DocumentSavesOfAKilledClientOfTheServerAreWholeOrAbsent)
{
    runDocumentLoop(Strike::Client, kServerDeaths);
}

TEST(DocumentCrashLoopTest, DocumentSavesUnderAKilledServerAreWholeOrAbsentAndAFailedOneIsNotStored)
{
    runDocumentLoop(Strike::Server, kServerDeaths);
}
}
