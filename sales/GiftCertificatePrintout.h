#pragma once

// The printed gift certificate: one page with a large title and five lines naming the amount,
// the buyer, the person it is issued to, the note and a signature line. It prints what the
// certificate screen shows and reads nothing from the database.

#include "framework/vokString.h"

#include <array>

struct GiftCertificateFields {
    vokString redemptionValue;
    vokString buyerFirstName;
    vokString buyerLastName;
    vokString issuedToFirstName;
    vokString issuedToLastName;
    vokString note;
};

struct GiftCertificatePage {
    vokString title;
    std::array<vokString, 5> lines;
};

GiftCertificatePage computeGiftCertificatePage(const GiftCertificateFields& fields);

// Prints the page on the report printer, or on the one chosen in the print dialog when no
// report printer is set. A cancelled dialog or a printer, document or page that cannot be
// started prints nothing more, without a message.
void printGiftCertificatePage(const GiftCertificatePage& page);
