#include "platform/Profile.h"

#include "platform/Errors.h"
#include "platform/FileDriver.h"
#include "platform/FilesInternal.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

constexpr std::uint32_t kOwnerOnly = 0600;
// Larger files are not settings; reading them is refused rather than tried.
constexpr std::int64_t kLargestFile = 16 * 1024 * 1024;

enum class Encoding : std::uint8_t {
    Utf16LittleEndian,
    Utf8, // with or without its byte-order mark
    EightBit, // bytes that are not UTF-8 as a whole
};

// One line: its text, and its bytes as they are in the file, so that a line the write does not
// change goes back byte for byte. A line made or changed by the write has no bytes yet.
struct Line {
    std::u16string text;
    std::string bytes; // without the line end
    std::string end; // the line end as found; empty for the last line of a file without one
    bool changed { false };
};

struct Document {
    Encoding encoding { Encoding::Utf8 };
    std::vector<Line> lines;
    std::string mark; // the byte-order mark as found
    std::string tail; // an odd last byte of a UTF-16 file
    std::u16string lineEnd { u"\r\n" }; // for new lines: the file's first line end
    bool endsWithLineEnd { true };
    std::uint32_t permissions { kOwnerOnly };
};

std::u16string_view trimmed(std::u16string_view text)
{
    auto isBlank = [](char16_t character) { return character == u' ' || character == u'\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The section name of a "[name]" line.
std::optional<std::u16string_view> sectionName(std::u16string_view line)
{
    line = trimmed(line);
    if (line.empty() || line.front() != u'[')
        return std::nullopt;
    line.remove_prefix(1);
    return trimmed(line.substr(0, line.find(u']')));
}

struct KeyLine {
    std::u16string_view key;
    std::u16string_view value;
};

std::optional<KeyLine> keyLine(std::u16string_view line)
{
    auto equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return std::nullopt;
    return KeyLine { trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)) };
}

std::u16string widened(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return text;
}

// A line of a file that is not UTF-16: UTF-8 when its bytes are, else 8-bit text. Deciding per
// line keeps the text of a UTF-8 file readable when one line holds a stray byte.
std::u16string decodeLine(std::string_view bytes)
{
    if (auto text = fromUtf8(bytes))
        return *text;
    return widened(bytes);
}

std::u16string fromUtf16Bytes(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

std::string utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t character : text) {
        bytes.push_back(static_cast<char>(character & 0xFF));
        bytes.push_back(static_cast<char>(character >> 8));
    }
    return bytes;
}

// The bytes of a line the write made, which read back as the same text. An 8-bit file gets
// 8-bit text where that is unambiguous, else UTF-8; the others get their own encoding.
std::optional<std::string> encodeLine(std::u16string_view text, Encoding encoding)
{
    if (encoding == Encoding::Utf16LittleEndian)
        return utf16Bytes(text);
    if (encoding == Encoding::EightBit
        && std::all_of(text.begin(), text.end(), [](char16_t character) { return character <= 0xFF; })) {
        std::string bytes;
        for (char16_t character : text)
            bytes.push_back(static_cast<char>(character));
        bool plain = std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
        if (plain || !fromUtf8(bytes))
            return bytes;
    }
    return toUtf8(text);
}

void splitLines(const std::string& bytes, Document& document)
{
    auto unsignedAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    std::size_t start = 0;
    std::size_t characterSize = 1;
    if (bytes.size() >= 2 && unsignedAt(0) == 0xFF && unsignedAt(1) == 0xFE) {
        document.encoding = Encoding::Utf16LittleEndian;
        document.mark = bytes.substr(0, 2);
        characterSize = 2;
        start = 2;
        if ((bytes.size() - start) % 2)
            document.tail = bytes.substr(bytes.size() - 1);
    } else if (bytes.size() >= 3 && unsignedAt(0) == 0xEF && unsignedAt(1) == 0xBB && unsignedAt(2) == 0xBF) {
        document.encoding = Encoding::Utf8;
        document.mark = bytes.substr(0, 3);
        start = 3;
    } else {
        document.encoding = fromUtf8(bytes) ? Encoding::Utf8 : Encoding::EightBit;
    }
    std::size_t end = bytes.size() - document.tail.size();
    auto characterAt = [&](std::size_t index) {
        return characterSize == 2 ? static_cast<char16_t>(unsignedAt(index) | (unsignedAt(index + 1) << 8))
                             : static_cast<char16_t>(unsignedAt(index));
    };
    auto decode = [&](std::string_view line) { return characterSize == 2 ? fromUtf16Bytes(line) : decodeLine(line); };
    bool lineEndSeen = false;
    std::size_t lineStart = start;
    for (std::size_t i = start; i < end; i += characterSize) {
        char16_t character = characterAt(i);
        if (character != u'\r' && character != u'\n')
            continue;
        std::size_t endLength = characterSize;
        if (character == u'\r' && i + characterSize < end && characterAt(i + characterSize) == u'\n')
            endLength += characterSize;
        Line line;
        line.bytes = bytes.substr(lineStart, i - lineStart);
        line.end = bytes.substr(i, endLength);
        line.text = decode(line.bytes);
        if (!lineEndSeen) {
            document.lineEnd = endLength == characterSize ? std::u16string(1, character) : std::u16string(u"\r\n");
            lineEndSeen = true;
        }
        document.lines.push_back(std::move(line));
        i += endLength - characterSize;
        lineStart = i + characterSize;
    }
    document.endsWithLineEnd = lineStart >= end;
    if (lineStart < end) {
        Line line;
        line.bytes = bytes.substr(lineStart, end - lineStart);
        line.text = decode(line.bytes);
        document.lines.push_back(std::move(line));
    }
}

