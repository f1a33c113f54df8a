#pragma once

// A seeded file database at a Windows path below the test root, and small file helpers.

#include "data/vokDb.h"

#include <string>

// Creates the database with every table and seed row and leaves it open; false on failure.
bool createSeededDatabase(vokDb& database, const char16_t* windowsPath);

// The content of a file at a Windows path; empty when it cannot be read.
std::string readWindowsFile(const char16_t* windowsPath);
bool writeWindowsFile(const char16_t* windowsPath, const std::string& content);
