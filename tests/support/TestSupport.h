#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The folder that stands for the Windows drives in this test process (VOKGAS_ROOT). Each test
// program gets a fresh one, removed when it exits.
std::filesystem::path testRoot();

// A committed fixture file of the test's own layer.
std::filesystem::path fixturePath(const std::string& name);

// A fresh, empty folder below the test root.
std::filesystem::path makeTempDir(const std::string& prefix);

}
