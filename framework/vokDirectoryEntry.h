#pragma once

#include "framework/vokString.h"

#include <cstdint>

// One entry of a drive or folder listing.
class vokDirectoryEntry {
public:
    vokDirectoryEntry() = default;
    vokDirectoryEntry(const vokDirectoryEntry&) = default;
    vokDirectoryEntry& operator=(const vokDirectoryEntry&) = default;
    ~vokDirectoryEntry() = default;

    vokString getName() const { return name; }
    vokString getPath() const { return path; }

    std::int32_t kind { 0 }; // 1 = drive or folder, 0 = file
    vokString name; // for a drive the root text, such as C:\ (with the backslash)
    vokString path; // the listed folder, one backslash and the name; for a drive the root text
    vokString modified; // local last-write time "MM/DD/YYYY  HH:MM:SS:mmm"; empty for drives
    std::int32_t size { 0 }; // low 32 bits of the size in bytes
};
