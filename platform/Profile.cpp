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
    Utf8WithMark,
    Utf8,
    EightBit,
};

struct Document {
    Encoding encoding { Encoding::Utf8 };
    std::vector<std::u16string> lines;
    std::u16string lineEnd { u"\r\n" };
    bool endsWithLineEnd { true };
    std::uint32_t permissions { kOwnerOnly };
};

std::u16string_view trimmed(std::u16string_view text)
{
    auto isBlank = [](char16_t unit) { return unit == u' ' || unit == u'\t'; };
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

std::u16string decode(const std::string& bytes, Encoding& encoding)
{
    auto unsignedAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    if (bytes.size() >= 2 && unsignedAt(0) == 0xFF && unsignedAt(1) == 0xFE) {
        encoding = Encoding::Utf16LittleEndian;
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(unsignedAt(i) | (unsignedAt(i + 1) << 8)));
        return text;
    }
    if (bytes.size() >= 3 && unsignedAt(0) == 0xEF && unsignedAt(1) == 0xBB && unsignedAt(2) == 0xBF) {
        encoding = Encoding::Utf8WithMark;
        return fromUtf8Lossy(std::string_view(bytes).substr(3));
    }
    if (auto text = fromUtf8(bytes)) {
        encoding = Encoding::Utf8;
        return *text;
    }
    encoding = Encoding::EightBit;
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text.push_back(static_cast<char16_t>(unsignedAt(i)));
    return text;
}

std::string encode(const std::u16string& text, Encoding encoding)
{
    std::string bytes;
    switch (encoding) {
    case Encoding::Utf16LittleEndian:
        bytes = "\xFF\xFE";
        for (char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    case Encoding::Utf8WithMark:
        return "\xEF\xBB\xBF" + toUtf8(text).value_or(std::string());
    case Encoding::Utf8:
        return toUtf8(text).value_or(std::string());
    case Encoding::EightBit:
        for (char16_t unit : text)
            bytes.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
        return bytes;
    }
    return bytes;
}

void splitLines(const std::u16string& text, Document& document)
{
    bool lineEndSeen = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        std::size_t endLength = (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        if (!lineEndSeen) {
            document.lineEnd = text.substr(i, endLength);
            lineEndSeen = true;
        }
        document.lines.push_back(text.substr(start, i - start));
        i += endLength - 1;
        start = i + 1;
    }
    document.endsWithLineEnd = start == text.size();
    if (start < text.size())
        document.lines.push_back(text.substr(start));
}

// Reads the whole file through the driver; false (last error set) when it exists but cannot
// be read. A missing file gives an empty document.
bool load(const std::filesystem::path& path, Document& document, bool& missing)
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
    if (driver.status(path, status) == 0)
        document.permissions = status.permissions & 0777;
    (void)driver.close(opened.descriptor);
    if (!read)
        return failWith(ERROR_READ_FAULT);
    splitLines(decode(bytes, document.encoding), document);
    return true;
}

// Writes the document beside the file and renames it over, so that a failure leaves the old file.
bool save(const std::filesystem::path& path, const Document& document)
{
    std::u16string text;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        text += document.lines[i];
        if (i + 1 < document.lines.size() || document.endsWithLineEnd)
            text += document.lineEnd;
    }
    std::string bytes = encode(text, document.encoding);
    auto& driver = fileDriver();
    std::filesystem::path temporary = path;
    temporary += ".new" + std::to_string(::getpid());
    FileOpenRequest request;
    request.access = FileAccess::Write;
    request.creation = FileCreation::CreateNew;
    request.lock = FileLock::Exclusive;
    request.permissions = document.permissions;
    OpenedFile opened;
    (void)driver.remove(temporary);
    int result = driver.open(temporary, request, opened);
    if (result != 0)
        return failWithDriverResult(result);
    std::int64_t written = driver.write(opened.descriptor, bytes.data(), bytes.size());
    int synced = written == static_cast<std::int64_t>(bytes.size()) ? driver.sync(opened.descriptor) : -EIO;
    int closed = driver.close(opened.descriptor);
    if (written < 0 || written != static_cast<std::int64_t>(bytes.size()) || synced != 0 || closed != 0) {
        (void)driver.remove(temporary);
        return failWith(written >= 0 && written < static_cast<std::int64_t>(bytes.size()) ? ERROR_DISK_FULL
                                                                                          : ERROR_WRITE_FAULT);
    }
    result = driver.rename(temporary, path, RenameMode::ReplaceExisting);
    if (result != 0) {
        (void)driver.remove(temporary);
        return failWithDriverResult(result);
    }
    return true;
}

