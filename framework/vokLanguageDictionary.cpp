/*
 * Translates label keys through an in-memory list filled from a file of fixed-size records. load
 * replaces the list with the merged records and remembers the path; setTranslation updates the
 * list and, when the text differs, reopens that file to overwrite or append records. The file is
 * open only during those calls. The free functions at the end work on the dictionary that
 * languageDictionary() answers and deal with blank texts. While m_sorted is set, lookups rely on
 * m_entries being ordered by compare.
 */
#include "framework/vokLanguageDictionary.h"

#include "framework/FileHelpers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The dictionary file is a run of records without a header:
//
//   OFFSET  SIZE  MEANING
//   0       200   key: UTF-16LE, zero-terminated, at most 99 characters, trimmed, no trailing ':'
//   200     200   translation: UTF-16LE, zero-terminated, at most 99 characters
//
// A partial record at the end of the file is ignored.
constexpr int kRecordSize = 400;
constexpr std::size_t kFieldSize = 200;
// Two bytes a character, less the terminator: 200 / 2 - 1 = 99.
constexpr int kMaximumLength = 99;
constexpr char16_t kDictionaryFileName[] = u"vokDictionary.dat";

using Record = std::array<unsigned char, kRecordSize>;

vokString fieldText(const Record& record, std::size_t offset)
{
    vokString text;
    for (std::size_t i = offset; i + 1 < offset + kFieldSize; i += 2) {
        // The low byte comes first: the bytes 0x41 0x01 give the character 0x0141.
        char16_t character = static_cast<char16_t>(record[i] | (record[i + 1] << 8));
        if (!character)
            break;
        text += character;
    }
    return text;
}

void setField(Record& record, std::size_t offset, const vokString& text)
{
    // With 99 characters the terminator takes bytes 198 and 199 of the field; a longer text would
    // push it into the next field or past the record. Bytes behind the terminator keep what the
    // record held before.
    int length = std::min(text.length(), kMaximumLength);
    for (int i = 0; i < length; ++i) {
        char16_t character = text.charAt(i);
        record[offset + 2 * static_cast<std::size_t>(i)] = static_cast<unsigned char>(character & 0xFF);
        record[offset + 2 * static_cast<std::size_t>(i) + 1] = static_cast<unsigned char>(character >> 8);
    }
    record[offset + 2 * static_cast<std::size_t>(length)] = 0;
    record[offset + 2 * static_cast<std::size_t>(length) + 1] = 0;
}

// Removes trailing colons; answers whether there was one.
bool stripColons(vokString& text)
{
    bool stripped = false;
    while (text.length() > 0 && text.charAt(text.length() - 1) == u':') {
        text = text.left(text.length() - 1);
        stripped = true;
    }
    return stripped;
}

// The dictionary file, opened for reading and writing without sharing and only when it exists.
class DictionaryFile {
public:
    explicit DictionaryFile(const vokString& path)
        : m_open(openFileExclusive(&m_handle, path, 0) == 1)
    {
    }
    ~DictionaryFile()
    {
        if (m_open)
            closeFile(m_handle);
    }
    // A copy would close the same handle a second time.
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    bool isOpen() const { return m_open; }
    int size() const { return m_open ? getFileSize(m_handle) : 0; }

    [[nodiscard]] bool read(int offset, Record& record)
    {
        return seekFile(m_handle, offset) == 1 && readFile(m_handle, record.data(), kRecordSize) == 1;
    }

    [[nodiscard]] bool write(int offset, const Record& record)
    {
        return seekFile(m_handle, offset) == 1 && writeFile(m_handle, record.data(), kRecordSize) == 1;
    }

private:
    // Must stay declared before m_open: members are initialized in this order, and the initializer
    // of m_open writes the opened handle here.
    plat::HANDLE m_handle { plat::INVALID_HANDLE_VALUE };
    bool m_open { false };
};

