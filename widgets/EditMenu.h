#pragma once

class MouseEvent;

// The right-button menu of the editing widgets: "Copy", "Paste" and "Cut", or "Copy" alone for a
// label, shown at the event's screen position over the event's window.
constexpr int kCopyCommand = 2024;
constexpr int kCutCommand = 2025;
constexpr int kPasteCommand = 2026;

enum class EditMenuItems { CopyOnly,
    CopyPasteCut };

// The chosen command, 0 when the menu was dismissed.
[[nodiscard]] int trackEditMenu(const MouseEvent& event, EditMenuItems items);