// The line of the section's header, or -1.
std::ptrdiff_t findSection(const Document& document, std::u16string_view section)
{
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        auto name = sectionName(document.lines[i]);
        if (name && equalsIgnoringCase(*name, section))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// One past the section's last line: the next header or the end.
std::size_t sectionEnd(const Document& document, std::size_t header)
{
    std::size_t end = header + 1;
    while (end < document.lines.size() && !sectionName(document.lines[end]))
        ++end;
    return end;
}

std::ptrdiff_t findKey(const Document& document, std::size_t header, std::u16string_view key)
{
    std::size_t end = sectionEnd(document, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        auto line = keyLine(document.lines[i]);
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
    auto host = mapPath(wideView(fileName));
    Document document;
    bool missing = false;
    if (!host || host->kind != HostPathKind::File || !load(host->path, document, missing))
        return copyOut(fallback, returnedString, size);
    if (missing) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return copyOut(fallback, returnedString, size);
    }
    SetLastError(ERROR_SUCCESS);
    std::ptrdiff_t header = findSection(document, wideView(appName));
    std::ptrdiff_t line = header < 0 ? -1 : findKey(document, static_cast<std::size_t>(header), wideView(keyName));
    if (line < 0)
        return copyOut(fallback, returnedString, size);
    std::u16string_view value = keyLine(document.lines[static_cast<std::size_t>(line)])->value;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return copyOut(value, returnedString, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string, LPCWSTR fileName)
{
    std::u16string_view section = trimmed(wideView(appName));
    std::u16string_view key = trimmed(wideView(keyName));
    std::u16string_view value = wideView(string);
    if (!appName || section.empty() || breaksLines(section) || section.find(u']') != std::u16string_view::npos)
        return failWith(ERROR_INVALID_PARAMETER);
    if (keyName
        && (key.empty() || breaksLines(key) || key.find(u'=') != std::u16string_view::npos || key.front() == u'['))
        return failWith(ERROR_INVALID_PARAMETER);
    if (string && breaksLines(value))
        return failWith(ERROR_INVALID_PARAMETER);
    auto host = mapPath(wideView(fileName));
    if (!host)
        return FALSE;
    if (host->kind != HostPathKind::File)
        return failWith(ERROR_ACCESS_DENIED);
    Document document;
    bool missing = false;
    if (!load(host->path, document, missing))
        return FALSE;

    std::ptrdiff_t header = findSection(document, section);
    auto& lines = document.lines;
    if (!keyName) {
        if (header < 0)
            return TRUE;
        auto begin = lines.begin() + header;
        lines.erase(begin, lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(document, static_cast<std::size_t>(header))));
        return save(host->path, document);
    }
    std::u16string newLine = std::u16string(key) + u"=" + std::u16string(value);
    if (header < 0) {
        if (!string)
            return TRUE;
        lines.push_back(u"[" + std::u16string(section) + u"]");
        lines.push_back(newLine);
        return save(host->path, document);
    }
    std::ptrdiff_t line = findKey(document, static_cast<std::size_t>(header), key);
    if (line >= 0) {
        if (!string) {
            lines.erase(lines.begin() + line);
        } else {
            // The key keeps the spelling it has in the file.
            auto existing = keyLine(lines[static_cast<std::size_t>(line)])->key;
            lines[static_cast<std::size_t>(line)] = std::u16string(existing) + u"=" + std::u16string(value);
        }
        return save(host->path, document);
    }
    if (!string)
        return TRUE;
    // After the section's last line that is not blank, so that a blank line before the next
    // section stays where it is.
    std::size_t insertAt = sectionEnd(document, static_cast<std::size_t>(header));
    while (insertAt > static_cast<std::size_t>(header) + 1 && trimmed(lines[insertAt - 1]).empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    return save(host->path, document);
}

}