// Reads the whole file through the driver; false (last error set) when it exists but cannot
// be read. A missing file gives an empty document.
// Reads the file into the document; `missing` when there is none. A document loaded to be
// written back takes the file's permissions, which its save keeps.
bool load(const std::filesystem::path& path, Document& document, bool& missing, bool toWrite)
{
    auto& driver = fileDriver();
    missing = false;
    FileOpenRequest request;
    request.lock = FileLock::Shared;
    OpenedFile opened;
    int result = driver.open(path, request, opened);
    if (result == -ENOENT) {
        missing = true;
        return true;
    }
    if (result != 0)
        return failWithDriverResult(result);
    std::string bytes;
    std::int64_t size = driver.size(opened.descriptor);
    bool read = size >= 0 && size <= kLargestFile;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        std::int64_t moved = driver.read(opened.descriptor, bytes.data(), bytes.size());
        // Fewer bytes than the size said is a failed read, not a shorter file: writing back
        // what was read would drop the rest.
        read = moved == size;
    }
    FileStatus status;
    if (toWrite && driver.status(path, status) == 0)
        document.permissions = status.permissions & 0777;
    driver.close(opened.descriptor);
    if (!read)
        return failWith(ERROR_READ_FAULT);
    splitLines(bytes, document);
    return true;
}

// Writes the document beside the file and renames it over, so that a failure leaves the old file.
bool save(const std::filesystem::path& path, const Document& document)
{
    std::string bytes = document.mark;
    auto lineEnd = encodeLine(document.lineEnd, document.encoding);
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const Line& line = document.lines[i];
        bool last = i + 1 == document.lines.size();
        if (line.changed) {
            auto encoded = encodeLine(line.text, document.encoding);
            if (!encoded || !lineEnd)
                return failWith(ERROR_INVALID_PARAMETER);
            bytes += *encoded;
        } else {
            bytes += line.bytes;
        }
        if (!line.end.empty())
            bytes += line.end;
        else if (!last || (line.changed && document.endsWithLineEnd))
            bytes += *lineEnd;
    }
    bytes += document.tail;
    auto& driver = fileDriver();
    std::filesystem::path temporary = path;
    temporary += ".new" + std::to_string(::getpid());
    FileOpenRequest request;
    request.access = FileAccess::Write;
    request.creation = FileCreation::CreateNew;
    request.lock = FileLock::Exclusive;
    request.permissions = document.permissions;
    OpenedFile opened;
    driver.remove(temporary);
    int result = driver.open(temporary, request, opened);
    if (result != 0)
        return failWithDriverResult(result);
    std::int64_t written = driver.write(opened.descriptor, bytes.data(), bytes.size());
    int synced = written == static_cast<std::int64_t>(bytes.size()) ? driver.sync(opened.descriptor) : -EIO;
    int closed = driver.close(opened.descriptor);
    if (written < 0 || written != static_cast<std::int64_t>(bytes.size()) || synced != 0 || closed != 0) {
        driver.remove(temporary);
        return failWith(written >= 0 && written < static_cast<std::int64_t>(bytes.size()) ? ERROR_DISK_FULL
                                                                                          : ERROR_WRITE_FAULT);
    }
    result = driver.rename(temporary, path, RenameMode::ReplaceExisting);
    if (result != 0) {
        driver.remove(temporary);
        return failWithDriverResult(result);
    }
    return true;
}

