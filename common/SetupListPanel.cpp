/*
 * Lays out the grid and buttons of a setup list and routes clicks. Buttons arrive as command
 * numbers in actionPerformed, double clicks in mouseClicked; both end in the derived screen's edit
 * or delete, or in the list/form switch, which opens the form, takes the chosen key or closes the
 * window.
 */
#include "common/SetupListPanel.h"

#include "framework/Event.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

SetupListPanel::SetupListPanel(const vokString& keyField, const ButtonImages& images)
    : m_keyField(keyField)
{
    setUpButton(m_newButton, this, u"New", kNewCommand, images.newImage);
    setUpButton(m_editButton, this, u"Edit", kEditCommand, images.editImage);
    setUpButton(m_deleteButton, this, u"Delete", kDeleteCommand, images.deleteImage);
    setUpButton(m_selectButton, this, u"Select", kSelectCommand, images.selectImage);
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, images.doneImage);
    // Matches the initial selection mode of 0; setSelectionMode changes the two together.
    m_selectButton.setVisible(0);

    setInsets(0, 0, 0, 0);
    // The fourth column takes the spare width, pushing Select and Done to the right edge: a panel
    // 700 wide leaves it 200. The grid spans all six.
    for (int width : { 100, 100, 100, kFillSize, 100, 100 })
        addColumn(width);
    addRow(kFillSize);
    addRow(10);
    addRow(30);
    add(&m_grid, 0, 0, 6, 1, 0);
    add(&m_newButton, 0, 2, 1, 1, 0);
    add(&m_editButton, 1, 2, 1, 1, 0);
    add(&m_deleteButton, 2, 2, 1, 1, 0);
    add(&m_selectButton, 4, 2, 1, 1, 0);
    add(&m_doneButton, 5, 2, 1, 1, 0);
    m_grid.setMouseHandler(this);
}

SetupListPanel::~SetupListPanel() = default;

// Any number other than the first four commands gives the Done button.
vokButton& SetupListPanel::getButton(int command)
{
    switch (command) {
    case kNewCommand:
        return m_newButton;
    case kEditCommand:
        return m_editButton;
    case kDeleteCommand:
        return m_deleteButton;
    case kSelectCommand:
        return m_selectButton;
    default:
        return m_doneButton;
    }
}

void SetupListPanel::setSelectionMode(int flag)
{
    m_selectionMode = flag;
    m_selectButton.setVisible(flag ? 1 : 0);
}

void SetupListPanel::actionPerformed(ActionEvent& event)
{
    vokListFormControllerPanel* controller = getControllerPanel();
    // The cases are the same constants given to the buttons in the constructor, so a button and
    // its case must keep one number.
    switch (event.sourceId) {
    case kNewCommand:
        // New and Done do nothing while the panel has no controller.
        if (controller)
            controller->showNewRecordForm();
        return;
    case kEditCommand:
        editRecord();
        return;
    case kDeleteCommand:
        deleteRecord();
        return;
    case kSelectCommand:
        if (m_selectionMode)
            selectRecord();
        else
            editRecord();
        return;
    case kDoneCommand:
        if (controller)
            controller->closeWindow();
        return;
    default:
        return;
    }
}

void SetupListPanel::mouseClicked(MouseEvent& event)
{
    // A single click only reaches the grid's own handling; two or more act like the Select
    // command.
    if (event.clickCount <= 1)
        return;
    if (m_selectionMode)
        selectRecord();
    else
        editRecord();
}

void SetupListPanel::selectRecord()
{
    int row = 0;
    // Both tests must pass: the grid has to report a current row, and its index must not be
    // negative.
    if (m_grid.getCurrentRow(row) != 1 || row < 0) {
        showWarning(m_missingSelectionText, m_missingSelectionCaption, 0);
        return;
    }
    vokString key;
    // The key is read from the column named at construction, so that column must be one the screen
    // puts in its grid.
    m_grid.getCurrentRowValue(m_keyField, key);
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->chooseRecord(key);
}

void SetupListPanel::setMissingSelectionWarning(const vokString& text, const vokString& caption)
{
    m_missingSelectionText = text;
    m_missingSelectionCaption = caption;
}

bool SetupListPanel::confirmDeletion()
{
    constexpr int kYesNo = 5;
    constexpr int kYes = 1;
    // Only an explicit Yes confirms; every other answer, whatever its number, counts as a refusal.
    return askQuestion(u"Are you sure you want to delete the selected record?", u"Confirm Deletion", kYesNo) == kYes;
}
