/*
 * Lets the user edit the consent terms in a grid that holds the changes until they are saved. The
 * constructor opens the grid on the active rows of the table, and buildUI lays it out above the
 * buttons. Each button reaches actionPerformed as a command; add and edit get their text from
 * askTerm, which lets through only a term that fits its column, and write it to the current row of
 * the grid. The save command and saveUnsavedWork both go through onEnterKey, and the member saved
 * tells how that ended.
 */
#include "customers/Shared_CustomerConsentTermsSetup.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kTable[] = u"consentterms";
constexpr char16_t kTermColumn[] = u"termtext";
constexpr int kLeftAligned = 0;
constexpr int kTextColumn = 1;
constexpr int kYes = 1;
constexpr int kYesNo = 5;

// The term typed into the note prompt, without the line break the area ends its text with; false
// when cancelled or left empty. A term longer than its column is refused and asked for again
// with what was typed.
bool askTerm(vokWindow* parent, vokString& term)
{
    // The prompt works on a copy, so term keeps its old text when the user cancels or leaves the
    // prompt empty.
    vokString typed = term;
    for (;;) {
        if (promptForNote(parent, u"Consent Term Text:", typed, vokString()) != 1)
            return false;
        // Takes off all line breaks at the end, not just one: a text ending in carriage return and
        // line feed loses the line feed first and the carriage return on the next turn. Line
        // breaks inside the term stay.
        while (typed.length() > 0 && (typed.charAt(typed.length() - 1) == u'\n' || typed.charAt(typed.length() - 1) == u'\r'))
            typed = typed.left(typed.length() - 1);
        // Blanks are cut from this copy only, for the test: a term of nothing but blanks counts as
        // empty, while the blanks around a real term are kept.
        vokString trimmed = typed;
        if (trimmed.trim().length() == 0)
            return false;
        FieldFailure failure;
        if (ColumnWidths(theApplication.getDatabase(), kTable).fits(kTermColumn, typed, u"Consent Term Text", failure))
            break;
        showFieldFailure(*parent, failure);
    }
    term = typed;
    return true;
}

}

Shared_CustomerConsentTermsSetup::Shared_CustomerConsentTermsSetup()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    m_grid.setTitle(u"Customer Consent Terms");
    m_grid.addColumn(kTermColumn, u"Term Text", 100, kLeftAligned, 0, kTextColumn, vokString(), 0, 0,
        vokColor::white(), vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 0);
    // Set before openTable, so that the rows are already limited to active terms when the grid
    // reads them.
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(kTable, 0);
}

Shared_CustomerConsentTermsSetup::~Shared_CustomerConsentTermsSetup() = default;

vokButton& Shared_CustomerConsentTermsSetup::getButton(int command)
{
    switch (command) {
    case kAddCommand:
        return m_addButton;
    case kEditCommand:
        return m_editButton;
    case kDeleteCommand:
        return m_deleteButton;
    case kSaveCommand:
        return m_saveButton;
    // Takes kCancelCommand as well as a number that is no command, so the caller always gets a
    // button.
    default:
        return m_cancelButton;
    }
}

void Shared_CustomerConsentTermsSetup::buildUI(WindowEvent&)
{
    setSize(900, 600);
    setTitle(u"LBL_Customer_Consent_Form_Terms_Setup");
    setCentered(1);
    saved = 0;
    setUpButton(m_addButton, this, u"LBL_Add_Term", kAddCommand, u"\\button_add.gif");
    setUpButton(m_editButton, this, u"LBL_Edit_Term", kEditCommand, u"\\button_edit.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete_Term", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    if (vokTablePanel* pane = getContentPane()) {
        setUpPane(*pane, 20, 20, 20, 20, { 120, 120, 120, kFillTrack, 100, 100 }, { kFillTrack, 10, 30 });
        pane->add(&m_grid, 0, 0, 6, 1, 0);
        pane->add(&m_addButton, 0, 2, 1, 1, 0);
        pane->add(&m_editButton, 1, 2, 1, 1, 0);
        pane->add(&m_deleteButton, 2, 2, 1, 1, 0);
        pane->add(&m_saveButton, 4, 2, 1, 1, 0);
        pane->add(&m_cancelButton, 5, 2, 1, 1, 0);
    }
}

void Shared_CustomerConsentTermsSetup::onEnterKey()
{
    // On failure saved keeps the value it had, 0 since buildUI, which is how saveUnsavedWork
    // learns that nothing was stored.
    if (m_grid.saveChanges() != 1) {
        showError(failureText(u"Error saving the changes to the database", databaseError()),
            u"Database error", 0);
        return;
    }
    saved = 1;
    closeWindow();
}

void Shared_CustomerConsentTermsSetup::cancel()
{
    saved = 0;
    closeWindow();
}

bool Shared_CustomerConsentTermsSetup::holdsUnsavedWork()
{
    return m_grid.isModified() != 0;
}

bool Shared_CustomerConsentTermsSetup::saveUnsavedWork()
{
    // onEnterKey gives no result of its own, so the outcome is read from saved.
    onEnterKey();
    return saved == 1;
}

void Shared_CustomerConsentTermsSetup::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kAddCommand:
        addTerm();
        return;
    case kEditCommand:
        editTerm();
        return;
    case kDeleteCommand:
        deleteTerm();
        return;
    case kSaveCommand:
        onEnterKey();
        return;
    case kCancelCommand:
        cancel();
        return;
    default:
        return;
    }
}

void Shared_CustomerConsentTermsSetup::addTerm()
{
    vokString term;
    // The text is asked for before the row is added, so a cancelled prompt leaves no empty row
    // behind.
    if (!askTerm(this, term))
        return;
    // The value goes to the current row, so this counts on addRow making the new row the current
    // one.
    if (m_grid.addRow() == 1)
        m_grid.setCurrentRowValue(kTermColumn, term);
}

void Shared_CustomerConsentTermsSetup::editTerm()
{
    int row = 0;
    // Without a selected row there is nothing to edit; a negative row number is treated the same
    // way.
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    vokString term;
    // Fills the prompt with the present text, so the user changes the term rather than typing it
    // again.
    m_grid.getCurrentRowValue(kTermColumn, term);
    if (askTerm(this, term))
        m_grid.setCurrentRowValue(kTermColumn, term);
}

void Shared_CustomerConsentTermsSetup::deleteTerm()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    if (askQuestion(u"Delete selected item?", u"Confirm Deletion", kYesNo) == kYes)
        m_grid.deleteCurrentRow();
}
