#pragma once

// The reversible character substitution that user passwords pass through before they are stored
// and after they are read back. It keeps stored passwords unreadable at a glance; it is no cipher.

#include "framework/Forward.h"

void encodeUserPassword(vokString& text);
void decodeUserPassword(vokString& text);

// One pass each; the operations above run their pass a fixed number of times.
void encodeUserPasswordPass(vokString& text);
void decodeUserPasswordPass(vokString& text);
