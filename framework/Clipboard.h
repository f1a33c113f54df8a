#pragma once

#include "framework/Forward.h"

// True for a letter or digit and for the blank and the punctuation that the editing widgets
// accept; false for control codes and the back quote.
bool isPrintableChar(int code);

// The editing widgets show no clipboard failure: a copy that fails leaves the text where it was,
// and a paste of nothing acts as a paste of an empty text. So callers may ignore these answers.

// Puts a non-empty text on the clipboard as Unicode text.
bool setClipboardText(const vokString& text);

// Takes the clipboard's Unicode text, else its plain text widened byte by byte; false, with the
// text unchanged, when it has neither.
bool getClipboardText(vokString& text);
