/*
 * Gives C streams and a few wide-character C runtime calls on top of the Win32-style file
 * functions. _wfopen opens a handle, wraps it in a StreamCookie and passes it to fopencookie,
 * after which the C library calls readStream, writeStream, seekStream and closeStream for its
 * buffered work. In text mode CR LF in the file is a single LF to the program. Win32 errors are
 * turned into errno values.
 */
#include "platform/Streams.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

namespace {

// State of one open stream, owned by the FILE once fopencookie succeeds and deleted in
// closeStream. pendingByte is -1 when nothing is held; otherwise the handle's position is one byte
// ahead of what the stream has delivered.
struct StreamCookie {
    HANDLE handle { INVALID_HANDLE_VALUE };
    bool text { true };
    bool append { false };
    int pendingByte { -1 }; // a byte read ahead after a CR
};

// Errors without a case of their own, refused access among them, become EACCES.
int errnoFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return EIO;
    default:
        return EACCES;
    }
}

// End of file is a success with moved at 0; false means a real error, with errno set.
bool readRaw(StreamCookie& cookie, char* buffer, std::size_t size, std::size_t& moved)
{
    DWORD count = 0;
    moved = 0;
    if (!ReadFile(cookie.handle, buffer, static_cast<DWORD>(size), &count, nullptr)) {
        errno = errnoFor(GetLastError());
        return false;
    }
    moved = count;
    return true;
}

bool writeRaw(StreamCookie& cookie, const char* buffer, std::size_t size)
{
    DWORD count = 0;
    if (!WriteFile(cookie.handle, buffer, static_cast<DWORD>(size), &count, nullptr)) {
        errno = errnoFor(GetLastError());
        return false;
    }
    return true;
}

ssize_t readStream(void* opaque, char* buffer, size_t size)
{
    auto& cookie = *static_cast<StreamCookie*>(opaque);
    if (size == 0)
        return 0;
    std::vector<char> raw(size);
    std::size_t filled = 0;
    if (cookie.pendingByte >= 0) {
        raw[filled++] = static_cast<char>(cookie.pendingByte);
        cookie.pendingByte = -1;
    }
    std::size_t moved = 0;
    // A held byte can already fill a one-byte request, and then the file is not read here.
    if (filled < size && !readRaw(cookie, raw.data() + filled, size - filled, moved))
        return -1;
    filled += moved;
    // Only text mode reads ahead, so in binary mode the bytes go out just as they were read.
    if (!cookie.text) {
        std::copy_n(raw.begin(), filled, buffer);
        return static_cast<ssize_t>(filled);
    }
    std::size_t out = 0;
    // Translation never lengthens the data, so out stays within size. Each CR yields either itself
    // or a LF, so bytes read give at least one byte back, and 0 is left to mean end of file.
    for (std::size_t i = 0; i < filled; ++i) {
        char byte = raw[i];
        if (byte == '\r') {
            char next = 0;
            bool haveNext = i + 1 < filled;
            if (haveNext) {
                next = raw[i + 1];
            } else {
                // A CR that ends the block needs the next byte to be judged. With size 2, the file
                // "a", CR, LF gives "a", CR, and the extra read finds the LF: the answer is "a",
                // LF. Were "b" next, the CR would go out and "b" would wait for the next call.
                std::size_t extra = 0;
                if (!readRaw(cookie, &next, 1, extra))
                    return -1;
                haveNext = extra == 1;
                // The unsigned cast keeps byte 0xFF as 255; as a signed char it would be -1, the
                // mark for no held byte.
                if (haveNext && next != '\n')
                    cookie.pendingByte = static_cast<unsigned char>(next);
            }
            if (haveNext && next == '\n') {
                buffer[out++] = '\n';
                // Skips the LF only when it lies in raw; one fetched by the extra read is already
                // past the block.
                if (i + 1 < filled)
                    ++i;
                continue;
            }
        }
        buffer[out++] = byte;
    }
    return static_cast<ssize_t>(out);
}

