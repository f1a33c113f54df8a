#pragma once

#include "framework/Forward.h"

// True for a letter or digit and for the blank and the punctuation that the editing widgets
// accept; false for control codes and the back quote.
bool isPrintableChar(int code);

// Puts a non-empty text on the clipboard as Unicode text.
[[nodiscard]] bool setClipboardText(const vokString& text);

// Takes the clipboard's Unicode text, else its plain text widened byte by byte; false, with the
// text unchanged, when it has neither.
[[nodiscard]] bool getClipboardText(vokString& text);
