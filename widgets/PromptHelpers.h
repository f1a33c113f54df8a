#pragma once

// One-call prompts: each runs its stock dialog over parent (without owner when null) under the
// given title and answers 1 after OK, with the values copied back, or 0 with every argument as
// it was.

#include "framework/vokString.h"

class vokWindow;

[[nodiscard]] int promptForString(vokWindow* parent, vokString prompt, vokString& value, int& password, vokString title);
[[nodiscard]] int promptForTwoStrings(vokWindow* parent, vokString prompt1, vokString& value1, vokString prompt2, vokString& value2,
    vokString title);
[[nodiscard]] int promptForThreeStrings(vokWindow* parent, vokString prompt1, vokString& value1, vokString prompt2,
    vokString& value2, vokString prompt3, vokString& value3, vokString title);
// Enter and Escape reach the note area; only the buttons end the dialog.
[[nodiscard]] int promptForNote(vokWindow* parent, vokString prompt, vokString& note, vokString title);
// The value stays text: an empty field gives an empty value.
[[nodiscard]] int promptForNumber(vokWindow* parent, double minimum, double maximum, int decimals, vokString prompt,
    vokString& value, vokString title);
// The chosen letter, "A" to "Z"; the letter passed in is selected when the box opens.
[[nodiscard]] int promptForDrive(vokWindow* parent, vokString& drive, vokString title);
// Start and end as YYYYMMDD.
[[nodiscard]] int promptForDateRange(vokWindow* parent, vokString& start, vokString& end, vokString title);
// The calendar opens on today whatever date is passed in; the dialog shows its own caption.
[[nodiscard]] int promptForDate(vokWindow* parent, vokString& dateText, int& day, int& month, int& year, vokString title);
// The calendar opens on the current month whatever month is passed in.
[[nodiscard]] int promptForMonth(vokWindow* parent, vokString& monthText, int& month, int& year, vokString title);
