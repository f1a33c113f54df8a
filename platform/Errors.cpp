/*
 * Keeps the last error of each thread, translates the drivers' negative errno results into Windows
 * error codes and gives those codes their English text. A failing call typically ends in failWith
 * or failWithDriverResult, which store the code and answer FALSE; the caller then reads it with
 * GetLastError and can have FormatMessageW word it. Text comes from a fixed table, with a numbered
 * fallback for codes it lacks.
 */
#include "platform/Errors.h"

#include "platform/FileDriver.h"
#include "platform/FilesInternal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace plat {

namespace {

// One value per thread, so a failure on one thread does not overwrite the code another is about to
// read.
thread_local DWORD t_lastError { ERROR_SUCCESS };

struct MessageText {
    DWORD code;
    std::u16string_view text;
};

// Searched from the front, so the order is free but a second entry for the same code would not be
// reached. The texts carry no line break, because messageFor appends it.
constexpr MessageText kMessages[] = {
    { ERROR_SUCCESS, u"The operation completed successfully." },
    { ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified." },
    { ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified." },
    { ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file." },
    { ERROR_ACCESS_DENIED, u"Access is denied." },
    { ERROR_INVALID_HANDLE, u"The handle is invalid." },
    { ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command." },
    { ERROR_INVALID_DRIVE, u"The system cannot find the drive specified." },
    { ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive." },
    { ERROR_NO_MORE_FILES, u"There are no more files." },
    { ERROR_WRITE_FAULT, u"The system cannot write to the specified device." },
    { ERROR_READ_FAULT, u"The system cannot read from the specified device." },
    { ERROR_SHARING_VIOLATION,
        u"The process cannot access the file because it is being used by another process." },
    { ERROR_LOCK_VIOLATION,
        u"The process cannot access the file because another process has locked a portion of the file." },
    { ERROR_HANDLE_EOF, u"Reached the end of the file." },
    { ERROR_NOT_SUPPORTED, u"The request is not supported." },
    { ERROR_FILE_EXISTS, u"The file exists." },
    { ERROR_INVALID_PARAMETER, u"The parameter is incorrect." },
    { ERROR_DISK_FULL, u"There is not enough space on the disk." },
    { ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small." },
    { ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect." },
    { ERROR_NEGATIVE_SEEK,
        u"An attempt was made to move the file pointer before the beginning of the file." },
    { ERROR_DIR_NOT_EMPTY, u"The directory is not empty." },
    { ERROR_BAD_PATHNAME, u"The specified path is invalid." },
    { ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists." },
    { ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long." },
    { ERROR_IO_DEVICE, u"The request could not be performed because of an I/O device error." },
    { ERROR_CANT_RESOLVE_FILENAME, u"The name of the file cannot be resolved by the system." },
    { ERROR_PATH_OUTSIDE_ROOT, u"The path leads outside the drives of this installation." },
    { ERROR_PATH_NOT_WINDOWS, u"The path does not start with a drive letter such as C:\\." },
    { ERROR_UNKNOWN_DEVICE, u"The device name is not a port of this installation." },
};

std::u16string messageFor(DWORD code)
{
    auto found = std::find_if(std::begin(kMessages), std::end(kMessages),
        [code](const MessageText& message) { return message.code == code; });
    if (found != std::end(kMessages))
        return std::u16string(found->text) + u"\r\n";
    // Unknown codes still say which code it was.
    std::u16string number;
    DWORD value = code;
    // Digits come out lowest first and are put in front: 1234 grows as "4", "34", "234", "1234".
    // Testing at the end gives a value of 0 its one digit.
    do {
        number.insert(number.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    return u"Unknown error " + number + u".\r\n";
}

}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD code)
{
    t_lastError = code;
}

// Answers the length in characters without the terminating null, or 0 on failure with the last
// error set. Success leaves the last error as it was. The source, language and insert arguments
// are ignored.
DWORD FormatMessageW(DWORD flags, const void*, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, void*)
{
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string text = messageFor(messageId);
    auto length = static_cast<DWORD>(text.size());
    // In this mode buffer is really the address of a pointer, which receives a new block; size is
    // not looked at. The caller releases the block with LocalFree.
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        auto* memory = new (std::nothrow) char16_t[text.size() + 1];
        if (!memory) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(memory, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        *reinterpret_cast<LPWSTR*>(buffer) = memory;
        return length;
    }
    // The terminator needs room too, so an equal size is not enough: "Access is denied." with its
    // line break is 19 characters and needs a size of 20. Nothing is written to a buffer that is
    // too small.
    if (size <= length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return length;
}

// The block must be deleted as the char16_t array it was allocated as. Null is accepted and does
// nothing. The null answer is the Windows sign of success.
void* LocalFree(void* memory)
{
    // FormatMessageW is the only allocator of such blocks.
    delete[] static_cast<char16_t*>(memory);
    return nullptr;
}

// Expects 0 or a negative errno: -ENOENT is negated to ENOENT and gives ERROR_FILE_NOT_FOUND. A
// positive count is not a success here and would fall through to ERROR_IO_DEVICE, so callers pass
// failures, not byte counts.
DWORD errorFromDriverResult(long long result)
{
    switch (static_cast<int>(-result)) {
    case 0:
        return ERROR_SUCCESS;
    // The system also reports ENOENT for a missing folder within the path, so that case reads as
    // file not found; ERROR_PATH_NOT_FOUND comes only from a component that is not a folder.
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case EWOULDBLOCK:
        return ERROR_SHARING_VIOLATION;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    // kLeavesRoot is negated like the errno values because the switch works on -result; the case
    // matches when result equals kLeavesRoot.
    case -kLeavesRoot:
        return ERROR_PATH_OUTSIDE_ROOT;
    default:
        return ERROR_IO_DEVICE;
    }
}

// Answers FALSE whatever the result, even for 0, so that a BOOL function can return the call
// directly.
BOOL failWithDriverResult(long long result)
{
    SetLastError(errorFromDriverResult(result));
    return FALSE;
}

BOOL failWith(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

}
