/*
 * Looks up environment variables through a replaceable source and derives the folders the platform
 * works from. Lookups by rootFolder go through environment(), which answers the installed source
 * or, without one, the real process environment. programFolder asks the system instead and is not
 * affected by an installed source.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <utility>

namespace plat {

namespace {

const Environment& processEnvironment()
{
    static const ProcessEnvironment s_environment;
    return s_environment;
}

// Null means the process environment. The pointer does not own its target, which must outlive its
// installation.
const Environment* s_current { nullptr };

std::optional<std::filesystem::path> absoluteSetting(const std::string& name)
{
    auto value = environment().variable(name);
    if (!value || value->empty() || value->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}

}

std::optional<std::string> ProcessEnvironment::variable(const std::string& name) const
{
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

FixedEnvironment::FixedEnvironment(std::map<std::string, std::string> variables)
    : m_variables(std::move(variables))
{
}

std::optional<std::string> FixedEnvironment::variable(const std::string& name) const
{
    auto found = m_variables.find(name);
    if (found == m_variables.end())
        return std::nullopt;
    return found->second;
}

const Environment& environment()
{
    return s_current ? *s_current : processEnvironment();
}

ScopedEnvironment::ScopedEnvironment(const Environment& environment)
    : ScopedInstall(s_current, environment)
{
}

// The first absolute setting wins. Normalising is purely textual: VOKGAS_ROOT=/srv/a/../b gives
// /srv/b without looking at the disk or resolving links.
std::filesystem::path rootFolder()
{
    if (auto root = absoluteSetting("VOKGAS_ROOT"))
        return root->lexically_normal();
    if (auto data = absoluteSetting("XDG_DATA_HOME"))
        return (*data / "vokgas").lexically_normal();
    if (auto home = absoluteSetting("HOME"))
        return (*home / ".local" / "share" / "vokgas").lexically_normal();
    return {};
}

std::filesystem::path programFolder()
{
    // With an error code passed, a failed read gives an empty path instead of an exception.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}
