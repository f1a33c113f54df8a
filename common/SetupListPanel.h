#pragma once

// The list side of the list/form setup screens (states, roles and the later setups): a grid of
// the table's rows over the buttons New, Edit, Delete, Select (shown in selection mode only) and
// Done. New asks the list/form switch for an empty form, Select or a double click hands the
// key of the current row to the opener in selection mode and edits the row otherwise, and Done
// closes the dialog. Each screen fills the grid, edits, deletes and saves its own records.

#include "framework/vokActionHandler.h"
#include "framework/vokListPanel.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class SetupListPanel : public vokListPanel, public vokActionHandler, public vokMouseHandler {
public:
    static constexpr int kNewCommand = 1;
    static constexpr int kEditCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kSelectCommand = 4;
    static constexpr int kDoneCommand = 5;

    // The pictures of the five buttons from the images folder, in command order; null for none.
    struct ButtonImages {
        const char16_t* newImage;
        const char16_t* editImage;
        const char16_t* deleteImage;
        const char16_t* selectImage;
        const char16_t* doneImage;
    };

    ~SetupListPanel() override;

    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    // Shows the Select button for a non-zero flag, hides it for 0.
    void setSelectionMode(int flag);
    // Shows the current row in the form; nothing without a current row.
    virtual void editRecord() = 0;
    virtual void deleteRecord() = 0;
    // Hands the key of the current row to the opener and closes the dialog; without a current
    // row a warning says to select one first.
    void selectRecord();
    // The text and caption of that warning; "Please select a record first!" and "No record
    // selected" unless a screen names its own.
    void setMissingSelectionWarning(const vokString& text, const vokString& caption);

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);
    int getSelectionMode() const { return m_selectionMode; }
    int getEditedRow() const { return m_editedRow; }

protected:
    SetupListPanel(const vokString& keyField, const ButtonImages& images);

    // Asks "Are you sure you want to delete the selected record?"; true for Yes.
    bool confirmDeletion();

    vokTable m_grid;
    int m_editedRow { -1 };

private:
    vokString m_keyField;
    vokString m_missingSelectionText { u"Please select a record first!" };
    vokString m_missingSelectionCaption { u"No record selected" };
    int m_selectionMode { 0 };
    vokButton m_newButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_selectButton;
    vokButton m_doneButton;
};
