#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>

namespace testing_support {

std::filesystem::path testRoot()
{
    const char* root = std::getenv("VOKGAS_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

std::filesystem::path fixturePath(const std::string& name)
{
#ifdef VOKGAS_FIXTURES_DIR
    return std::filesystem::path(VOKGAS_FIXTURES_DIR) / name;
#else
    return std::filesystem::path(name);
#endif
}

std::filesystem::path makeTempDir(const std::string& prefix)
{
    static std::atomic<int> s_counter { 0 };
    auto dir = testRoot() / ".tmp" / (prefix + std::to_string(++s_counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}
