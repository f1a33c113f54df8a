/*
 * Owns ODBC handles by move, so that each is freed once, and turns their diagnostic records into
 * text. allocate makes a handle below its parent, and reset, which the destructor and move
 * assignment also use, frees it by its kind. odbcEnvironment keeps the one environment that
 * connections are allocated from.
 */
#include "platform/OdbcHandle.h"

#include <sql.h>
#include <sqlext.h>

#include <utility>

namespace plat {

OdbcHandle::OdbcHandle(Kind kind, void* handle)
    : m_kind(kind)
    , m_handle(handle)
{
}

OdbcHandle::~OdbcHandle()
{
    reset();
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : m_kind(other.m_kind)
    , m_handle(std::exchange(other.m_handle, nullptr))
{
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept
{
    // Without this test a self-move would free the handle it is meant to keep.
    if (this != &other) {
        reset();
        m_kind = other.m_kind;
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

OdbcHandle OdbcHandle::allocate(Kind kind, const OdbcHandle* parent)
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    SQLHANDLE input = parent ? parent->get() : SQL_NULL_HANDLE;
    SQLRETURN result = SQLAllocHandle(static_cast<SQLSMALLINT>(kind), input, &handle);
    // The result is empty on failure, so the reason has to be read from the parent's diagnostics.
    if (!SQL_SUCCEEDED(result))
        return {};
    return OdbcHandle(kind, handle);
}

void OdbcHandle::reset()
{
    if (m_handle)
        SQLFreeHandle(static_cast<SQLSMALLINT>(m_kind), m_handle);
    // Cleared so that a second reset, or the destructor after one, frees nothing.
    m_handle = nullptr;
}

std::u16string OdbcHandle::diagnostics() const
{
    std::u16string text;
    if (!m_handle)
        return text;
    // Records count from 1; the loop ends at the first number the driver has no record for.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        SQLRETURN result = SQLGetDiagRecW(static_cast<SQLSMALLINT>(m_kind), m_handle, record, state,
            &nativeError, message, static_cast<SQLSMALLINT>(std::size(message)), &length);
        if (!SQL_SUCCEEDED(result))
            break;
        // For a cut message the length is that of the whole text: 1500 becomes 1023, the
        // characters the buffer holds before its end mark.
        if (length > static_cast<SQLSMALLINT>(std::size(message) - 1))
            length = static_cast<SQLSMALLINT>(std::size(message) - 1);
        if (!text.empty())
            text += u"; ";
        text.append(reinterpret_cast<const char16_t*>(message), static_cast<std::size_t>(length));
    }
    return text;
}

const OdbcHandle* odbcEnvironment()
{
    // Made once, under the language's guard for local statics. A failed attempt is kept too, so
    // later calls also answer null.
    static const OdbcHandle s_environment = [] {
        OdbcHandle environment = OdbcHandle::allocate(OdbcHandle::Kind::Environment, nullptr);
        if (environment
            && !SQL_SUCCEEDED(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
            environment.reset();
        return environment;
    }();
    return s_environment ? &s_environment : nullptr;
}

}