// A failed write answers 0, never -1: the library counts the answer off what is left to write,
// and a negative one would make it copy from past the caller's buffer.
ssize_t writeStream(void* opaque, const char* buffer, size_t size)
{
    auto& cookie = *static_cast<StreamCookie*>(opaque);
    // Moving to the end before each write makes append hold even after a seek. 0xFFFFFFFF can also
    // be a valid low half of a position, so the last error has to confirm the failure.
    if (cookie.append && SetFilePointer(cookie.handle, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER
        && GetLastError() != ERROR_SUCCESS) {
        errno = errnoFor(GetLastError());
        return 0;
    }
    cookie.pendingByte = -1;
    if (!cookie.text)
        return writeRaw(cookie, buffer, size) ? static_cast<ssize_t>(size) : 0;
    // "a", LF, "b", LF grows from 4 bytes to 6 in the file, yet the answer is 4, because the
    // library counts its own bytes and not the translated ones.
    std::string translated;
    translated.reserve(size + size / 8);
    for (std::size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n')
            translated.push_back('\r');
        translated.push_back(buffer[i]);
    }
    return writeRaw(cookie, translated.data(), translated.size()) ? static_cast<ssize_t>(size) : 0;
}

int seekStream(void* opaque, off64_t* position, int whence)
{
    auto& cookie = *static_cast<StreamCookie*>(opaque);
    std::int64_t offset = *position;
    // The handle stands one byte past what the program has seen. With 10 bytes delivered and one
    // held it is at 11, so a seek by 0 must move it by -1 to report 10.
    if (whence == SEEK_CUR && cookie.pendingByte >= 0)
        offset -= 1;
    cookie.pendingByte = -1;
    DWORD method = whence == SEEK_SET ? FILE_BEGIN : whence == SEEK_CUR ? FILE_CURRENT
                                                                        : FILE_END;
    // The offset travels as two halves: 0x140000000 is high 1 and low 0x40000000. On return high
    // holds the upper half of the new position, and the two are joined again for the caller.
    LONG high = static_cast<LONG>(offset >> 32);
    DWORD low = SetFilePointer(cookie.handle, static_cast<LONG>(offset & 0xFFFFFFFF), &high, method);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) {
        errno = GetLastError() == ERROR_NEGATIVE_SEEK ? EINVAL : errnoFor(GetLastError());
        return -1;
    }
    *position = static_cast<off64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low);
    return 0;
}

int closeStream(void* opaque)
{
    auto* cookie = static_cast<StreamCookie*>(opaque);
    // The cookie is deleted even when closing the handle fails, as the library does not use it
    // again after this call.
    BOOL closed = CloseHandle(cookie->handle);
    delete cookie;
    return closed ? 0 : EOF;
}

// What a mode string asks for: access, disposition and the two flags serve the handle and its
// cookie, and libraryMode is the mode fopencookie gets.
struct ModeParts {
    DWORD access { 0 };
    DWORD disposition { 0 };
    bool text { true };
    bool append { false };
    const char* libraryMode { "r" };
};

// The first letter must be r, w or a; "+", "x", "b" and "t" are found anywhere, and other
// characters are ignored.
bool parseMode(std::u16string_view mode, ModeParts& parts)
{
    if (mode.empty())
        return false;
    bool plus = mode.find(u'+') != std::u16string_view::npos;
    bool exclusive = mode.find(u'x') != std::u16string_view::npos;
    // The first of b and t decides; text is the default.
    auto binary = mode.find(u'b');
    auto text = mode.find(u't');
    // A letter that is absent has position npos, the largest value: "rb" compares 1 < npos and is
    // binary, while plain "r" compares npos < npos and stays text.
    parts.text = !(binary < text);
    switch (mode.front()) {
    case u'r':
        parts.access = plus ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
        parts.disposition = OPEN_EXISTING;
        parts.libraryMode = plus ? "r+" : "r";
        break;
    case u'w':
        parts.access = plus ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
        // With "x" an existing file makes the open fail instead of being emptied.
        parts.disposition = exclusive ? CREATE_NEW : CREATE_ALWAYS;
        parts.libraryMode = plus ? "w+" : "w";
        break;
    case u'a':
        parts.access = plus ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
        parts.disposition = OPEN_ALWAYS;
        parts.append = true;
        // The stream itself moves to the end before every write.
        parts.libraryMode = plus ? "w+" : "w";
        break;
    default:
        return false;
    }
    return true;
}

