#pragma once

// The life of the process: configure the application object, rebuild an SQL database when the
// ini file asks for it, connect, load the settings, run the main frame and close the database.

#include "common/ProductCodes.h"
#include "framework/vokString.h"
#include "platform/Win32Types.h"

#include <functional>
#include <memory>

class vokDatabase;
class vokFrame;

extern const char16_t kApplicationIniPath[];
extern const char16_t kApplicationFolder[];
extern const char16_t kImagesFolder[];
extern const char16_t kDictionaryFolder[];

// The images folder: [IMAGES] ImageFolder of the ini file (which the connection setup edits),
// without a trailing separator; "c:\vokgas\images" when it is empty or missing.
vokString readImagesFolderSetting(const vokString& iniPath);

// Opens the database with the ini file's settings: 1 when it is open; otherwise the database's
// error shows in a "Connection Error" box and the answer is 0.
int connectApplicationDatabase(vokDatabase* database, const vokString& iniPath);

// Runs the start-up steps, then the frame that makeFrame builds, until its window is destroyed.
// Answers the exit code: 1 when the frame's window could not be made (said on stderr and in the
// log), otherwise 0.
using MainFrameFactory = std::function<std::unique_ptr<vokFrame>()>;
int runApplication(plat::HINSTANCE instance, const MainFrameFactory& makeFrame);

int wWinMain(plat::HINSTANCE instance, plat::HINSTANCE previous, plat::LPWSTR commandLine, int show);
