#pragma once

// The address book (table addresses): every distinct billing and ship-to address of an owner,
// each under its own number.

#include "framework/Status.h"
#include "framework/vokString.h"

// The number of the owner's active address of that type with the same street, city, state and zip
// code (the name takes no part), adding the row first when there is none. "" when the table
// cannot be read, no number can be drawn or the new row cannot be written.
vokString findOrAddAddress(const vokString& ownerKind, const vokString& ownerId, const vokString& addressType,
    const vokString& addressName, const vokString& street, const vokString& city, const vokString& state,
    const vokString& zipcode);

// The same for a caller that tells a failure apart, such as a document unit: ok with the number,
// or a failure with the database's reason.
[[nodiscard]] Status keepAddress(const vokString& ownerKind, const vokString& ownerId, const vokString& addressType,
    const vokString& addressName, const vokString& street, const vokString& city, const vokString& state,
    const vokString& zipcode, vokString& number);
