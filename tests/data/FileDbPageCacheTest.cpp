// The data file's pages under a memory limit far below the file's size: pages leave memory and
// come back as the file holds them, writes reach the file whether their pages are in memory or
// not, and a unit taken back (or one that could not be taken back) shows the rows as they were.

#include "FileDbTestSupport.h"

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"
#include "platform/FaultFileDriver.h"
#include "platform/Files.h"
#include "support/FaultSweep.h"
#include "support/PassThroughFileDriver.h"
#include "StagingLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace filedb_test;

namespace {

constexpr std::int64_t kPage = filedb::CachedFile::kPageSize;

// The data file's pages limited to `pages` for the openings made while it lives.
struct PageLimit {
    explicit PageLimit(std::size_t pages) { filedb::setPageCacheMemoryLimit(pages * kPage); }
    ~PageLimit() { filedb::setPageCacheMemoryLimit(filedb::kPageCacheMemoryLimit); }
};

std::vector<std::uint8_t> patterned(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 131 + index / 4099);
    return bytes;
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::int64_t offset, std::int64_t count)
{
    return { bytes.begin() + offset, bytes.begin() + offset + count };
}

// A file of ten and a half pages under a cache of three.
class CachedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(m_files.hostPath("pages.bin"), m_bytes);
        m_handle = plat::CreateFileW(m_files.path("pages.bin").getBuffer(), plat::GENERIC_READ | plat::GENERIC_WRITE, 0, nullptr,
            plat::OPEN_EXISTING, 0, 0);
        ASSERT_NE(m_handle, plat::INVALID_HANDLE_VALUE);
        m_cache.attach(m_handle, static_cast<std::int64_t>(m_bytes.size()));
        ASSERT_EQ(m_cache.pageLimit(), 3u);
    }
    void TearDown() override
    {
        m_cache.detach();
        if (m_handle != plat::INVALID_HANDLE_VALUE)
            plat::CloseHandle(m_handle);
    }

    std::vector<std::uint8_t> viewed(std::int64_t offset, std::int64_t count)
    {
        const std::uint8_t* bytes = m_cache.view(offset, count, &m_scratch);
        EXPECT_LE(m_cache.residentPages(), 3u);
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + count) : std::vector<std::uint8_t> {};
    }
    std::vector<std::uint8_t> onDisk() { return readBytes(m_files.hostPath("pages.bin")); }

    struct Write {
        const char* name;
        std::int64_t offset;
        std::int64_t count;
    };
    // Writes bytes of `fill` with pages 0 to 2 in memory, and keeps them in m_bytes.
    void write(const Write& write, std::uint8_t fill)
    {
        for (std::int64_t page : { 0, 1, 2 })
            (void)viewed(page * kPage, 10);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(write.count), fill);
        ASSERT_TRUE(m_cache.write(write.offset, bytes.data(), write.count));
        if (write.offset + write.count > static_cast<std::int64_t>(m_bytes.size()))
            m_bytes.resize(static_cast<std::size_t>(write.offset + write.count));
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + write.offset);
    }

    PageLimit m_limit { 3 };
    DatabaseFiles m_files { "page-cache" };
    std::vector<std::uint8_t> m_bytes = patterned(static_cast<std::size_t>(10 * kPage + kPage / 2));
    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    filedb::CachedFile m_cache;
    std::vector<std::uint8_t> m_scratch;
};

