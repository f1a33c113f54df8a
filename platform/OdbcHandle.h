#pragma once

// RAII owner of one ODBC handle. The handle is kept as an opaque pointer so that no header
// outside the ODBC wrapper's sources needs the ODBC headers.

#include <string>

namespace plat {

class OdbcHandle {
public:
    // The values are the ODBC handle type codes.
    enum class Kind : short {
        Environment = 1,
        Connection = 2,
        Statement = 3,
    };

    OdbcHandle() = default;
    OdbcHandle(Kind kind, void* handle);
    ~OdbcHandle();

    OdbcHandle(OdbcHandle&& other) noexcept;
    OdbcHandle& operator=(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    // Allocates a handle of the kind below the parent (no parent for the environment).
    [[nodiscard]] static OdbcHandle allocate(Kind kind, const OdbcHandle* parent);

    void* get() const { return m_handle; }
    Kind kind() const { return m_kind; }
    explicit operator bool() const { return m_handle != nullptr; }
    void reset();

    // The message texts of every diagnostic record on the handle, joined by "; ".
    std::u16string diagnostics() const;

private:
    Kind m_kind { Kind::Environment };
    void* m_handle { nullptr };
};

// The process-wide ODBC environment (ODBC 3 behaviour), made on first use; null when the driver
// manager cannot make one.
const OdbcHandle* odbcEnvironment();

}
