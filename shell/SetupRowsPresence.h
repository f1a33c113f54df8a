#pragma once

// Whether a setup table holds active rows, for the start-up's offer of the setups still missing.

#include "framework/vokString.h"

class vokDatabase;

enum class ActiveRows {
    Some,
    None,
    Unknown, // the table cannot be read
};

[[nodiscard]] ActiveRows activeRowsOf(vokDatabase* database, const vokString& table);
