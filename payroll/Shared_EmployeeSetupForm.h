#pragma once

// The employee form of the employees setup: one employee, new or existing, on three tabs (main
// data with picture and login, addresses with the contact, payroll and history). Save checks the
// names and hands the employee to the list, which writes it. The login password field is always
// shown empty: a password typed there replaces the stored one, an empty field keeps it. The "+"
// buttons add a user role or open the job titles; the zip codes fill their city and state.

#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokFormPanel.h"
#include "framework/vokListHandler.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokPicture.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

class EMPLOYEEINFO;
struct FieldFailure;

class Shared_EmployeeSetupForm : public vokFormPanel,
                                 public vokActionHandler,
                                 public vokListHandler,
                                 public vokDataChangeHandler {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kImportPictureCommand = 4;
    static constexpr int kScanPictureCommand = 5;

    Shared_EmployeeSetupForm();
    ~Shared_EmployeeSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;
    void dataChanged(ChangeEvent& event) override;

    // 1 when the list wrote the employee, else 0 (the form keeps what was typed).
    int saveForm();
    // The record the controls hold.
    void readRecord(EMPLOYEEINFO& employee);
    void acquirePicture(int scan);
    void editPositions();
    void addUserRole();

    vokTabbedPane& getTabs() { return m_tabs; }
    // The text fields by their column in table employee; the password field by "userpassword".
    vokTextField* findField(const vokString& column);
    vokComboBox& getGenderCombo() { return m_genderCombo; }
    vokComboBox& getMaritalCombo() { return m_maritalCombo; }
    vokComboBox& getRoleCombo() { return m_roleCombo; }
    vokComboBox& getTitleCombo() { return m_titleCombo; }
    vokComboBox& getStateCombo() { return m_stateCombo; }
    vokComboBox& getContactStateCombo() { return m_contactStateCombo; }
    vokComboBox& getCommissionMethodCombo() { return m_commissionMethodCombo; }
    vokCheckBox& getCommissionBox() { return m_commissionBox; }
    vokCheckBox& getOverrideBox() { return m_overrideBox; }
    vokPicture& getPicture() { return m_picture; }
    vokButton& getButton(int command);

private:
    // The dates, pay figures and rates as typed; false with the first that a field cannot hold.
    [[nodiscard]] bool checkFigures(FieldFailure& failure);
    void buildForm();
    void setUpButtons();
    void layOutPages();
    void placeLabelledControls();
    void setUpFields();
    void fillRoles();
    void fillTitles();

    vokTabbedPane m_tabs;
    vokTablePanel m_mainPage;
    vokTablePanel m_addressPage;
    vokTablePanel m_payrollPage;
    vokLabel m_labels[33];
    vokTablePanel m_informationGroup;
    vokTablePanel m_securityGroup;
    vokTablePanel m_payrollGroup;
    vokTablePanel m_historyGroup;
    vokTablePanel m_addressGroup;
    vokTablePanel m_contactGroup;
    vokPicture m_picture;

    vokTextField m_numberField;
    vokTextField m_firstNameField;
    vokTextField m_lastNameField;
    vokTextField m_telephoneField;
    vokTextField m_otherPhoneField;
    vokTextField m_birthDateField;
    vokTextField m_ssnField;
    vokTextField m_pictureFileField;
    vokTextField m_userNameField;
    vokTextField m_passwordField;
    vokTextField m_payRateField;
    vokTextField m_allowancesField;
    vokTextField m_withholdingField;
    vokTextField m_hireDateField;
    vokTextField m_terminationDateField;
    vokTextField m_managerField;
    vokTextField m_standingField;
    vokTextField m_addressField;
    vokTextField m_zipCodeField;
    vokTextField m_cityField;
    vokTextField m_contactNameField;
    vokTextField m_contactAddressField;
    vokTextField m_contactZipCodeField;
    vokTextField m_contactCityField;
    vokTextField m_contactPhoneField;
    vokTextField m_relationField;
    // Carried unseen, as stored, from the record shown to the save.
    vokTextField m_contactCellPhoneField;
    vokComboBox m_genderCombo;
    vokComboBox m_maritalCombo;
    vokComboBox m_roleCombo;
    vokComboBox m_titleCombo;
    vokComboBox m_stateCombo;
    vokComboBox m_contactStateCombo;
    vokCheckBox m_commissionBox;
    vokCheckBox m_overrideBox;
    vokTextField m_commissionRateField;
    vokComboBox m_commissionMethodCombo;
    vokButton m_importPictureButton;
    vokButton m_scanPictureButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    // The employee id of the record shown, which no control shows: kept so that a save does not
    // empty it.
    vokString m_employeeId;
};
