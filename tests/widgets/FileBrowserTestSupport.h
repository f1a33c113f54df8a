#pragma once

// A folder c:\browse under the test root with two folders and five files, and lookups of the
// browser's entries by name.

#include "support/TestSupport.h"
#include "widgets/vokFileBrowser.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void makeBrowseFolder()
{
    std::filesystem::path folder = testing_support::testRoot() / "c" / "browse";
    std::filesystem::create_directories(folder / "alpha");
    std::filesystem::create_directories(folder / "beta");
    for (const char* name : { "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" })
        std::ofstream(folder / name) << name;
}

inline int entryIndex(const vokFileBrowser& browser, const std::string& name)
{
    const auto& entries = browser.getEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name.toUtf8() == name)
            return static_cast<int>(i);
    }
    return -1;
}

inline std::vector<std::string> pathTexts(const std::vector<vokString>& paths)
{
    std::vector<std::string> out;
    for (const vokString& path : paths)
        out.push_back(path.toUtf8());
    return out;
}