// The line of the first section of that name, or -1: a later section of the same name is
// never read or written.
std::ptrdiff_t findSection(const Document& document, std::u16string_view section, std::size_t from = 0)
{
    for (std::size_t i = from; i < document.lines.size(); ++i) {
        auto name = sectionName(document.lines[i].text);
        if (name && equalsIgnoringCase(*name, section))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// One past the section's last line: the next header or the end.
std::size_t sectionEnd(const Document& document, std::size_t header)
{
    std::size_t end = header + 1;
    while (end < document.lines.size() && !sectionName(document.lines[end].text))
        ++end;
    return end;
}

// The first line of the key in the section, or -1.
std::ptrdiff_t findKey(const Document& document, std::size_t header, std::u16string_view key)
{
    std::size_t end = sectionEnd(document, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        auto line = keyLine(document.lines[i].text);
        if (line && equalsIgnoringCase(line->key, key))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

DWORD copyOut(std::u16string_view text, LPWSTR buffer, DWORD size)
{
    auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return count;
}

bool breaksLines(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Text that no file encoding could carry: an unpaired surrogate.
bool isEncodable(std::u16string_view text)
{
    return toUtf8(text).has_value();
}

Line madeLine(std::u16string text)
{
    Line line;
    line.text = std::move(text);
    line.changed = true;
    return line;
}
}

DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returnedString,
    DWORD size, LPCWSTR fileName)
{
    if (!returnedString || size == 0)
        return 0;
    returnedString[0] = u'\0';
    if (!appName || !keyName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view fallback = wideView(defaultValue);
    while (!fallback.empty() && fallback.back() == u' ')
        fallback.remove_suffix(1);
    // The file in lower case first: found, it is what the mapping would answer; else the
    // mapping looks for its name in another case.
    Document document;
    bool missing = false;
    auto lower = mapPathInLowerCase(wideView(fileName));
    if (!lower || lower->kind != HostPathKind::File || !load(lower->path, document, missing, false) || missing) {
        document = Document();
        auto host = mapPath(wideView(fileName));
        if (!host || host->kind != HostPathKind::File || !load(host->path, document, missing, false))
            return copyOut(fallback, returnedString, size);
    }
    if (missing) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return copyOut(fallback, returnedString, size);
    }
    SetLastError(ERROR_SUCCESS);
    // Names are trimmed as a write trims them, so that what was written under a name is read.
    std::ptrdiff_t header = findSection(document, trimmed(wideView(appName)));
    std::ptrdiff_t line
        = header < 0 ? -1 : findKey(document, static_cast<std::size_t>(header), trimmed(wideView(keyName)));
    if (line < 0)
        return copyOut(fallback, returnedString, size);
    std::u16string_view value = keyLine(document.lines[static_cast<std::size_t>(line)].text)->value;
    // The caller sees the text up to a NUL, so that is the value and its length.
    value = value.substr(0, value.find(u'\0'));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return copyOut(value, returnedString, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string, LPCWSTR fileName)
{
    std::u16string_view section = trimmed(wideView(appName));
    std::u16string_view key = trimmed(wideView(keyName));
    std::u16string_view value = wideView(string);
    if (!appName || section.empty() || breaksLines(section) || section.find(u']') != std::u16string_view::npos
        || !isEncodable(section))
        return failWith(ERROR_INVALID_PARAMETER);
    if (keyName
        && (key.empty() || breaksLines(key) || key.find(u'=') != std::u16string_view::npos || key.front() == u'['
            || !isEncodable(key)))
        return failWith(ERROR_INVALID_PARAMETER);
    if (string && (breaksLines(value) || !isEncodable(value)))
        return failWith(ERROR_INVALID_PARAMETER);
    auto host = mapPath(wideView(fileName));
    if (!host)
        return FALSE;
    if (host->kind != HostPathKind::File)
        return failWith(ERROR_ACCESS_DENIED);
    Document document;
    bool missing = false;
    if (!load(host->path, document, missing, true))
        return FALSE;

    std::ptrdiff_t header = findSection(document, section);
    auto& lines = document.lines;
    if (!keyName) {
        if (header < 0)
            return TRUE;
        // Every section of the name goes: a later one must not take the place of the first.
        for (std::ptrdiff_t at = header; at >= 0; at = findSection(document, section, static_cast<std::size_t>(at))) {
            auto end = static_cast<std::ptrdiff_t>(sectionEnd(document, static_cast<std::size_t>(at)));
            lines.erase(lines.begin() + at, lines.begin() + end);
        }
        return save(host->path, document);
    }
    std::u16string newLine = std::u16string(key) + u"=" + std::u16string(value);
    if (header < 0) {
        if (!string)
            return TRUE;
        lines.push_back(madeLine(u"[" + std::u16string(section) + u"]"));
        lines.push_back(madeLine(newLine));
        return save(host->path, document);
    }
    std::ptrdiff_t line = findKey(document, static_cast<std::size_t>(header), key);
    if (line >= 0) {
        if (!string) {
            // Every line of the key in the section goes, so that the key reads as missing.
            do
                lines.erase(lines.begin() + line);
            while ((line = findKey(document, static_cast<std::size_t>(header), key)) >= 0);
        } else {
            // The key keeps the spelling it has in the file.
            Line& changed = lines[static_cast<std::size_t>(line)];
            changed.text = std::u16string(keyLine(changed.text)->key) + u"=" + std::u16string(value);
            changed.changed = true;
        }
        return save(host->path, document);
    }
    if (!string)
        return TRUE;
    // After the section's last line that is not blank, so that a blank line before the next
    // section stays where it is.
    std::size_t insertAt = sectionEnd(document, static_cast<std::size_t>(header));
    while (insertAt > static_cast<std::size_t>(header) + 1 && trimmed(lines[insertAt - 1].text).empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), madeLine(newLine));
    return save(host->path, document);
}

}
