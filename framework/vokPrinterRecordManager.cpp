/*
 * Turns a list of printer assignments into a binary file of fixed layout and back. The file starts
 * with a count, followed by records of equal size, each at the offset recordOffset gives for its
 * index. Saving encodes and writes one record after another; loading checks the count against the
 * file size and decodes what it can read. Both open the file exclusively, seek before each
 * transfer and close the handle on every way out once it is open. Saving shows its file errors in
 * a message box, while loading answers with its result alone.
 */
#include "framework/vokPrinterRecordManager.h"

#include "framework/FileHelpers.h"
#include "framework/PrintersFileInternal.h"
#include "framework/vokApplication.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace printers_file;

namespace {

using Record = std::array<std::uint8_t, kRecordSize>;

constexpr const char16_t* kSaveCaption = u"vokPrinter.savePrinters";

void showSaveError(const char16_t* text)
{
    plat::MessageBoxW(nullptr, text, kSaveCaption, plat::MB_OK);
}

// The low byte goes first whatever the processor's byte order: 258 is stored as 2, 1, 0, 0.
// Shifting the unsigned copy keeps negative values well defined.
void putInt(std::uint8_t* at, std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t getInt(const std::uint8_t* at)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// At most `characters` - 1 of them, so that the terminator always fits.
void putText(std::uint8_t* at, int characters, const vokString& text)
{
    int count = std::min(text.length(), characters - 1);
    // Neither the terminator nor the unused tail is written here, so the field must already be
    // zero, as encode leaves it.
    for (int i = 0; i < count; ++i) {
        char16_t character = text.charAt(i);
        at[2 * i] = static_cast<std::uint8_t>(character & 0xFF);
        at[2 * i + 1] = static_cast<std::uint8_t>(character >> 8);
    }
}

char16_t characterAt(const std::uint8_t* at, int index)
{
    return static_cast<char16_t>(at[2 * index] | (at[2 * index + 1] << 8));
}

// The text up to its terminator, or all `characters` of it when a damaged record has none.
vokString getText(const std::uint8_t* at, int characters)
{
    vokString text;
    for (int i = 0; i < characters; ++i) {
        char16_t character = characterAt(at, i);
        if (character == 0)
            break;
        text += character;
    }
    return text;
}

// Writes one byte of a field that decode reads as a 16-bit character, so the high byte must
// already be zero. Any non-zero flag comes back as 1.
void putFlag(std::uint8_t* at, int flag)
{
    at[0] = flag ? 'Y' : 'N';
}

Record encode(const vokPrinterRecord& printer)
{
    // The zero fill supplies the text terminators and the high bytes of the flags.
    Record record {};
    putText(record.data() + kNameOffset, kNameCharacters, printer.name);
    putFlag(record.data() + kReceiptOffset, printer.receipt);
    putFlag(record.data() + kActiveOffset, printer.active);
    putInt(record.data() + kTypeOffset, printer.type);
    putText(record.data() + kPortOffset, kPortCharacters, printer.port);
    return record;
}

vokPrinterRecord decode(const Record& record)
{
    vokPrinterRecord printer;
    printer.name = getText(record.data() + kNameOffset, kNameCharacters);
    printer.receipt = characterAt(record.data() + kReceiptOffset, 0) == u'Y' ? 1 : 0;
    printer.active = characterAt(record.data() + kActiveOffset, 0) == u'Y' ? 1 : 0;
    printer.type = getInt(record.data() + kTypeOffset);
    printer.port = getText(record.data() + kPortOffset, kPortCharacters);
    return printer;
}

}

vokPrinterRecordManager::vokPrinterRecordManager()
    : m_path(getPrintersFilePath())
{
}

vokPrinterRecordManager::~vokPrinterRecordManager() = default;

int vokPrinterRecordManager::savePrinters(const std::vector<vokPrinterRecord>& printers)
{
    if (m_path.length() == 0)
        return 0;
    // An empty list counts as success and leaves the file as it was.
    if (printers.empty())
        return 1;
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!openFileExclusive(&file, m_path, 1)) {
        showSaveError(u"Error opening printer file");
        return 0;
    }
    if (!seekFile(file, 0)) {
        showSaveError(u"File seek error - 1");
        closeFile(file);
        return 0;
    }
    std::uint8_t count[kCountSize];
    putInt(count, static_cast<std::int32_t>(printers.size()));
    if (!writeFile(file, count, kCountSize)) {
        showSaveError(u"File write error - 1");
        closeFile(file);
        return 0;
    }
    int result = 1;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        // A failed record is reported and the next one is still written at its own place.
        if (!seekFile(file, recordOffset(static_cast<int>(i)))) {
            showSaveError(u"File seek error - 2");
            result = 0;
            continue;
        }
        Record record = encode(printers[i]);
        if (!writeFile(file, record.data(), kRecordSize)) {
            showSaveError(u"File write error - 2");
            result = 0;
        }
    }
    closeFile(file);
    return result;
}

int vokPrinterRecordManager::loadPrinters(std::vector<vokPrinterRecord>& printers)
{
    // Cleared before the first check, so a load that fails early hands back an empty list instead
    // of the caller's old entries.
    printers.clear();
    if (m_path.length() == 0)
        return 0;
    plat::HANDLE file = plat::INVALID_HANDLE_VALUE;
    if (!openFileExclusive(&file, m_path, 0))
        return 0;
    std::uint8_t countBytes[kCountSize];
    if (!seekFile(file, 0) || !readFile(file, countBytes, kCountSize)) {
        closeFile(file);
        return 0;
    }
    int count = getInt(countBytes);
    if (count < 1) {
        closeFile(file);
        return 1;
    }
    // Records past the end of the file cannot be read: a damaged count stops there.
    int size = getFileSize(file);
    // Only whole records count. With a stored count of 5 and room for 3, those three are still
    // loaded, but the answer is 0.
    int available = size > kCountSize ? (size - kCountSize) / kRecordSize : 0;
    int result = count > available ? 0 : 1;
    for (int i = 0; i < std::min(count, available); ++i) {
        Record record {};
        if (!seekFile(file, recordOffset(i)) || !readFile(file, record.data(), kRecordSize)) {
            // A skipped record leaves no gap: later printers move up, so a position in the list
            // may differ from the one in the file.
            result = 0;
            continue;
        }
        printers.push_back(decode(record));
    }
    closeFile(file);
    return result;
}
