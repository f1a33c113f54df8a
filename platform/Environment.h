#pragma once

// The process environment behind a seam, so that tests choose the root folder of the drives
// without touching the real environment.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/ScopedInstall.h"

namespace plat {

class Environment {
public:
    virtual ~Environment() = default;
    [[nodiscard]] virtual std::optional<std::string> variable(const std::string& name) const = 0;
};

// The real environment of the process.
class ProcessEnvironment final : public Environment {
public:
    [[nodiscard]] std::optional<std::string> variable(const std::string& name) const override;
};

// A fixed set of variables; anything else is unset.
class FixedEnvironment final : public Environment {
public:
    explicit FixedEnvironment(std::map<std::string, std::string> variables);
    [[nodiscard]] std::optional<std::string> variable(const std::string& name) const override;

private:
    std::map<std::string, std::string> m_variables;
};

[[nodiscard]] const Environment& environment();

// Installs an environment until the guard ends; the previous one comes back.
class ScopedEnvironment : public ScopedInstall<const Environment> {
public:
    explicit ScopedEnvironment(const Environment& environment);
};

// The folder that holds one folder per drive: $VOKGAS_ROOT, else $XDG_DATA_HOME/vokgas, else
// ~/.local/share/vokgas. Relative settings are ignored as unset. Empty when nothing names a home.
[[nodiscard]] std::filesystem::path rootFolder();

// The folder of the running program's file; empty when the system does not tell.
[[nodiscard]] std::filesystem::path programFolder();

}
