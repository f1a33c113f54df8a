#pragma once

// What the gift certificate screen stores: the rows of table gift_certificate, each under its
// number (column identitycertno), written with the texts of the screen's fields.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <utility>
#include <vector>

class vokDatabase;

constexpr char16_t kGiftCertificateTable[] = u"gift_certificate";
constexpr char16_t kGiftCertificateNumber[] = u"identitycertno";

// A stored column and its text.
using CertificateText = std::pair<const char16_t*, vokString>;

enum class CertificateAdd {
    Added,
    NoNumber, // the counter "IDENTITYCERTIFICATENO" gave no number
    NotWritten, // the row could not be written
};
// Adds the certificate with the texts under the next number, given in number when added; outcome
// tells which step failed, and the failure the database's reason.
[[nodiscard]] Status addCertificateRow(vokDatabase* database, const std::vector<CertificateText>& texts,
    vokString& number, CertificateAdd& outcome);

// The texts of the columns of the certificate of that number, in their order; false when it is
// not there or cannot be read.
[[nodiscard]] bool readCertificateRow(vokDatabase* database, const vokString& number,
    const std::vector<const char16_t*>& columns, std::vector<vokString>& texts);

// Marks the certificate inactive; ok also when it is gone already. The database's failure when it
// cannot be read or written.
[[nodiscard]] Status voidCertificateRow(vokDatabase* database, const vokString& number);
