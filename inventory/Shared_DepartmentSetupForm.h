/*
 * Declares a form panel that is also the action handler of its own buttons and box. clearForm and
 * showRecord prepare it for a new or an existing department, and saveForm hands the entries over.
 */
#pragma once

// The department form of the departments setup: name, report-separately box, location, remark
// and manager, with Save and Cancel.

#include "framework/vokActionHandler.h"
#include "framework/vokFormPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_DepartmentSetupForm : public vokFormPanel, public vokActionHandler {
public:
    // buildPanel gives these ids to the widgets, while actionPerformed tells senders apart by
    // component id.
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kReportSeparatelyCommand = 3;

    Shared_DepartmentSetupForm();
    ~Shared_DepartmentSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;

    int saveForm();

    vokTextField& getNameField() { return m_nameField; }
    vokTextField& getLocationField() { return m_locationField; }
    vokTextField& getRemarkField() { return m_remarkField; }
    vokTextField& getManagerField() { return m_managerField; }
    vokCheckBox& getReportSeparatelyBox() { return m_reportSeparatelyBox; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void buildPanel();

    // Number of the department being edited, empty for a new one. It is set by showRecord, emptied
    // by clearForm and renewed after a successful save.
    vokString m_storedNumber;
    vokLabel m_nameLabel;
    vokLabel m_locationLabel;
    vokLabel m_remarkLabel;
    vokLabel m_managerLabel;
    vokTextField m_nameField;
    vokTextField m_locationField;
    vokTextField m_remarkField;
    vokTextField m_managerField;
    vokCheckBox m_reportSeparatelyBox;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