TEST_F(CachedFileTest, PagesLeaveMemoryAndComeBackAsTheFileHoldsThem)
{
    struct Read {
        std::int64_t offset;
        std::int64_t count;
    };
    // Forwards, backwards, across page ends, and back to pages that left memory.
    const Read reads[] = {
        { 0, 100 },
        { kPage - 10, 20 },
        { 2 * kPage + 5, 300 },
        { 3 * kPage - 1, 2 * kPage + 2 },
        { 9 * kPage, kPage },
        { 10 * kPage, kPage / 2 },
        { 17, 4000 },
        { 6 * kPage - 292, 1000 },
        { 4 * kPage + 7, 20170 },
        { 1, kPage },
        { 10 * kPage + kPage / 2 - 1, 1 },
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Read& read : reads) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << " offset " << read.offset << " count " << read.count);
            EXPECT_EQ(viewed(read.offset, read.count), slice(m_bytes, read.offset, read.count));
            std::vector<std::uint8_t> copied(static_cast<std::size_t>(read.count));
            ASSERT_TRUE(m_cache.read(read.offset, copied.data(), read.count));
            EXPECT_EQ(copied, slice(m_bytes, read.offset, read.count));
            EXPECT_LE(m_cache.residentPages(), 3u);
        }
    }
    EXPECT_EQ(m_cache.view(10 * kPage, kPage / 2 + 1, &m_scratch), nullptr) << "past the end";

    // The three pages read last are in memory; one read before them is not.
    for (std::int64_t page : { 5, 0, 1, 2 })
        (void)viewed(page * kPage, 10);
    EXPECT_EQ(m_cache.loaded(5 * kPage + 3), nullptr);
    for (std::int64_t page : { 0, 1, 2 }) {
        const std::uint8_t* bytes = m_cache.loaded(page * kPage + 3);
        ASSERT_NE(bytes, nullptr) << page;
        EXPECT_EQ(*bytes, m_bytes[static_cast<std::size_t>(page * kPage + 3)]);
    }
}

TEST_F(CachedFileTest, WritesReachTheFileWhetherTheirPagesAreInMemoryOrNot)
{
    const Write writes[] = {
        { "a page in memory", 2 * kPage + 40, 50 },
        { "a page not in memory", 7 * kPage + 100, 64 },
        { "across a page in memory and one not", 3 * kPage - 30, 60 },
        { "across three pages", 4 * kPage - 8, kPage + 16 },
        { "the last page and past the end", 10 * kPage + kPage / 2 - 20, 100 },
    };
    std::uint8_t fill = 0xA0;
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_NO_FATAL_FAILURE(this->write(write, ++fill));
        EXPECT_EQ(m_cache.size(), static_cast<std::int64_t>(m_bytes.size()));
        EXPECT_EQ(viewed(write.offset - 5, write.count + 5), slice(m_bytes, write.offset - 5, write.count + 5));
        EXPECT_EQ(onDisk(), m_bytes);
    }
    // Every page read again from the start shows the same.
    for (std::int64_t page = 0; page * kPage < static_cast<std::int64_t>(m_bytes.size()); ++page) {
        std::int64_t count = std::min<std::int64_t>(kPage, static_cast<std::int64_t>(m_bytes.size()) - page * kPage);
        EXPECT_EQ(viewed(page * kPage, count), slice(m_bytes, page * kPage, count)) << page;
    }
    std::int64_t at = 0;
    std::vector<std::uint8_t> tail(3 * kPage, 0x5A);
    ASSERT_TRUE(m_cache.append(tail.data(), static_cast<std::int64_t>(tail.size()), &at));
    EXPECT_EQ(at, static_cast<std::int64_t>(m_bytes.size()));
    m_bytes.insert(m_bytes.end(), tail.begin(), tail.end());
    EXPECT_EQ(viewed(at - 10, static_cast<std::int64_t>(tail.size()) + 10), slice(m_bytes, at - 10, static_cast<std::int64_t>(tail.size()) + 10));
    EXPECT_EQ(onDisk(), m_bytes);
}

