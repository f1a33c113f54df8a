/*
 * Gives tests a place for files, a way to wait and a way to run shell commands. Temporary folders
 * are built below the root that testRoot picks from the environment, so setting VOKGAS_ROOT moves
 * them.
 */
#include "support/TestSupport.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace testing_support {

std::filesystem::path testRoot()
{
    const char* root = std::getenv("VOKGAS_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

std::filesystem::path makeTempDir(const std::string& prefix)
{
    static std::atomic<int> s_counter { 0 };
    // The counter is shared by all prefixes in this process: "a" then "b" gives a1 and b2.
    auto dir = testRoot() / ".tmp" / (prefix + std::to_string(++s_counter));
    // Another run may have left a folder of this name under the same root.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds guard)
{
    auto end = std::chrono::steady_clock::now() + guard;
    while (!condition()) {
        // The condition is tested before the time, so even a zero guard checks it once.
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string runCommand(const std::string& command)
{
    std::string output;
    // The deleter runs pclose, which waits for the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer {};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    return output;
}

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value)
    : m_name(name)
{
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable()
{
    unsetenv(m_name.c_str());
}

}
