#pragma once

// The texts the windows of this test show, as a person reads them off the screen: while this
// lives the program keeps, for every visible window, the texts its pixels show (see
// platform/ScreenText.h), and window() reads them back. The files are written whenever the
// program waits for input, so a step run when the screen is idle reads what it shows then.

#include "platform/Win32Types.h"
#include "support/ShownText.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

class ScreenTextFolder {
public:
    // What the window shows; no title and no texts when it shows nothing.
    ShownWindow window(plat::HWND handle) const
    {
        char name[40];
        std::snprintf(name, sizeof name, "window-%llx.txt",
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(handle)));
        ShownWindow shown;
        if (!shown_text_detail::readWindow(m_folder / name, shown))
            return ShownWindow {};
        return shown;
    }

private:
    std::filesystem::path m_folder { testing_support::makeTempDir("screen-text") };
    testing_support::ScopedVariable m_variable { "VOKGAS_SCREEN_TEXT", m_folder.string() };
};
