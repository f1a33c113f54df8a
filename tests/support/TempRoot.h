#pragma once

#include "platform/Environment.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

// A fresh root folder for the Windows drives, with a drive C, installed as the environment for
// the test's duration; write and read take paths relative to it ("c/vokgas/x").
class TempRoot {
public:
    explicit TempRoot(const std::string& name)
        : m_folder(testing_support::makeTempDir(name))
        , m_environment({ { "VOKGAS_ROOT", m_folder.string() } })
        , m_guard(m_environment)
    {
        std::filesystem::create_directories(m_folder / "c");
    }

    const std::filesystem::path& folder() const { return m_folder; }

    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const
    {
        auto path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string read(const std::filesystem::path& relative) const
    {
        std::ifstream in(m_folder / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_folder;
    plat::FixedEnvironment m_environment;
    plat::ScopedEnvironment m_guard;
};
