#include "framework/StringHelpers.h"

vokString trimmed(vokString text)
{
    text.trim();
    return text;
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}
