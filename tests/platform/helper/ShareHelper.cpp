// Opens a file the way a second process would, for the share-mode tests.
//   share-helper try|hold exclusive|shared WINDOWS-PATH
// try: exits 0 when the open worked, 1 when it did not. hold: opens, prints "ready", keeps the
// file open until standard input ends, then exits 0 (1 when the open failed).
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    bool hold = std::strcmp(argv[1], "hold") == 0;
    bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    std::u16string path(argv[3], argv[3] + std::strlen(argv[3]));
    plat::HANDLE file = plat::CreateFileW(path.c_str(), plat::GENERIC_READ | plat::GENERIC_WRITE,
        exclusive ? 0 : plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE, nullptr, plat::OPEN_EXISTING, 0, 0);
    if (file == plat::INVALID_HANDLE_VALUE) {
        std::puts("failed");
        return 1;
    }
    if (hold) {
        std::puts("ready");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    (void)plat::CloseHandle(file);
    return 0;
}