// A unit's writes wait in memory until its commit: the pages show them, whether they were in
// memory or not, and the file then takes them with the bytes around them as they were.
TEST_F(CachedFileTest, StagedWritesReachTheFileAtTheCommitWithTheBytesAroundThem)
{
    filedb::RollbackJournal journal;
    journal.attach(m_files.path("pages.vjr"), m_files.path("pages.bin"), plat::INVALID_HANDLE_VALUE);
    m_cache.setJournal(&journal);
    journal.open(m_cache.size());
    const Write writes[] = {
        { "a page not in memory", 7 * kPage + 100, 64 },
        { "a page in memory", 1 * kPage + 40, 50 },
        { "across the file's end, its page not in memory", 10 * kPage + kPage / 2 - 20, 100 },
        { "past the end", 10 * kPage + kPage / 2 + 80, 5000 },
    };
    const std::vector<std::uint8_t> before = onDisk();
    std::uint8_t fill = 0xB0;
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_NO_FATAL_FAILURE(this->write(write, ++fill));
        // The write with a block on either side of it.
        std::int64_t from = write.offset - 4100;
        std::int64_t to = std::min<std::int64_t>(write.offset + write.count + 4100, static_cast<std::int64_t>(m_bytes.size()));
        EXPECT_EQ(viewed(from, to - from), slice(m_bytes, from, to - from));
    }
    auto outsideStamps = [](std::vector<std::uint8_t> bytes) {
        std::fill(bytes.begin() + filedb::kHeaderDatabaseId, bytes.begin() + filedb::kHeaderSize, 0);
        return bytes;
    };
    EXPECT_EQ(outsideStamps(onDisk()), outsideStamps(before)) << "the file has taken nothing yet";
    ASSERT_TRUE(journal.flush(m_cache, true)) << journal.why();
    ASSERT_TRUE(m_cache.sync());
    ASSERT_TRUE(journal.finish());
    EXPECT_EQ(outsideStamps(onDisk()), outsideStamps(m_bytes));
    for (std::int64_t page = 0; page * kPage < static_cast<std::int64_t>(m_bytes.size()); ++page) {
        std::int64_t count = std::min<std::int64_t>(kPage, static_cast<std::int64_t>(m_bytes.size()) - page * kPage);
        std::vector<std::uint8_t> shown = viewed(page * kPage, count);
        std::vector<std::uint8_t> expected = slice(m_bytes, page * kPage, count);
        EXPECT_EQ(page == 0 ? outsideStamps(shown) : shown, page == 0 ? outsideStamps(expected) : expected) << page;
    }
    m_cache.setJournal(nullptr);
    journal.detach();
}

// A write in place that fails part-way is undone from the pages, which come into memory for it
// even when they had left.
TEST_F(CachedFileTest, AWriteThatFailsPartWayIsUndoneOnPagesThatHadLeftMemory)
{
    for (std::int64_t page : { 0, 1, 2 })
        (void)viewed(page * kPage, 10);
    const std::int64_t offset = 6 * kPage - 100;
    std::vector<std::uint8_t> bytes(200, 0xEE);
    plat::FaultFileDriver faults(plat::fileDriver());
    {
        plat::ScopedFileDriver guard(faults);
        faults.arm({ plat::FaultOperations::Write, 1, plat::FaultKind::Shorten, plat::FaultPersistence::Once });
        EXPECT_FALSE(m_cache.write(offset, bytes.data(), static_cast<std::int64_t>(bytes.size())));
        EXPECT_EQ(faults.injectedCount(), 1);
    }
    EXPECT_EQ(onDisk(), m_bytes) << "the half written went back";
    EXPECT_EQ(viewed(offset - 10, 220), slice(m_bytes, offset - 10, 220));
}

// A rollback that could not write the file: the pre-images stand in memory over what the file
// holds, on pages in memory then and on pages read later, also after they left memory again.
TEST_F(CachedFileTest, PreImagesStandOverEveryPageReadLater)
{
    (void)viewed(kPage, 10);
    const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> images {
        { kPage + 4096, std::vector<std::uint8_t>(4096, 0x11) },
        { 8 * kPage - 2048, std::vector<std::uint8_t>(4096, 0x22) },
    };
    const std::int64_t size = 9 * kPage + 77;
    m_cache.overlay(images, size);
    std::vector<std::uint8_t> expected = slice(m_bytes, 0, size);
    for (const auto& [offset, image] : images)
        std::copy(image.begin(), image.end(), expected.begin() + offset);
    EXPECT_EQ(m_cache.size(), size);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int64_t page : { 1, 7, 8, 0, 3, 4, 5, 2, 6 }) {
            std::int64_t count = std::min<std::int64_t>(kPage, size - page * kPage);
            EXPECT_EQ(viewed(page * kPage, count), slice(expected, page * kPage, count)) << "pass " << pass << " page " << page;
        }
    }
    EXPECT_EQ(m_cache.view(size - 1, 2, &m_scratch), nullptr) << "the file is taken to end at the start length";
    EXPECT_EQ(onDisk(), m_bytes) << "nothing was written";
}

