/*
 * Runs a small modal editor whose widgets the caller reads after it closes. OK goes through
 * accept(), which sets m_accepted and closes only when the name fits its database column; Cancel
 * closes and leaves m_accepted at 0.
 */
#include "inventory/Shared_Category.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

Shared_Category::Shared_Category()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_Category::~Shared_Category() = default;

void Shared_Category::buildUI(WindowEvent&)
{
    setTitle(u"Product Category");
    setSize(450, 200);
    setCentered(1);
    // Only the answer is cleared here. The name field and the box are left alone because a caller
    // may have filled them before showing the dialog, as modifyCategory does.
    m_accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    m_reportSeparatelyBox.setText(u"Report Separately");
    m_nameLabel.setText(u"Category Name:");
    m_nameLabel.setAlignment(kRight);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 150, 100, 100, vokTablePanel::kFillSize })
        pane->addColumn(width);
    for (int height : { 25, 25, 15, 30 })
        pane->addRow(height);
    pane->add(&m_nameLabel, 1, 0, 1, 1, 0);
    pane->add(&m_nameField, 2, 0, 2, 1, 0);
    pane->add(&m_reportSeparatelyBox, 2, 1, 2, 1, 0);
    pane->add(&m_okButton, 2, 3, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 3, 1, 1, 0);
}

// A name longer than its column keeps the dialog open with the entry, before the list compares
// or stores it.
void Shared_Category::accept()
{
    // The copy is trimmed for the check while the field keeps the text as typed, so a caller that
    // wants a trimmed name has to trim it again.
    vokString name = m_nameField.getText();
    name.trim();
    const TypedText typed[] = { { u"categoryname", name, u"Category Name:" } };
    if (FieldFailure failure; !typedTextsFit(theApplication.getDatabase(), u"categories", typed, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    m_accepted = 1;
    closeWindow();
}

void Shared_Category::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        accept();
    else if (event.sourceId == kCancelCommand)
        closeWindow();
}
