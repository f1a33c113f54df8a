#pragma once

// Small helpers on texts that the libraries share.

#include "framework/vokString.h"

#include <string_view>

// The text without the blanks at its ends, as vokString::trim leaves it.
vokString trimmed(vokString text);
std::u16string_view trimmed(std::u16string_view text);