// Writes one translation to the file; found says whether the loaded dictionary already has the
// key. Answers true once at least one record was written.
bool storeTranslation(DictionaryFile& file, const vokString& key, const vokString& translation, bool found)
{
    int size = file.size();
    bool written = false;
    if (found) {
        // Every record of the key takes the translation: the loader merges them, and one left
        // behind would bring the old text back at the next load.
        for (int offset = 0; offset + kRecordSize <= size; offset += kRecordSize) {
            Record record {};
            if (!file.read(offset, record))
                continue;
            vokString recordKey = fieldText(record, 0);
            recordKey.trim();
            if (recordKey.compare(key) == 0) {
                setField(record, kFieldSize, translation);
                // The write stands before written in the condition, so that an earlier success
                // does not skip it for later records of the key.
                written = file.write(offset, record) || written;
            }
        }
        // A key known in memory but written to no record falls through and is appended.
        if (written)
            return true;
    }
    // A new record goes after the last whole record of the file. The entry count is no guide:
    // the loader skips empty keys and merges records of one key.
    Record record {};
    setField(record, 0, key);
    setField(record, kFieldSize, translation);
    // The division rounds down to a record boundary: a file of 1000 bytes gets the record at 1000
    // / 400 * 400 = 800, over the partial record there.
    return file.write(size / kRecordSize * kRecordSize, record);
}
}

vokDictionary::~vokDictionary() = default;