// The last hint of how a file will be read, and whether any was given.
class ReadAheadHint final : public PassThroughFileDriver {
public:
    using PassThroughFileDriver::PassThroughFileDriver;
    bool given() const { return m_given; }
    bool readAhead() const { return m_readAhead; }
    int advise(int descriptor, plat::FileAccessPattern pattern) override
    {
        m_given = true;
        m_readAhead = pattern == plat::FileAccessPattern::Normal;
        return m_inner.advise(descriptor, pattern);
    }
    int map(int descriptor, std::int64_t offset, std::size_t count, const void** view) override
    {
        return m_inner.map(descriptor, offset, count, view);
    }
    void unmap(const void* view, std::size_t count) override { m_inner.unmap(view, count); }

private:
    bool m_given { false };
    bool m_readAhead { true };
};

// The host reads ahead of the file only in a run of pages loaded one after another and in a
// stream: a page loaded on its own (a walk of a chain, the records of a look-up) brings from the
// disk only itself, and the bytes read are the file's throughout.
TEST_F(CachedFileTest, TheHostReadsAheadOfRunsAndStreamsOnly)
{
    ReadAheadHint driver(plat::fileDriver());
    plat::ScopedFileDriver installed(driver);
    m_cache.attach(m_handle, static_cast<std::int64_t>(m_bytes.size()));
    ASSERT_TRUE(driver.given()) << "a file taken starts with a hint";
    EXPECT_FALSE(driver.readAhead()) << "after the attach";
    struct Step {
        const char* what;
        std::int64_t page;
        bool streaming;
        bool readAhead;
    };
    const Step steps[] = {
        { "a page", 9, false, false },
        { "one before it", 1, false, false },
        { "one further on", 4, false, false },
        { "the next", 5, false, false },
        { "the third of a run", 6, false, true },
        { "the run goes on", 7, false, true },
        { "a page before the run", 0, false, false },
        { "the one before the last, backwards", 3, false, false },
        { "and the one before that", 2, false, false },
        { "a stream, anywhere", 9, true, true },
        { "a stream, backwards", 1, true, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        m_cache.setStreaming(step.streaming);
        EXPECT_EQ(viewed(step.page * kPage + 10, 100), slice(m_bytes, step.page * kPage + 10, 100));
        EXPECT_EQ(driver.readAhead(), step.readAhead);
    }
    m_cache.setStreaming(false);
    // The stream's views were mapped through the driver: they go while it is there.
    m_cache.detach();
}

// A streamed read goes through views of the file where the pages would show its bytes alone: it
// copies no page, and sees a write in place at once; a unit's staged writes, which the file does
// not hold yet, show through the pages instead, and the file's bytes again once they are dropped.
TEST_F(CachedFileTest, AStreamedReadShowsWhatThePagesWouldShow)
{
    m_cache.setStreaming(true);
    // After the header, whose stamps a unit sets.
    auto everyByte = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto size = static_cast<std::int64_t>(m_bytes.size());
        for (std::int64_t offset = filedb::kHeaderSize; offset < size; offset += 999) {
            std::int64_t count = std::min<std::int64_t>(999, size - offset);
            ASSERT_EQ(viewed(offset, count), slice(m_bytes, offset, count)) << offset;
            std::vector<std::uint8_t> copied(static_cast<std::size_t>(count));
            ASSERT_TRUE(m_cache.read(offset, copied.data(), count));
            ASSERT_EQ(copied, slice(m_bytes, offset, count)) << offset;
        }
    };
    everyByte("the file as it is");
    EXPECT_EQ(m_cache.residentPages(), 0u) << "no page copied";

    std::vector<std::uint8_t> written(300, 0xC1);
    ASSERT_TRUE(m_cache.write(5 * kPage - 150, written.data(), 300));
    std::copy(written.begin(), written.end(), m_bytes.begin() + 5 * kPage - 150);
    everyByte("after a write in place");

    filedb::RollbackJournal journal;
    journal.attach(m_files.path("pages.vjr"), m_files.path("pages.bin"), plat::INVALID_HANDLE_VALUE);
    m_cache.setJournal(&journal);
    journal.open(m_cache.size());
    const std::vector<std::uint8_t> saved = m_bytes;
    const auto size = static_cast<std::int64_t>(saved.size());
    std::vector<std::uint8_t> staged(5000, 0xD2);
    ASSERT_TRUE(m_cache.write(8 * kPage - 2500, staged.data(), 5000));
    std::copy(staged.begin(), staged.end(), m_bytes.begin() + 8 * kPage - 2500);
    everyByte("with a unit's write staged");
    EXPECT_EQ(slice(onDisk(), filedb::kHeaderSize, size - filedb::kHeaderSize), slice(saved, filedb::kHeaderSize, size - filedb::kHeaderSize))
        << "the unit wrote nothing to the file";
    m_cache.discardStaged();
    journal.discard();
    m_bytes = saved;
    everyByte("after the staged write was dropped");
    m_cache.setJournal(nullptr);
    journal.detach();
}

