// Every test program runs with its own empty VOKGAS_ROOT, so that tests never see the user's
// files or each other's, and ctest can run them in parallel.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vokgas-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    setenv("VOKGAS_ROOT", pattern.c_str(), 1);
    setenv("VOKGAS_DRIVER", "headless", 0);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (!std::getenv("VOKGAS_KEEP_TEST_ROOT"))
        std::filesystem::remove_all(pattern, ignored);
    return result;
}