// Answers the position of the trimmed key, or -1 for a blank or unknown one. The position holds
// only until the next insert or removeAll, since a sorted insert shifts the entries behind it.
int vokDictionary::indexOf(const vokString& key) const
{
    vokString trimmed = key;
    trimmed.trim();
    if (trimmed.length() == 0)
        return -1;
    if (m_sorted) {
        // Sorted keys are unique, so the first equal entry is the only one.
        auto found = std::lower_bound(m_entries.begin(), m_entries.end(), trimmed,
            [](const Entry& entry, const vokString& wanted) { return entry.key.compare(wanted) < 0; });
        if (found != m_entries.end() && found->key.compare(trimmed) == 0)
            return static_cast<int>(found - m_entries.begin());
        return -1;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key.compare(trimmed) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// On a miss it answers 0 and leaves translation as the caller set it.
int vokDictionary::lookup(const vokString& key, vokString& translation) const
{
    int index = indexOf(key);
    if (index < 0)
        return 0;
    translation = m_entries[static_cast<std::size_t>(index)].translation;
    return 1;
}

int vokDictionary::insert(const vokString& key, const vokString& translation)
{
    vokString trimmed = key;
    trimmed.trim();
    if (trimmed.length() == 0)
        return 0;
    int index = indexOf(trimmed);
    // An existing entry keeps the spelling of its key; only the translation changes.
    if (index >= 0) {
        m_entries[static_cast<std::size_t>(index)].translation = translation;
        return 1;
    }
    auto position = m_entries.end();
    if (m_sorted) {
        // The insert position keeps the order that the binary search in indexOf needs. An unsorted
        // dictionary appends instead.
        position = std::upper_bound(m_entries.begin(), m_entries.end(), trimmed,
            [](const vokString& wanted, const Entry& entry) { return entry.key.compare(wanted) > 0; });
    }
    m_entries.insert(position, Entry { trimmed, translation });
    return 1;
}

int vokDictionary::getFirst(vokString& key, vokString& translation)
{
    if (m_entries.empty())
        return 0;
    m_cursor = 0;
    key = m_entries[0].key;
    translation = m_entries[0].translation;
    return 1;
}

// Steps to the following entry; a walk has to start with getFirst, because the cursor moves before
// it reads. With two entries, getFirst gives entry 0, getNext gives entry 1, and the next call
// answers 0. The call after that starts over at entry 0.
int vokDictionary::getNext(vokString& key, vokString& translation)
{
    if (m_cursor >= static_cast<int>(m_entries.size()))
        return getFirst(key, translation);
    ++m_cursor;
    if (m_cursor >= static_cast<int>(m_entries.size()))
        return 0;
    key = m_entries[static_cast<std::size_t>(m_cursor)].key;
    translation = m_entries[static_cast<std::size_t>(m_cursor)].translation;
    return 1;
}

vokLanguageDictionary::vokLanguageDictionary()
{
    m_sorted = 1;
}

vokLanguageDictionary::~vokLanguageDictionary() = default;

// Works on the key without its trailing colons and puts a single one back: "LBL_ITEM_NAME:" is
// looked up as "LBL_ITEM_NAME" and, when that has no translation, gives "ITEM NAME:". Keys under
// two characters give an empty text, for which the free translate shows the label itself.
vokString vokLanguageDictionary::translate(const vokString& label) const
{
    vokString key = label;
    key.trim();
    bool colon = stripColons(key);
    if (key.length() < 2)
        return vokString();
    vokString result;
    // An entry with an empty translation counts as untranslated.
    if (!lookup(key, result) || result.length() == 0)
        result = defaultText(key);
    if (colon)
        result += u':';
    return result;
}

vokString vokLanguageDictionary::defaultText(const vokString& label) const
{
    vokString result = label;
    // The prefix may stand anywhere, and what precedes it is dropped too. A label ending right
    // after the prefix keeps it, so that the text does not become empty.
    int prefix = label.find(u"LBL_", 0, false);
    if (prefix >= 0 && prefix + 4 < label.length())
        result = label.mid(prefix + 4, -1);
    result.replaceAll(u"_", u" ");
    return result;
}

int vokLanguageDictionary::load(const vokString& path)
{
    // The old entries go before the file is opened, so a failed load leaves the dictionary empty.
    removeAll();
    DictionaryFile file(path);
    if (!file.isOpen())
        return 0;
    int size = file.size();
    std::vector<Entry> records;
    // A negative size counts as 0; converted to size_t it would ask for a huge reservation.
    records.reserve(static_cast<std::size_t>(std::max(size, 0) / kRecordSize));
    for (int offset = 0; offset + kRecordSize <= size; offset += kRecordSize) {
        Record record {};
        // An unreadable record is skipped and the rest still load.
        if (!file.read(offset, record))
            continue;
        vokString key = fieldText(record, 0);
        key.trim();
        if (key.length() > 0)
            records.push_back({ key, fieldText(record, kFieldSize) });
    }
    // The sort has to be stable: records of one key stay in file order, so the last one's
    // translation wins. "Name" with "A" and later "Name" with "B" become one entry with "B".
    if (m_sorted) {
        // The same entries as inserting the records one by one, in n log n: sorted by key, and
        // of the records with one key the first gives the spelling and the last the translation.
        std::stable_sort(records.begin(), records.end(),
            [](const Entry& left, const Entry& right) { return left.key.compare(right.key) < 0; });
        for (Entry& record : records) {
            if (!m_entries.empty() && m_entries.back().key.compare(record.key) == 0)
                m_entries.back().translation = record.translation;
            else
                m_entries.push_back(std::move(record));
        }
    } else {
        for (const Entry& record : records)
            insert(record.key, record.translation);
    }
    // Set only after the file was opened; while it is empty, setTranslation changes memory alone.
    m_path = path;
    return 1;
}

void vokLanguageDictionary::setTranslation(const vokString& keyText, const vokString& translationText)
{
    // Cut to what a record field holds, so that memory and file keep the same text.
    vokString key = keyText.left(kMaximumLength);
    vokString translation = translationText.left(kMaximumLength);
    key.trim();
    stripColons(key);
    if (key.length() < 2)
        return;
    vokString stored;
    bool found = lookup(key, stored);
    // An unchanged translation causes no file access.
    bool unchanged = found && stored.compare(translation) == 0;
    if (!unchanged && m_path.length() > 0) {
        DictionaryFile file(m_path);
        if (file.isOpen())
            storeTranslation(file, key, translation, found);
    }
    // Memory takes the translation even when the file could not be opened or written.
    insert(key, translation);
}

vokString translate(const vokString& label)
{
    if (label.length() == 0)
        return vokString();
    vokString result = languageDictionary().translate(label);
    vokString trimmed = result;
    trimmed.trim();
    // A blank result falls back to the label as given, so a caller gets an empty text only for an
    // empty label or a blank one.
    return trimmed.length() == 0 ? label : result;
}

void setTranslation(const vokString& key, const vokString& translation)
{
    vokString trimmed = translation;
    trimmed.trim();
    // A blank translation is ignored, so this call cannot clear an existing one.
    if (trimmed.length() > 0)
        languageDictionary().setTranslation(key, trimmed);
}

// The file name is appended directly: folder must be empty or end with a separator.
int loadDictionary(const vokString& folder)
{
    return languageDictionary().load(folder + vokString(kDictionaryFileName));
}