// Another program cuts the file under the views of a streamed read: the bytes the file still
// holds read as they are; past its new end a view shows zeros at most until the first touch of a
// page the file lost, and then nothing is read there any more. The process goes on.
TEST_F(CachedFileTest, AFileCutUnderItsViewsEndsTheReadNotTheProcess)
{
    m_cache.setStreaming(true);
    const auto size = static_cast<std::int64_t>(m_bytes.size());
    constexpr std::int64_t kStep = 999;
    for (std::int64_t offset = 0; offset < size; offset += kStep) {
        std::int64_t count = std::min<std::int64_t>(kStep, size - offset);
        ASSERT_EQ(viewed(offset, count), slice(m_bytes, offset, count)) << offset;
    }
    if (m_cache.residentPages() != 0)
        GTEST_SKIP() << "the file is not mapped here: its pages were copied";
    const std::int64_t kept = 3 * kPage + 100;
    std::filesystem::resize_file(m_files.hostPath("pages.bin"), static_cast<std::uintmax_t>(kept));

    bool refused = false;
    for (std::int64_t offset = 0; offset < size; offset += kStep) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        std::int64_t count = std::min<std::int64_t>(kStep, size - offset);
        std::vector<std::uint8_t> seen = viewed(offset, count);
        if (offset + count <= kept) {
            EXPECT_EQ(seen, slice(m_bytes, offset, count));
            continue;
        }
        if (seen.empty()) {
            refused = true;
            continue;
        }
        EXPECT_FALSE(refused) << "a read was refused before";
        std::vector<std::uint8_t> expected = slice(m_bytes, offset, count);
        std::fill(expected.begin() + std::max<std::int64_t>(kept - offset, 0), expected.end(), 0);
        EXPECT_EQ(seen, expected);
    }
    EXPECT_TRUE(refused) << "the reads past the end stopped";
}

// ---- The engine over a data file many times the cache ---------------------------------------

using Rows = std::map<std::string, std::string>;

constexpr int kRows = 200; // records of 292 + 2 x 1022 bytes: over seven pages

vokString keyOf(int row)
{
    return vokString(std::to_string(row).c_str());
}

Rows startRows()
{
    Rows rows;
    for (int row = 0; row < kRows; ++row)
        rows[std::to_string(row)] = "value " + std::to_string(row);
    return rows;
}

void fillTable(Database& database)
{
    database.addTable(u"t", { { u"k", 10 }, { u"v", 12 }, { u"pad", 1000 } });
    int id = 0;
    ASSERT_EQ(database.db.CreateRecordset(&id), 1);
    ASSERT_EQ(database.db.RecordsetNew(id, u"t"), 1);
    for (int row = 0; row < kRows; ++row) {
        ASSERT_EQ(database.db.RecordsetAddRow(id, -1), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"k", keyOf(row), -1), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"v", vokString(u"value ") + keyOf(row), -1), 1);
        ASSERT_EQ(database.db.RecordsetSetFieldValue(id, u"pad", vokString(u"padding of row ") + keyOf(row), -1), 1);
    }
    ASSERT_EQ(database.db.RecordsetUpdate(id, -1), 1) << database.lastError();
    ASSERT_EQ(database.db.RecordsetClose(id), 1);
}

