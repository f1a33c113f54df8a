#pragma once

#include "framework/vokString.h"

#include <vector>

// Runs the file dialog over the main window with single or multiple selection; after OK the
// chosen paths replace the list's content and the answer is 1, else the list is empty and the
// answer 0. The count, the file type and the three numbers after it are not used.
[[nodiscard]] int chooseFiles(std::vector<vokString>& paths, int count, vokString fileType, int unused1, int unused2, int unused3,
    int multiSelect);
