/*
 * Installs a lambda as the program's source of the date-part order and restores the earlier source
 * on destruction; nested scopes must end innermost first.
 */
#pragma once

#include "framework/DateHelpers.h"

#include <utility>

// Serves one date-part order for the length of a test.
class ScopedDateOrder {
public:
    ScopedDateOrder(const char16_t* first, const char16_t* second, const char16_t* third)
        : m_previous(setDateFieldOrderSource([=](vokString& a, vokString& b, vokString& c) {
            // Only the pointers are captured, so the texts must outlive this scope.
            a = first;
            b = second;
            c = third;
        }))
    {
    }
    ~ScopedDateOrder() { setDateFieldOrderSource(std::move(m_previous)); }
    ScopedDateOrder(const ScopedDateOrder&) = delete;
    ScopedDateOrder& operator=(const ScopedDateOrder&) = delete;

private:
    DateFieldOrderSource m_previous;
};