// Changes rows at the start, the middle and the end of the file, deletes one and adds one.
bool changeAcrossThePages(vokDb& db)
{
    int id = 0;
    if (!db.CreateRecordset(&id))
        return false;
    bool done = db.RecordsetOpen(id, u"t") && db.RecordsetMoveFirst(id);
    for (int row = 0; done && row < kRows; ++row) {
        if (row == 0 || row == 99 || row == kRows - 1)
            done = db.RecordsetSetFieldValue(id, u"v", vokString(u"new ") + keyOf(row), -1);
        else if (row == 150)
            done = db.RecordsetDeleteCurrentRow(id, -1);
        if (done && row + 1 < kRows)
            done = db.RecordsetMoveNext(id);
    }
    done = done && db.RecordsetAddRow(id, -1) && db.RecordsetSetFieldValue(id, u"k", u"added", -1)
        && db.RecordsetSetFieldValue(id, u"v", u"added row", -1) && db.RecordsetUpdate(id, -1);
    return db.RecordsetClose(id) && done;
}

Rows changedRows()
{
    Rows rows = startRows();
    for (int row : { 0, 99, kRows - 1 })
        rows[std::to_string(row)] = "new " + std::to_string(row);
    rows.erase("150");
    rows["added"] = "added row";
    return rows;
}

// A read of a file larger than the cache, page after page, keeps only a few pages in memory
// while it streams, and reads every byte as the file holds it; without streaming the pages stay.
TEST(FileDbPageCacheTest, AStreamedRunOfPagesKeepsFewOfThem)
{
    DatabaseFiles files("stream-pages");
    const std::vector<std::uint8_t> bytes = patterned(static_cast<std::size_t>(24 * kPage));
    writeBytes(files.hostPath("pages.bin"), bytes);
    PageLimit limit(64);
    for (bool streaming : { true, false }) {
        SCOPED_TRACE(streaming ? "streaming" : "not streaming");
        plat::HANDLE handle = plat::CreateFileW(files.path("pages.bin").getBuffer(), plat::GENERIC_READ, 0, nullptr, plat::OPEN_EXISTING, 0, 0);
        ASSERT_NE(handle, plat::INVALID_HANDLE_VALUE);
        filedb::CachedFile cache;
        cache.attach(handle, static_cast<std::int64_t>(bytes.size()));
        cache.setStreaming(streaming);
        std::vector<std::uint8_t> scratch;
        for (std::int64_t offset = 0; offset < static_cast<std::int64_t>(bytes.size()); offset += 1000) {
            std::int64_t count = std::min<std::int64_t>(1000, static_cast<std::int64_t>(bytes.size()) - offset);
            const std::uint8_t* seen = cache.view(offset, count, &scratch);
            ASSERT_NE(seen, nullptr);
            ASSERT_TRUE(std::equal(seen, seen + count, bytes.begin() + offset)) << offset;
        }
        if (streaming)
            EXPECT_LE(cache.residentPages(), 12u);
        else
            EXPECT_EQ(cache.residentPages(), 24u);
        cache.detach();
        plat::CloseHandle(handle);
    }
}

TEST(FileDbPageCacheTest, UnitsOverMorePagesThanTheCacheHold)
{
    struct Case {
        const char* name;
        std::function<bool(vokDb&)> run;
        Rows expected;
    };
    const Case cases[] = {
        { "nothing changed", [](vokDb&) { return true; }, startRows() },
        { "rows changed, deleted and added in one update", changeAcrossThePages, changedRows() },
        { "the same in a transaction committed",
            [](vokDb& db) { return db.BeginTransaction(1) && changeAcrossThePages(db) && db.CommitTransaction(1); }, changedRows() },
        { "the same in a transaction rolled back",
            [](vokDb& db) { return db.BeginTransaction(1) && changeAcrossThePages(db) && db.RollbackTransaction(1); }, startRows() },
    };
    PageLimit limit(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database(std::string("cache-units-") + std::to_string(&c - cases));
        fillTable(database);
        ASSERT_GT(database.dataBytes().size(), static_cast<std::size_t>(7 * kPage));
        ASSERT_TRUE(c.run(database.db)) << database.lastError();
        EXPECT_EQ(keyValueRows(database.db, u"t"), c.expected) << "in the session";
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(keyValueRows(database.db, u"t"), c.expected) << "after a new open";
    }
}

