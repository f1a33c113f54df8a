#pragma once

// The standard message boxes: information, warning and error with an OK button, and questions
// whose answer is 1 (Yes), 2 (No), 3 (OK) or 4 (Cancel, closed, or no box). Text and caption
// are shown as given.

#include "framework/Forward.h"
#include "framework/vokString.h"

void showInfoBox(vokWindow* owner, vokString text, vokString caption);
void showWarningBox(vokWindow* owner, vokString text, vokString caption);
void showErrorBox(vokWindow* owner, vokString text, vokString caption);

// Kinds: 5 Yes/No, 6 Yes/No/Cancel, 7 OK/Cancel; any other kind asks as 5 does.
[[nodiscard]] int showQuestionBox(vokWindow* owner, vokString text, vokString caption, int kind);
