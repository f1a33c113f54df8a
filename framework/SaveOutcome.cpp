/*
 * Marks a failure text with one fixed sentence and later recognises it by searching for that same
 * sentence.
 */
#include "framework/SaveOutcome.h"

namespace {

constexpr const char16_t* kOutcomeNotKnown = u"whether the transaction was saved is not known. Look for it before entering it again.";

}

vokString outcomeNotKnownText(const vokString& cause)
{
    return cause + u": " + kOutcomeNotKnown;
}

bool saysOutcomeNotKnown(const vokString& text)
{
    return text.contains(kOutcomeNotKnown, true);
}
