#include "widgets/vokGetDriveDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokGetDriveDialog::vokGetDriveDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGetDriveDialog::~vokGetDriveDialog() = default;

void vokGetDriveDialog::buildUI(WindowEvent&)
{
    setSize(400, 160);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::None);
    m_driveLabel.setText(u"LBL_Drive");
    m_driveLabel.setAlignment(0);
    m_driveList.removeAllItems();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        char16_t text[2] = { letter, 0 };
        m_driveList.addItem(text, vokString(), 1);
    }
    if (m_proposedDrive.length() > 0)
        (void)m_driveList.selectText(m_proposedDrive); // A text that is no drive leaves nothing selected.
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, kFillTrack, 100, 100 }, { 25, 25, 10, 25 });
    pane.add(&m_driveLabel, 0, 0, 4, 1, 0);
    pane.add(&m_driveList, 0, 1, 4, 1, 0);
    pane.add(&m_ok, 2, 3, 1, 1, 0);
    pane.add(&m_cancel, 3, 3, 1, 1, 0);
}

void vokGetDriveDialog::acceptDrive()
{
    m_driveText = m_driveList.getSelectedText();
    vokString trimmed = m_driveText;
    if (trimmed.trim().length() == 0) {
        showWarning(u"Please select a drive", u"No drive selected", 0);
        return;
    }
    m_okFlag = 1;
    closeWindow();
}

void vokGetDriveDialog::onEnterKey()
{
    acceptDrive();
}

void vokGetDriveDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
