/*
 * Checks a dictionary that maps label keys to translations and keeps them in a file of fixed
 * records. Each record takes 400 bytes, with the key at its start and the translation 200 bytes
 * in, both as UTF-16 text. The tests write such a file byte by byte, load it, change translations
 * and then read the raw bytes or load a fresh dictionary to see what reached the disk. Lookups
 * ignore case and colons at the end, and a label without a translation falls back to a text made
 * from the label itself.
 */
#include "framework/vokLanguageDictionary.h"

#include "DictionaryTestSupport.h"
#include "framework/FileHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const vokString kPath(u"c:\\vokgas\\dictionarytest\\vokDictionary.dat");

using dictionary_test::record;

// The ASSERT checks leave only this helper when they fail, not the test that called it; the test
// is still marked as failed.
void writeBytes(const std::vector<unsigned char>& bytes)
{
    ASSERT_EQ(createDirectoryPath(u"c:\\vokgas\\dictionarytest"), 1);
    plat::HANDLE handle;
    ASSERT_EQ(createFile(&handle, kPath, 0), 1);
    ASSERT_EQ(writeFile(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_EQ(closeFile(handle), 1);
}

// Gives an empty vector if the file cannot be opened, so a comparison of sizes in the caller fails
// instead of reading stale data.
std::vector<unsigned char> readBytes()
{
    plat::HANDLE handle;
    std::vector<unsigned char> bytes;
    if (openFile(&handle, kPath, 0) != 1)
        return bytes;
    bytes.resize(static_cast<std::size_t>(getFileSize(handle)));
    EXPECT_EQ(readFile(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_EQ(closeFile(handle), 1);
    return bytes;
}

// Reads two bytes per character, low byte first: 0x53 0x00 becomes S. It stops at the first zero
// character, and a single byte left at the end is not read.
std::u16string textAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::u16string text;
    for (std::size_t i = offset; i + 1 < bytes.size(); i += 2) {
        char16_t character = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (!character)
            break;
        text += character;
    }
    return text;
}

TEST(vokLanguageDictionaryTest, LabelsWithoutTranslationShowTheirDefaultText)
{
    struct Case {
        const char16_t* label;
        const char16_t* shown;
    };
    // The LBL_ prefix goes in either case, underscores become spaces and several colons shrink to
    // one. Text too short to hold anything else is kept: "A:" and ":::" stay as they are, and a
    // bare "LBL_" only has its underscore replaced.
    const Case cases[] = {
        { u"LBL_Account_Name:", u"Account Name:" },
        { u"LBL_Language_Setup", u"Language Setup" },
        { u"LBL_Address:::", u"Address:" },
        { u"  lbl_Save  ", u"Save" },
        { u"A", u"A" },
        { u"A:", u"A:" },
        { u":::", u":::" },
        { u"", u"" },
        { u"LBL_", u"LBL " },
        { u"Plain text", u"Plain text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.label).toUtf8());
        EXPECT_EQ(std::u16string(translate(c.label).getBuffer()), c.shown);
    }
}

TEST(vokLanguageDictionaryTest, TheFileIsReadSortedAndUpdatedInPlace)
{
    std::vector<unsigned char> bytes = record(u"LBL_Save", u"Sichern");
    auto second = record(u"LBL_Empty", u"");
    auto third = record(u"LBL_Address", u"Adresse");
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.insert(bytes.end(), third.begin(), third.end());
    // A partial record at the end is ignored.
    bytes.insert(bytes.end(), 150, 0x41);
    writeBytes(bytes);

    vokLanguageDictionary dictionary;
    ASSERT_EQ(dictionary.load(kPath), 1);
    // The 150 bytes after the third record do not make an entry.
    EXPECT_EQ(dictionary.getCount(), 3);
    vokString key;
    vokString translation;
    // The entries come sorted by key, not in file order: Address, Empty, Save. After the last one
    // getNext answers 0, and the call after that starts again at the first.
    ASSERT_EQ(dictionary.getFirst(key, translation), 1);
    EXPECT_EQ(std::u16string(key.getBuffer()), u"LBL_Address");
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(dictionary.getNext(key, translation), 0);
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(std::u16string(key.getBuffer()), u"LBL_Address");

    // The key is found in spite of case and colon, and the colon asked for is put back behind the
    // translation. An empty translation counts as none, so LBL_Empty shows its default text.
    EXPECT_EQ(std::u16string(dictionary.translate(u"lbl_save:").getBuffer()), u"Sichern:");
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_Empty").getBuffer()), u"Empty");

    // The record is changed where it stands. The file keeps its size, and the key keeps the
    // spelling it had in the file, not the one passed here.
    dictionary.setTranslation(u"lbl_SAVE:", u"Speichern");
    auto updated = readBytes();
    ASSERT_EQ(updated.size(), bytes.size());
    EXPECT_EQ(textAt(updated, 200), u"Speichern");
    EXPECT_EQ(textAt(updated, 0), u"LBL_Save");

    // A change in case alone is taken into memory but not written: the third record starts at 800,
    // and its translation at 1000 is still the old one.
    dictionary.setTranslation(u"LBL_Address", u"ADRESSE");
    EXPECT_EQ(textAt(readBytes(), 1000), u"Adresse");
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_Address").getBuffer()), u"ADRESSE");

    dictionary.setTranslation(u"LBL_New_Word", u"Neues Wort");
    auto grown = readBytes();
    // The new record starts at 1200, right after the three whole ones, and covers the partial one.
    // The file had 1200 + 150 bytes, so 250 more make 1600, which is four records.
    ASSERT_EQ(grown.size(), bytes.size() + 250);
    EXPECT_EQ(textAt(grown, 1200), u"LBL_New_Word");
    EXPECT_EQ(textAt(grown, 1400), u"Neues Wort");

    vokLanguageDictionary reloaded;
    ASSERT_EQ(reloaded.load(kPath), 1);
    EXPECT_EQ(std::u16string(reloaded.translate(u"lbl_new_word").getBuffer()), u"Neues Wort");
    EXPECT_EQ(std::u16string(reloaded.translate(u"LBL_Save").getBuffer()), u"Speichern");
}

TEST(vokLanguageDictionaryTest, WithoutAFileTranslationsStayInMemory)
{
    vokLanguageDictionary dictionary;
    // A failed load answers 0 but leaves the dictionary usable. Of the two translations set next
    // only the first is kept, so the count is 1, and a key made of blanks is refused by insert.
    EXPECT_EQ(dictionary.load(u"c:\\vokgas\\nowhere\\vokDictionary.dat"), 0);
    dictionary.setTranslation(u"LBL_Cancel", u"Abbrechen");
    dictionary.setTranslation(u"X:", u"ignored");
    EXPECT_EQ(dictionary.getCount(), 1);
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_CANCEL").getBuffer()), u"Abbrechen");
    EXPECT_EQ(dictionary.insert(u"   ", u"x"), 0);
}

}

namespace {

std::vector<unsigned char> records(const std::vector<std::pair<std::u16string, std::u16string>>& pairs)
{
    std::vector<unsigned char> bytes;
    for (const auto& [key, translation] : pairs) {
        auto one = record(key, translation);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Every entry of a fresh load, as "key=translation".
std::vector<std::string> loadedEntries()
{
    // Uses a dictionary of its own, so the result shows what is in the file and not what another
    // one holds in memory. If loading fails the list is empty.
    vokLanguageDictionary dictionary;
    std::vector<std::string> entries;
    if (dictionary.load(kPath) != 1)
        return entries;
    vokString key;
    vokString translation;
    for (int more = dictionary.getFirst(key, translation); more; more = dictionary.getNext(key, translation))
        entries.push_back(key.toUtf8() + "=" + translation.toUtf8());
    return entries;
}

}

// The file may hold records the loader skips (empty keys) or merges (one key twice): a change
// still reaches the file without overwriting any other record, and the next load sees it.
TEST(vokLanguageDictionaryTest, ChangesSurviveSkippedAndMergedRecords)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::u16string, std::u16string>> file;
        std::size_t partialBytes;
        const char16_t* key;
        const char16_t* translation;
        std::vector<std::string> reloaded;
    };
    // When a key is stored twice, the later record gives the translation and the first gives the
    // spelling, as in LBL_A=A. A change to such a key must therefore reach the later record, or
    // the reload would bring back "older".
    const Case cases[] = {
        { "a new key after an empty one", { { u"", u"" }, { u"LBL_A", u"a" }, { u"LBL_C", u"c" } }, 0, u"LBL_B", u"b",
            { "LBL_A=a", "LBL_B=b", "LBL_C=c" } },
        { "a new key after a key stored twice", { { u"LBL_A", u"a" }, { u"lbl_a", u"A" }, { u"LBL_C", u"c" } }, 0,
            u"LBL_B", u"b", { "LBL_A=A", "LBL_B=b", "LBL_C=c" } },
        { "a changed key stored twice", { { u"LBL_A", u"old" }, { u"LBL_C", u"c" }, { u"lbl_a ", u"older" } }, 0,
            u"LBL_A", u"new", { "LBL_A=new", "LBL_C=c" } },
        { "a new key over a partial record", { { u"LBL_A", u"a" } }, 150, u"LBL_B", u"b", { "LBL_A=a", "LBL_B=b" } },
        { "blank keys are skipped", { { u"   ", u"x" }, { u"LBL_A", u"a" } }, 0, u"LBL_Z", u"z",
            { "LBL_A=a", "LBL_Z=z" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = records(c.file);
        bytes.insert(bytes.end(), c.partialBytes, 0x41);
        writeBytes(bytes);
        vokLanguageDictionary dictionary;
        ASSERT_EQ(dictionary.load(kPath), 1);
        dictionary.setTranslation(c.key, c.translation);
        EXPECT_EQ(loadedEntries(), c.reloaded);
        // The file must end on a whole record after the change. With one record and 150 loose
        // bytes it has 550 bytes, and writing the new record at 400 makes it 800.
        EXPECT_EQ(readBytes().size() % 400, 0u);
    }
}

// Loading is n log n: twenty thousand records, written in falling key order (the worst case
// for inserting one by one), load sorted and complete.
TEST(vokLanguageDictionaryTest, ALargeFileLoadsSortedAndComplete)
{
    constexpr int kCount = 20000;
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (int i = kCount - 1; i >= 0; --i) {
        // Starting at 100000 gives every key six digits, so the order of the texts is the same as
        // the order of the numbers.
        std::string digits = std::to_string(100000 + i);
        pairs.push_back({ u"LBL_" + std::u16string(digits.begin(), digits.end()), u"t" });
    }
    // The last of the 20001 records repeats a key in small letters. It must be merged, so the
    // count stays at 20000, and its translation must win, although sorting moves it far from the
    // end.
    pairs.push_back({ u"lbl_100007", u"last" });
    writeBytes(records(pairs));
    vokLanguageDictionary dictionary;
    ASSERT_EQ(dictionary.load(kPath), 1);
    EXPECT_EQ(dictionary.getCount(), kCount);
    vokString key;
    vokString translation;
    ASSERT_EQ(dictionary.getFirst(key, translation), 1);
    vokString previous = key;
    int seen = 1;
    while (dictionary.getNext(key, translation)) {
        // Strictly less, so this would also catch a key that appears twice.
        EXPECT_LT(previous.compare(key), 0) << key.toUtf8();
        previous = key;
        ++seen;
    }
    EXPECT_EQ(seen, kCount);
    EXPECT_EQ(dictionary.translate(u"LBL_100007").toUtf8(), "last");
    EXPECT_EQ(dictionary.translate(u"LBL_119999").toUtf8(), "t");
    EXPECT_EQ(dictionary.translate(u"LBL_100000:").toUtf8(), "t:");
    // The keys end at 119999, so this one has no translation and shows its label without the
    // prefix.
    EXPECT_EQ(dictionary.translate(u"LBL_120000").toUtf8(), "120000");
}
