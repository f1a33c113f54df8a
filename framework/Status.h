#pragma once

// Status: the answer of one step that can fail (a recordset's open, a unit's commit, a result
// request): ok, or a failure with the text that tells why. The text is what the screen that shows
// the failure puts in its box; a failure's text may be empty where the step had nothing to say
// (a move that found no row), and failureText then shows what failed alone.
//
//     Status status = rows.open(u"customers");
//     if (!status)
//         return failed(status.text());
//
// Steps that run one after the other keep the first failure:
//
//     Status status;
//     if (!(status = rows.addFilters(filters)) || !(status = rows.open(table)))
//         return failed(status.text());
//
// The integer answers of the database interface (1 or 0, and GetLastErrorText) stay where that
// interface is called; a Status is made from them there.

#include "framework/vokString.h"

#include <utility>

class Status {
public:
    // Ok.
    Status() = default;
    // A failure with the text that tells why.
    [[nodiscard]] static Status failure(vokString text)
    {
        Status status;
        status.m_failed = true;
        status.m_text = std::move(text);
        return status;
    }

    [[nodiscard]] bool ok() const { return !m_failed; }
    explicit operator bool() const { return !m_failed; }
    // The failure's text; empty when ok.
    [[nodiscard]] const vokString& text() const { return m_text; }

private:
    bool m_failed { false };
    vokString m_text;
};
