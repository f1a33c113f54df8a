#pragma once

// The free functions through which the program reaches files and folders. Handles are the
// platform's 32-bit file handles, -1 for none; positions and sizes are 32-bit. Results are 1
// for success and 0 for failure unless said otherwise; a read or write that moves fewer bytes
// than asked is a failure. A file that cannot be opened has the system's text for the reason
// written to the application log.

#include "framework/vokDirectoryEntry.h"
#include "framework/vokString.h"
#include "platform/Win32Types.h"

#include <vector>

// Read and write, shared with other readers and writers. failIfExists set: a new file only;
// clear: created or emptied.
[[nodiscard]] int createFile(plat::HANDLE* handle, vokString path, int failIfExists);
// Read and write, shared. createIfMissing set: opened or created; clear: an existing file only.
[[nodiscard]] int openFile(plat::HANDLE* handle, vokString path, int createIfMissing);
// As openFile, sharing nothing: fails while any other handle has the file open.
[[nodiscard]] int openFileExclusive(plat::HANDLE* handle, vokString path, int createIfMissing);

// The platform's result; 0 without a call for -1. The handle is released whatever the answer, and
// a close writes nothing (what writeFile answered for is in the file already), so callers may
// ignore the answer.
int closeFile(plat::HANDLE handle);
// The size in bytes, at most 2^31 - 1 (a larger file reads as that); -1 for the invalid handle
// or a size that cannot be read.
[[nodiscard]] int getFileSize(plat::HANDLE handle);
// To an absolute position; nothing is logged.
[[nodiscard]] int seekFile(plat::HANDLE handle, int position);
// To position 0; a failed move is logged.
[[nodiscard]] int rewindFile(plat::HANDLE handle);
// To the end; the new position (the size) goes to position.
[[nodiscard]] int seekToEnd(plat::HANDLE handle, int* position);
[[nodiscard]] int readFile(plat::HANDLE handle, void* buffer, int count);
[[nodiscard]] int writeFile(plat::HANDLE handle, const void* buffer, int count);
// Locks nothing: 1 for any handle but -1.
int lockFileRegion(plat::HANDLE handle, int offset, int length);

[[nodiscard]] int deleteFile(vokString path);
// Fails when the target exists.
[[nodiscard]] int copyFile(vokString source, vokString target);
// Moves with write-through; failIfExists clear replaces an existing target.
[[nodiscard]] int moveFile(vokString source, vokString target, int failIfExists);
// The text after the last "." ("" when there is none or it is the last character).
vokString getFileExtension(vokString path);
// Reads at most maximumCount characters in text mode (CR LF arrives as LF), up to the first
// NUL; the file must be open-able for writing too. Returns the text's length, 0 on failure.
[[nodiscard]] int readTextFile(vokString path, vokString& text, int maximumCount);
// Creates each folder along the path up to the first name that holds a "."; never the drive.
// Always 1: callers find out when they open a file there.
int createDirectoryPath(vokString path);
// Creates the one folder the path names, dots and all, in a folder that exists; 0 when it
// cannot be made or is there already.
[[nodiscard]] int createDirectory(vokString path);

// One entry per drive; always 1.
int listDrives(std::vector<vokDirectoryEntry>& entries);
// One entry per folder and file of the folder, in the order the file system gives; 1 when the
// search started. A folder that cannot be read lists as an empty one, which is all a caller
// shows, so callers may ignore the answer.
int listDirectory(std::vector<vokDirectoryEntry>& entries, vokString folder);
