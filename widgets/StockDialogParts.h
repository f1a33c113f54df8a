#pragma once

// What the stock dialogs share: their OK and Cancel buttons, the tracks of their content pane,
// and the modal run over the caller's window or without owner.

#include "framework/Forward.h"

#include <initializer_list>
#include <span>

class vokButton;
class vokDialog;
class vokLabel;
class vokTabbedPane;
class vokTablePanel;
class vokTextField;

enum class ButtonImages {
    None,
    Shown,
};

// A track that shares the space the fixed tracks leave.
constexpr int kFillTrack = -1;

// OK ("LBL_OK", command 1) and Cancel ("LBL_Cancel", command 2), both reporting to handler; with
// images they show the images folder's "button_ok.gif" and "button_cancel.gif".
void setUpOkCancel(vokButton& ok, vokButton& cancel, vokActionHandler* handler, ButtonImages images);

// A button with its text (a label key or plain text) and command id, reporting to handler; the
// picture, when given, is a file of the images folder named like "\\button_ok.gif".
void setUpButton(vokButton& button, vokActionHandler* handler, const vokString& label, int command,
    const char16_t* picture = nullptr);

// A prompt label: the prompt (a label key or plain text), left-aligned.
void setUpPromptLabel(vokLabel& label, const vokString& prompt);

void setUpPane(vokTablePanel& pane, int left, int top, int right, int bottom, std::initializer_list<int> columns,
    std::initializer_list<int> rows);
// The same tracks without touching the insets.
void addTracks(vokTablePanel& pane, std::initializer_list<int> columns, std::initializer_list<int> rows);
// Rows of the application's row height.
void addRows(vokTablePanel& pane, int count);

// A tab of a form: its page, the page's row tracks, and the titled group above and the one below
// (in rows 0 and 2, a gap between).
struct TwoGroupPage {
    vokTablePanel* page;
    const char16_t* title;
    std::initializer_list<int> rows;
    vokTablePanel* top;
    const char16_t* topTitle;
    vokTablePanel* bottom;
    const char16_t* bottomTitle;
};
// Adds each page as a tab, with ids from 1 in order.
void addTwoGroupPages(vokTabbedPane& tabs, std::span<const TwoGroupPage> pages);

// A masked field's text (telephone, date, social security number), or "" when it shows only its
// mask with zeros, which stands for no value.
vokString maskedText(vokTextField& field);

// Command 1 runs the window's OK routine (onEnterKey), command 2 closes it without result.
void dispatchOkCancel(vokWindow& window, ActionEvent& event);

// Over parent, or without owner when there is none.
void runDialog(vokDialog& dialog, vokWindow* parent);
