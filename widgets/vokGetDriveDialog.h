#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"

// Asks for a drive letter, "A" to "Z"; OK without a choice warns and stays open.
class vokGetDriveDialog : public vokDialog {
public:
    vokGetDriveDialog();
    ~vokGetDriveDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void acceptDrive();
    // The letter selected when the dialog opens; none is selected when it names no drive.
    void setProposedDrive(const vokString& drive) { m_proposedDrive = drive; }

    vokString getDriveText() const { return m_driveText; }
    int getOkFlag() const { return m_okFlag; }

private:
    vokComboBox m_driveList;
    vokLabel m_driveLabel;
    vokButton m_ok;
    vokButton m_cancel;
    int m_okFlag { 0 };
    vokString m_driveText;
    vokString m_proposedDrive;
};