int failStream(DWORD error)
{
    errno = errnoFor(error);
    return -1;
}

// maximum counts the terminator and must be at least 1. Longer text is cut, and a null out means
// the caller does not want that part.
void copyCut(std::u16string_view text, LPWSTR out, int maximum)
{
    if (!out)
        return;
    std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maximum - 1));
    std::copy_n(text.begin(), length, out);
    out[length] = u'\0';
}

}

std::FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode)
{
    ModeParts parts;
    if (!fileName || !parseMode(wideView(mode), parts)) {
        errno = EINVAL;
        return nullptr;
    }
    HANDLE handle = CreateFileW(fileName, parts.access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        parts.disposition, FILE_ATTRIBUTE_NORMAL, INVALID_HANDLE_VALUE);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoFor(GetLastError());
        return nullptr;
    }
    auto* cookie = new StreamCookie { handle, parts.text, parts.append, -1 };
    cookie_io_functions_t functions { readStream, writeStream, seekStream, closeStream };
    std::FILE* stream = fopencookie(cookie, parts.libraryMode, functions);
    // Without a stream closeStream will never run, so the handle and cookie are released here.
    // errno is set last so that the cleanup cannot overwrite it.
    if (!stream) {
        CloseHandle(handle);
        delete cookie;
        errno = ENOMEM;
    }
    return stream;
}

int _wremove(LPCWSTR fileName)
{
    return DeleteFileW(fileName) ? 0 : failStream(GetLastError());
}

int _wmkdir(LPCWSTR dirName)
{
    return CreateDirectoryW(dirName, nullptr) ? 0 : failStream(GetLastError());
}

LPWSTR _wgetcwd(LPWSTR buffer, int maxLength)
{
    if (!buffer || maxLength <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(maxLength), buffer);
    // GetCurrentDirectoryW answers the length without the terminator when the path fits, and the
    // size needed with it when not. A path of 10 characters gives 10 for a buffer of 11, but 11
    // for a buffer of 10.
    if (length >= static_cast<DWORD>(maxLength)) {
        errno = ERANGE;
        return nullptr;
    }
    return buffer;
}

// For "C:\dir\a.tar.gz" the parts are "C:", "\dir\", "a.tar" and ".gz"; put together they give the
// path again, unless one was cut to its limit.
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext)
{
    std::u16string_view rest = wideView(path);
    std::u16string_view drivePart;
    if (rest.size() >= 2 && rest[1] == u':') {
        drivePart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    auto lastSeparator = rest.find_last_of(u"\\/");
    std::u16string_view dirPart = lastSeparator == std::u16string_view::npos ? std::u16string_view() : rest.substr(0, lastSeparator + 1);
    std::u16string_view name = rest.substr(dirPart.size());
    // The dot is sought only in the last component, so one in a folder name does not start an
    // extension. A name such as ".profile" is all extension.
    auto dot = name.find_last_of(u'.');
    std::u16string_view extPart = dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
    name = name.substr(0, name.size() - extPart.size());
    copyCut(drivePart, drive, _MAX_DRIVE);
    copyCut(dirPart, dir, _MAX_DIR);
    copyCut(name, fname, _MAX_FNAME);
    copyCut(extPart, ext, _MAX_EXT);
}

}