// A unit over its staging limit sends its runs to the journal as it goes: until its commit the
// data file holds nothing of it, and the session reads its writes back from the journal when
// their pages have left memory. Its commit is one sync; taken back, it leaves the file as it was.
TEST(FileDbPageCacheTest, ASpilledUnitIsReadBackFromTheJournalUntilItsCommit)
{
    PageLimit limit(2);
    filedb_test::SmallStagingLimit staging;
    for (const bool commit : { true, false }) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        Database database(std::string("cache-spill-") + (commit ? "commit" : "rollback"));
        fillTable(database);
        const std::vector<std::uint8_t> before = database.dataBytes();
        const auto journal = database.files.hostPath("shop.vjr");
        const std::vector<std::uint8_t> journalBefore = readBytes(journal);
        ASSERT_EQ(database.db.BeginTransaction(1), 1);
        ASSERT_TRUE(changeAcrossThePages(database.db)) << database.lastError();
        // Rows of every page, read again and again: the unit's pages leave memory in between.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(keyValueRows(database.db, u"t"), changedRows()) << "pass " << pass;
        EXPECT_TRUE(database.dataBytes() == before) << "the data file holds nothing of the unit";
        EXPECT_FALSE(readBytes(journal) == journalBefore) << "the runs went to the journal";
        plat::FaultFileDriver counter(plat::fileDriver());
        {
            plat::ScopedFileDriver guard(counter);
            ASSERT_EQ(commit ? database.db.CommitTransaction(1) : database.db.RollbackTransaction(1), 1) << database.lastError();
        }
        EXPECT_EQ(counter.callCount(plat::FaultOperations::Sync), commit ? 1 : 0);
        const Rows expected = commit ? changedRows() : startRows();
        if (!commit) {
            EXPECT_TRUE(database.dataBytes() == before) << "nothing of the unit reached the file";
        }
        EXPECT_EQ(keyValueRows(database.db, u"t"), expected) << "in the session";
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        ASSERT_EQ(database.db.OpenDatabase(database.path, 0, vokString()), 1) << database.lastError();
        EXPECT_EQ(keyValueRows(database.db, u"t"), expected) << "after a new open";
    }
}

// For every fault in an update or a transaction over the whole file, what the session shows
// afterwards is what a new open finds, with pages leaving memory all the while.
TEST(FileDbPageCacheTest, AfterAFaultTheSessionShowsWhatTheFileHolds)
{
    PageLimit limit(2);
    std::vector<std::uint8_t> fixture;
    {
        Database database("cache-fault-fixture");
        fillTable(database);
        ASSERT_EQ(database.db.CloseDatabase(), 1);
        fixture = database.dataBytes();
    }
    struct Case {
        const char* name;
        std::function<bool(vokDb&)> run;
    };
    const Case cases[] = {
        { "an update", changeAcrossThePages },
        { "a transaction rolled back",
            [](vokDb& db) {
                bool changed = db.BeginTransaction(1) && changeAcrossThePages(db);
                return db.RollbackTransaction(1) && changed;
            } },
    };
    DatabaseFiles files("cache-fault");
    vokString path = files.path("shop.vdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& sweep : testing_support::kStandardSweeps) {
            testing_support::sweepFaults(sweep, plat::FaultOperations::All, [&](testing_support::FaultRun& run) {
                writeBytes(files.hostPath("shop.vdb"), fixture);
                std::vector<std::string> inSession;
                {
                    vokDb db;
                    ASSERT_EQ(db.OpenDatabase(path, 0, vokString()), 1);
                    (void)run.underFault([&] { return c.run(db); });
                    inSession = keyValueList(db, u"t");
                    (void)db.CloseDatabase();
                }
                vokDb reopened;
                ASSERT_EQ(reopened.OpenDatabase(path, 0, vokString()), 1);
                EXPECT_EQ(keyValueList(reopened, u"t"), inSession);
                (void)reopened.CloseDatabase();
            });
        }
    }
}

}
