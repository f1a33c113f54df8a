#pragma once

// A commit that went out and whose answer never came back (the connection to the server broke in
// between) may have kept its unit or not. A back end says so with outcomeNotKnownText after its
// cause, and a screen shows that text in place of its "could not be saved" (failureText): a save
// said to have failed that was stored would be entered twice.

#include "framework/vokString.h"

vokString outcomeNotKnownText(const vokString& cause);
// Whether a failure's text holds that whether its unit was saved is not known.
bool saysOutcomeNotKnown(const vokString& text);
