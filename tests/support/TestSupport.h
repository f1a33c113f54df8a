#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// How long a test waits for what another thread or process does in a moment: only a hang runs
// into it, however busy the machine.
inline constexpr std::chrono::seconds kHangGuard { 120 };

// Checks the condition every few milliseconds until it holds; false only when the hang guard ran
// out first.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds guard = kHangGuard);

// The folder that stands for the Windows drives in this test process (VOKGAS_ROOT). Each test
// program gets a fresh one, removed when it exits.
std::filesystem::path testRoot();

// A committed fixture file of the test's own layer. Inline, so that it sees the fixture folder
// of the test program that includes it.
inline std::filesystem::path fixturePath(const std::string& name)
{
#ifdef VOKGAS_FIXTURES_DIR
    return std::filesystem::path(VOKGAS_FIXTURES_DIR) / name;
#else
    return std::filesystem::path(name);
#endif
}

// A fresh, empty folder below the test root.
std::filesystem::path makeTempDir(const std::string& prefix);

// What a shell command prints on its standard output.
std::string runCommand(const std::string& command);

// Sets an environment variable until the guard ends, then removes it.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
};

}
