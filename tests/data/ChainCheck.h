#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Walks the table chain and every record chain of a data file's bytes: markers, names, lengths
// inside the file, and links that always point to an older block (so no chain can loop). The
// first problem found, or "" when there is none.
std::string chainProblems(const std::vector<std::uint8_t>& bytes);
