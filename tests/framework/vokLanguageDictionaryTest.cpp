#include "framework/vokLanguageDictionary.h"

#include "DictionaryTestSupport.h"
#include "framework/FileHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const vokString kPath(u"c:\\vokgas\\dictionarytest\\vokDictionary.dat");

using dictionary_test::record;

void writeBytes(const std::vector<unsigned char>& bytes)
{
    ASSERT_EQ(createDirectoryPath(u"c:\\vokgas\\dictionarytest"), 1);
    plat::HANDLE handle;
    ASSERT_EQ(createFile(&handle, kPath, 0), 1);
    ASSERT_EQ(writeFile(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    closeFile(handle);
}

std::vector<unsigned char> readBytes()
{
    plat::HANDLE handle;
    std::vector<unsigned char> bytes;
    if (openFile(&handle, kPath, 0) != 1)
        return bytes;
    bytes.resize(static_cast<std::size_t>(getFileSize(handle)));
    EXPECT_EQ(readFile(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    closeFile(handle);
    return bytes;
}

std::u16string textAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::u16string text;
    for (std::size_t i = offset; i + 1 < bytes.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (!unit)
            break;
        text += unit;
    }
    return text;
}

TEST(vokLanguageDictionaryTest, LabelsWithoutTranslationShowTheirDefaultText)
{
    struct Case {
        const char16_t* label;
        const char16_t* shown;
    };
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
    EXPECT_EQ(dictionary.getCount(), 3);
    vokString key;
    vokString translation;
    ASSERT_EQ(dictionary.getFirst(key, translation), 1);
    EXPECT_EQ(std::u16string(key.getBuffer()), u"LBL_Address");
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(dictionary.getNext(key, translation), 0);
    EXPECT_EQ(dictionary.getNext(key, translation), 1);
    EXPECT_EQ(std::u16string(key.getBuffer()), u"LBL_Address");

    EXPECT_EQ(std::u16string(dictionary.translate(u"lbl_save:").getBuffer()), u"Sichern:");
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_Empty").getBuffer()), u"Empty");

    dictionary.setTranslation(u"lbl_SAVE:", u"Speichern");
    auto updated = readBytes();
    ASSERT_EQ(updated.size(), bytes.size());
    EXPECT_EQ(textAt(updated, 200), u"Speichern");
    EXPECT_EQ(textAt(updated, 0), u"LBL_Save");

    dictionary.setTranslation(u"LBL_Address", u"ADRESSE");
    EXPECT_EQ(textAt(readBytes(), 1000), u"Adresse");
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_Address").getBuffer()), u"ADRESSE");

    dictionary.setTranslation(u"LBL_New_Word", u"Neues Wort");
    auto grown = readBytes();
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
    EXPECT_EQ(dictionary.load(u"c:\\vokgas\\nowhere\\vokDictionary.dat"), 0);
    dictionary.setTranslation(u"LBL_Cancel", u"Abbrechen");
    dictionary.setTranslation(u"X:", u"ignored");
    EXPECT_EQ(dictionary.getCount(), 1);
    EXPECT_EQ(std::u16string(dictionary.translate(u"LBL_CANCEL").getBuffer()), u"Abbrechen");
    EXPECT_EQ(dictionary.insert(u"   ", u"x"), 0);
}

}
