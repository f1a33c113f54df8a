/*
 * Each prompt creates a dialog on the stack, runs it modally and hands the result back through its
 * reference arguments. The prompts with fields, a note, a drive or a date range go through
 * confirmed, which sets the title, runs the dialog and reads its OK flag. The two calendar prompts
 * leave running and copying back to the dialog's own run. Arguments are written after the OK
 * check, which is what keeps them unchanged on cancel.
 */
#include "widgets/PromptHelpers.h"

#include "widgets/StockDialogParts.h"
#include "widgets/vokCalendarDialog.h"
#include "widgets/vokGet2StringsDialog.h"
#include "widgets/vokGet3StringsDialog.h"
#include "widgets/vokGetDateRangeDialog.h"
#include "widgets/vokGetDriveDialog.h"
#include "widgets/vokGetNoteDialog.h"
#include "widgets/vokGetNumberDialog.h"
#include "widgets/vokGetStringDialog.h"
#include "widgets/vokMonthlyCalendarDialog.h"

namespace {

// Runs the dialog under the title; true when it ended with OK.
template <class Dialog>
bool confirmed(Dialog& dialog, vokWindow* parent, const vokString& title)
{
    // This is a template because getOkFlag is called on the concrete dialog type, while runDialog
    // takes any vokDialog. The flag has its meaning once the modal run has ended, so it is read
    // last.
    dialog.setTitle(title);
    runDialog(dialog, parent);
    return dialog.getOkFlag() != 0;
}

}

int promptForString(vokWindow* parent, vokString prompt, vokString& value, int& password, vokString title)
{
    vokGetStringDialog dialog;
    // password serves as a flag, nonzero for password mode; it is not written, although it is
    // passed by reference.
    if (password)
        dialog.getField().setPasswordMode();
    dialog.setPrompt(prompt);
    dialog.getField().setText(value);
    if (!confirmed(dialog, parent, title))
        return 0;
    value = dialog.getField().getText();
    return 1;
}

int promptForTwoStrings(vokWindow* parent, vokString prompt1, vokString& value1, vokString prompt2, vokString& value2,
    vokString title)
{
    vokGet2StringsDialog dialog;
    // Prompts, fields and values pair by number: value1 fills field 1 and is read back from it.
    dialog.setPrompts(prompt1, prompt2);
    dialog.getField1().setText(value1);
    dialog.getField2().setText(value2);
    if (!confirmed(dialog, parent, title))
        return 0;
    value1 = dialog.getField1().getText();
    value2 = dialog.getField2().getText();
    return 1;
}

int promptForThreeStrings(vokWindow* parent, vokString prompt1, vokString& value1, vokString prompt2,
    vokString& value2, vokString prompt3, vokString& value3, vokString title)
{
    vokGet3StringsDialog dialog;
    dialog.setPrompts(prompt1, prompt2, prompt3);
    dialog.getField1().setText(value1);
    dialog.getField2().setText(value2);
    dialog.getField3().setText(value3);
    if (!confirmed(dialog, parent, title))
        return 0;
    // The three values are copied together after OK, so the caller does not get a mix of old and
    // new ones.
    value1 = dialog.getField1().getText();
    value2 = dialog.getField2().getText();
    value3 = dialog.getField3().getText();
    return 1;
}

int promptForNote(vokWindow* parent, vokString prompt, vokString& note, vokString title)
{
    vokGetNoteDialog dialog;
    dialog.setPrompt(prompt);
    dialog.setNoteText(note);
    if (!confirmed(dialog, parent, title))
        return 0;
    note = dialog.getNoteText();
    return 1;
}

int promptForNumber(vokWindow* parent, double minimum, double maximum, int decimals, vokString prompt,
    vokString& value, vokString title)
{
    vokGetNumberDialog dialog;
    // The limits and decimals are handed to the dialog and not checked here; the field's text goes
    // back to the caller without conversion to a number.
    dialog.setRange(minimum, maximum, decimals);
    dialog.setPrompt(prompt);
    dialog.getField().setText(value);
    if (!confirmed(dialog, parent, title))
        return 0;
    value = dialog.getField().getText();
    return 1;
}

int promptForDrive(vokWindow* parent, vokString& drive, vokString title)
{
    vokGetDriveDialog dialog;
    dialog.setProposedDrive(drive);
    if (!confirmed(dialog, parent, title))
        return 0;
    drive = dialog.getDriveText();
    return 1;
}

int promptForDateRange(vokWindow* parent, vokString& start, vokString& end, vokString title)
{
    // start and end are outputs here: their incoming texts are not given to the dialog.
    vokGetDateRangeDialog dialog;
    if (!confirmed(dialog, parent, title))
        return 0;
    start = dialog.getStartText();
    end = dialog.getEndText();
    return 1;
}

int promptForDate(vokWindow* parent, vokString& dateText, int& day, int& month, int& year, vokString title)
{
    vokCalendarDialog dialog;
    dialog.setTitle(title);
    // run copies the date back itself and its answer already follows the 1 or 0 rule, so it is
    // passed on as it is.
    return dialog.run(parent, dateText, day, month, year);
}

int promptForMonth(vokWindow* parent, vokString& monthText, int& month, int& year, vokString title)
{
    vokMonthlyCalendarDialog dialog;
    dialog.setTitle(title);
    return dialog.run(parent, monthText, month, year);
}
