/*
 * Declares a form that is at once the panel holding the fields, the handler of its own buttons and
 * the listener for zip code changes. A controller panel stands between it and the list: records
 * come in through showRecord and go out through saveForm. Each widget is a direct member, so it
 * lives exactly as long as the form.
 */
#pragma once

// The supplier form of the vendors setup: name, address, zip code (which fills the city and state
// it knows), telephone and fax, and the contact's name, e-mail, telephone and extension.

#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokFormPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_VendorSetupForm : public vokFormPanel, public vokActionHandler, public vokDataChangeHandler {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_VendorSetupForm();
    ~Shared_VendorSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    // Answers 1 once the record is stored and the list view is asked for, and 0 after a refused
    // check, a missing controller or a failed save.
    int saveForm();

    vokTextField& getNameField() { return m_nameField; }
    vokTextField& getAddressField() { return m_addressField; }
    vokTextField& getZipCodeField() { return m_zipCodeField; }
    vokTextField& getCityField() { return m_cityField; }
    vokTextField& getTelephoneField() { return m_telephoneField; }
    vokTextField& getFaxField() { return m_faxField; }
    vokTextField& getContactNameField() { return m_contactNameField; }
    vokTextField& getContactEmailField() { return m_contactEmailField; }
    vokTextField& getContactPhoneField() { return m_contactPhoneField; }
    vokTextField& getExtensionField() { return m_extensionField; }
    vokComboBox& getStateCombo() { return m_stateCombo; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void buildPanel();

    // Number of the supplier being edited, blank for a new one; it is not shown in a field.
    vokString m_storedNumber;
    vokLabel m_heading;
    // One label for each entry of the table in buildPanel, so a further entry there needs a larger
    // array here.
    vokLabel m_labels[11];
    vokTextField m_nameField;
    vokTextField m_addressField;
    vokTextField m_zipCodeField;
    vokTextField m_cityField;
    vokTextField m_telephoneField;
    vokTextField m_faxField;
    vokTextField m_contactNameField;
    vokTextField m_contactEmailField;
    vokTextField m_contactPhoneField;
    vokTextField m_extensionField;
    vokComboBox m_stateCombo;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
