#include "payroll/Shared_EmployeeSetupForm.h"

#include "common/ActiveNamesake.h"
#include "common/DatabaseErrorText.h"
#include "common/EMPLOYEEINFO.h"
#include "common/EmployeeLoader.h"
#include "common/FieldCheck.h"
#include "common/PictureStep.h"
#include "common/StateLookup.h"
#include "common/ZipCodeFill.h"
#include "framework/Event.h"
#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "payroll/EmployeeSetupRows.h"
#include "payroll/Payroll.h"
#include "payroll/Shared_EmploymentPositions.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

constexpr int kRightAligned = 2;
constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr char16_t kSingle[] = u"Single Filing Status";
constexpr char16_t kMarried[] = u"Married Filing Status";
constexpr char16_t kByPercent[] = u"By Percent";
constexpr char16_t kByAmount[] = u"By Amount";

bool isYes(const vokString& flag)
{
    return flag.equals(u"Y");
}

// The typed texts against the widths of their columns in table employee, which a back end cuts
// a longer text to: false with the first that does not fit. A database that cannot describe the
// table leaves them unchecked.
bool checkTextWidths(const EMPLOYEEINFO& employee, FieldFailure& failure)
{
    const TypedText typed[] = {
        { u"firstname", employee.firstname, u"LBL_First_Name:" },
        { u"lastname", employee.lastname, u"LBL_Last_Name:" },
        { u"telephone", employee.telephone, u"LBL_Telephone:" },
        { u"cellphone", employee.cellphone, u"LBL_Other_Phone:" },
        { u"ssn", employee.ssn, u"LBL_Social_Security:" },
        { u"username", employee.username, u"LBL_Login_Username:" },
        { u"payrate", employee.payrate, u"LBL_Hourly_Pay_Rate:" },
        { u"number_of_allowances", employee.number_of_allowances, u"LBL_Total_Exemptions:" },
        { u"additional_withholding", employee.additional_withholding, u"LBL_Additional_Deduction_Amt:" },
        { u"commissionrate", employee.commissionrate, u"LBL_Commission_Rate:" },
        { u"manager", employee.manager, u"LBL_Manager's_Name:" },
        { u"employeestanding", employee.employeestanding, u"LBL_Employee_Standing:" },
        { u"address", employee.address, u"LBL_Employee_Address:" },
        { u"zipcode", employee.zipcode, u"LBL_Zipcode:" },
        { u"city", employee.city, u"LBL_City:" },
        { u"contactname", employee.contactname, u"LBL_Contact_Name:" },
        { u"contactaddress", employee.contactaddress, u"LBL_Contact_Address:" },
        { u"contactzipcode", employee.contactzipcode, u"LBL_Zipcode:" },
        { u"contactcity", employee.contactcity, u"LBL_Contact_City:" },
        { u"contactphone", employee.contactphone, u"LBL_Telephone:" },
        { u"relationtoemployee", employee.relationtoemployee, u"LBL_Relation_to_Employee:" },
    };
    return typedTextsFit(theApplication.getDatabase(), u"employee", typed, failure);
}
}

Shared_EmployeeSetupForm::Shared_EmployeeSetupForm()
{
    buildForm();
}

Shared_EmployeeSetupForm::~Shared_EmployeeSetupForm() = default;

vokButton& Shared_EmployeeSetupForm::getButton(int command)
{
    switch (command) {
    case kSaveCommand:
        return m_saveButton;
    case kImportPictureCommand:
        return m_importPictureButton;
    case kScanPictureCommand:
        return m_scanPictureButton;
    default:
        return m_cancelButton;
    }
}

void Shared_EmployeeSetupForm::buildForm()
{
    setUpButtons();
    layOutPages();
    placeLabelledControls();
    setUpFields();
}

void Shared_EmployeeSetupForm::setUpButtons()
{
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpButton(m_importPictureButton, this, u"LBL_Import_Picture_File", kImportPictureCommand,
        u"\\button_importpicture.gif");
    setUpButton(m_scanPictureButton, this, u"LBL_Scan_Picture", kScanPictureCommand, u"\\button_scanpicture.gif");
}

// The tabs above the Save and Cancel buttons, and each tab's two groups with their tracks.
void Shared_EmployeeSetupForm::layOutPages()
{
    constexpr int kFill = kFillSize;
    setInsets(0, 0, 0, 0);
    addTracks(*this, { kFill, 100, 3, 100 }, { kFill, 10, 30 });
    add(&m_tabs, 0, 0, 4, 1, 0);
    add(&m_saveButton, 1, 2, 1, 1, 0);
    add(&m_cancelButton, 3, 2, 1, 1, 0);

    const TwoGroupPage pages[] = {
        { &m_mainPage, u"Main", { kFill, 10, 140 }, &m_informationGroup, u"Employee Information", &m_securityGroup,
            u"Security Settings" },
        { &m_addressPage, u"Address", { 160, 10, kFill }, &m_addressGroup, u"Employee Address", &m_contactGroup,
            u"Contact Information" },
        { &m_payrollPage, u"Payroll and Commissions", { kFill, 10, 170 }, &m_payrollGroup, u"Payroll Information",
            &m_historyGroup, u"Employee History" },
    };
    addTwoGroupPages(m_tabs, pages);

    addTracks(m_informationGroup, { 140, 100, 100, kFill, 250 }, {});
    addRows(m_informationGroup, 9);
    addTracks(m_securityGroup, { 140, 100, 100, kFill }, {});
    addRows(m_securityGroup, 3);
    addTracks(m_payrollGroup, { 180, 100, 100, kFill }, {});
    addRows(m_payrollGroup, 9);
    addTracks(m_historyGroup, { 140, 100, 100, kFill }, {});
    addRows(m_historyGroup, 4);
    addTracks(m_addressGroup, { 140, 100, 100, kFill }, {});
    addRows(m_addressGroup, 4);
    addTracks(m_contactGroup, { 140, 100, 70, kFill }, {});
    addRows(m_contactGroup, 7);
}

void Shared_EmployeeSetupForm::placeLabelledControls()
{
    // Each labelled control: its group, row, label key and the columns it spans from column 1.
    struct Entry {
        vokTablePanel* group;
        int row;
        const char16_t* label;
        vokComponent* control;
        int span;
    };
    const Entry entries[] = {
        { &m_informationGroup, 0, u"LBL_Employee_No:", &m_numberField, 1 },
        { &m_informationGroup, 1, u"LBL_First_Name:", &m_firstNameField, 2 },
        { &m_informationGroup, 2, u"LBL_Last_Name:", &m_lastNameField, 2 },
        { &m_informationGroup, 3, u"LBL_Telephone:", &m_telephoneField, 2 },
        { &m_informationGroup, 4, u"LBL_Other_Phone:", &m_otherPhoneField, 2 },
        { &m_informationGroup, 5, u"LBL_Gender:", &m_genderCombo, 1 },
        { &m_informationGroup, 6, u"LBL_Date_Of_Birth:", &m_birthDateField, 2 },
        { &m_informationGroup, 7, u"LBL_Social_Security:", &m_ssnField, 2 },
        { &m_informationGroup, 8, u"LBL_Marital_Status:", &m_maritalCombo, 2 },
        { &m_securityGroup, 0, u"LBL_Belongs_To_User_Role:", &m_roleCombo, 2 },
        { &m_securityGroup, 1, u"LBL_Login_Username:", &m_userNameField, 2 },
        { &m_securityGroup, 2, u"LBL_Login_Password:", &m_passwordField, 2 },
        { &m_payrollGroup, 0, u"LBL_Employment_Title:", &m_titleCombo, 2 },
        { &m_payrollGroup, 1, u"LBL_Hourly_Pay_Rate:", &m_payRateField, 1 },
        { &m_payrollGroup, 2, nullptr, &m_commissionBox, 2 },
        { &m_payrollGroup, 4, u"LBL_Total_Exemptions:", &m_allowancesField, 1 },
        { &m_payrollGroup, 5, u"LBL_Additional_Deduction_Amt:", &m_withholdingField, 1 },
        { &m_historyGroup, 0, u"LBL_Hire_Date:", &m_hireDateField, 1 },
        { &m_historyGroup, 1, u"LBL_Termination_Date:", &m_terminationDateField, 1 },
        { &m_historyGroup, 2, u"LBL_Manager's_Name:", &m_managerField, 2 },
        { &m_historyGroup, 3, u"LBL_Employee_Standing:", &m_standingField, 2 },
        { &m_addressGroup, 0, u"LBL_Employee_Address:", &m_addressField, 3 },
        { &m_addressGroup, 1, u"LBL_Zipcode:", &m_zipCodeField, 1 },
        { &m_addressGroup, 2, u"LBL_City:", &m_cityField, 2 },
        { &m_addressGroup, 3, u"LBL_State:", &m_stateCombo, 2 },
        { &m_contactGroup, 0, u"LBL_Contact_Name:", &m_contactNameField, 2 },
        { &m_contactGroup, 1, u"LBL_Contact_Address:", &m_contactAddressField, 3 },
        { &m_contactGroup, 2, u"LBL_Zipcode:", &m_contactZipCodeField, 1 },
        { &m_contactGroup, 3, u"LBL_Contact_City:", &m_contactCityField, 2 },
        { &m_contactGroup, 4, u"LBL_State:", &m_contactStateCombo, 2 },
        { &m_contactGroup, 5, u"LBL_Telephone:", &m_contactPhoneField, 2 },
        { &m_contactGroup, 6, u"LBL_Relation_to_Employee:", &m_relationField, 2 },
    };
    int labelIndex = 0;
    for (const Entry& entry : entries) {
        if (entry.label) {
            vokLabel& label = m_labels[labelIndex++];
            label.setText(entry.label);
            label.setAlignment(kRightAligned);
            entry.group->add(&label, 0, entry.row, 1, 1, 0);
        }
        entry.group->add(entry.control, 1, entry.row, entry.span, 1, 0);
    }
    m_informationGroup.add(&m_pictureFileField, 4, 0, 1, 1, 0);
    m_informationGroup.add(&m_picture, 4, 1, 1, 6, 0);
    m_informationGroup.add(&m_importPictureButton, 4, 7, 1, 1, 0);
    m_informationGroup.add(&m_scanPictureButton, 4, 8, 1, 1, 0);
}

// The fields' modes and handlers, and the choices of the lists.
void Shared_EmployeeSetupForm::setUpFields()
{
    m_numberField.setEnabled(0);
    m_pictureFileField.setEnabled(0);
    for (vokTextField* phone : { &m_telephoneField, &m_otherPhoneField, &m_contactPhoneField })
        phone->setPhoneMode();
    for (vokTextField* date : { &m_birthDateField, &m_hireDateField, &m_terminationDateField })
        date->setDateMode();
    m_ssnField.setMask(u"###-##-####");
    m_passwordField.setPasswordMode();
    m_commissionBox.setText(u"LBL_Works_On_Commission");

    m_titleCombo.setAddButton(1);
    m_roleCombo.setAddButton(1);
    m_titleCombo.setListHandler(this);
    m_roleCombo.setListHandler(this);
    m_zipCodeField.setDataChangeHandler(this);
    m_contactZipCodeField.setDataChangeHandler(this);

    fillRoles();
    fillTitles();
    fillStatesComboBox(m_stateCombo);
    fillStatesComboBox(m_contactStateCombo);
    for (const char16_t* text : { u"M", u"F" })
        m_genderCombo.addItem(text, vokString(), 1);
    for (const char16_t* text : { kSingle, kMarried })
        m_maritalCombo.addItem(text, vokString(), 1);
    for (const char16_t* text : { kByPercent, kByAmount })
        m_commissionMethodCombo.addItem(text, vokString(), 1);
}

void Shared_EmployeeSetupForm::fillRoles()
{
    m_roleCombo.removeAllItems();
    std::vector<PayrollChoice> roles;
    if (!readRoleChoices(theApplication.getDatabase(), roles))
        return;
    for (const PayrollChoice& role : roles)
        m_roleCombo.addItem(role.text, role.number, 1);
}

void Shared_EmployeeSetupForm::fillTitles()
{
    m_titleCombo.removeAllItems();
    std::vector<vokString> titles;
    if (!readPositionTitles(theApplication.getDatabase(), titles))
        return;
    for (const vokString& title : titles)
        m_titleCombo.addItem(title, vokString(), 1);
}

vokTextField* Shared_EmployeeSetupForm::findField(const vokString& column)
{
    struct Named {
        const char16_t* column;
        vokTextField* field;
    };
    const Named fields[] = {
        { u"identityemployeeno", &m_numberField },
        { u"firstname", &m_firstNameField },
        { u"lastname", &m_lastNameField },
        { u"telephone", &m_telephoneField },
        { u"cellphone", &m_otherPhoneField },
        { u"dob", &m_birthDateField },
        { u"ssn", &m_ssnField },
        { u"picturefilename", &m_pictureFileField },
        { u"username", &m_userNameField },
        { u"userpassword", &m_passwordField },
        { u"payrate", &m_payRateField },
        { u"number_of_allowances", &m_allowancesField },
        { u"additional_withholding", &m_withholdingField },
        { u"hiredate", &m_hireDateField },
        { u"terminationdate", &m_terminationDateField },
        { u"manager", &m_managerField },
        { u"employeestanding", &m_standingField },
        { u"address", &m_addressField },
        { u"zipcode", &m_zipCodeField },
        { u"city", &m_cityField },
        { u"contactname", &m_contactNameField },
        { u"contactaddress", &m_contactAddressField },
        { u"contactzipcode", &m_contactZipCodeField },
        { u"contactcity", &m_contactCityField },
        { u"contactphone", &m_contactPhoneField },
        { u"relationtoemployee", &m_relationField },
        { u"contactcellphone", &m_contactCellPhoneField },
        { u"commissionrate", &m_commissionRateField },
    };
    for (const Named& named : fields) {
        if (column.compare(named.column) == 0)
            return named.field;
    }
    return nullptr;
}

void Shared_EmployeeSetupForm::clearForm()
{
    for (vokTextField* field : { &m_numberField, &m_firstNameField, &m_lastNameField, &m_telephoneField,
             &m_otherPhoneField, &m_birthDateField, &m_ssnField, &m_pictureFileField, &m_userNameField, &m_passwordField,
             &m_payRateField, &m_allowancesField, &m_withholdingField, &m_hireDateField, &m_terminationDateField,
             &m_managerField, &m_standingField, &m_addressField, &m_zipCodeField, &m_cityField, &m_contactNameField,
             &m_contactAddressField, &m_contactZipCodeField, &m_contactCityField, &m_contactPhoneField, &m_relationField,
             &m_contactCellPhoneField, &m_commissionRateField })
        field->setText(vokString());
    m_picture.setImage(vokString(), 0);
    for (vokComboBox* combo : { &m_titleCombo, &m_roleCombo, &m_genderCombo, &m_maritalCombo, &m_commissionMethodCombo })
        combo->selectIndex(-1);
    if (m_stateCombo.selectValue(vokString()) != 1)
        m_stateCombo.selectIndex(-1);
    if (m_contactStateCombo.selectValue(vokString()) != 1)
        m_contactStateCombo.selectIndex(-1);
    m_commissionBox.setChecked(0);
    m_overrideBox.setChecked(0);
    m_employeeId = vokString();
    m_importPictureButton.setEnabled(0);
    m_scanPictureButton.setEnabled(0);
}

void Shared_EmployeeSetupForm::showRecord(void* record)
{
    auto* employee = static_cast<EMPLOYEEINFO*>(record);
    if (!employee)
        return;
    clearForm();
    for (const EmployeeColumn& column : employeeColumns()) {
        if (vokTextField* field = findField(column.column))
            field->setText(employee->*column.field);
    }
    m_numberField.setText(employee->identityemployeeno);
    // The stored password never comes back into the form.
    m_passwordField.setText(vokString());
    m_employeeId = employee->employeeid;
    m_picture.setImage(employee->picturefilename, 0);

    if (employee->gender.length() > 0)
        m_genderCombo.selectText(employee->gender);
    if (employee->identityroleid.length() > 0)
        m_roleCombo.selectValue(employee->identityroleid);
    if (employee->commissionMethod.equals(u"P"))
        m_commissionMethodCombo.selectText(kByPercent);
    else if (employee->commissionMethod.equals(u"A"))
        m_commissionMethodCombo.selectText(kByAmount);
    if (employee->marital_status.equals(u"M"))
        m_maritalCombo.selectText(kMarried);
    else if (employee->marital_status.equals(u"S"))
        m_maritalCombo.selectText(kSingle);
    if (employee->state.length() > 0)
        m_stateCombo.selectValue(employee->state);
    if (employee->contactstate.length() > 0)
        m_contactStateCombo.selectValue(employee->contactstate);
    if (employee->workposition.length() > 0)
        m_titleCombo.selectText(employee->workposition);
    m_commissionBox.setChecked(isYes(employee->worksoncommission) ? 1 : 0);
    m_overrideBox.setChecked(isYes(employee->overrideitemcommission) ? 1 : 0);
    m_importPictureButton.setEnabled(1);
    m_scanPictureButton.setEnabled(1);
}

void Shared_EmployeeSetupForm::readRecord(EMPLOYEEINFO& employee)
{
    const vokTextField* masked[] = { &m_telephoneField, &m_otherPhoneField, &m_contactPhoneField, &m_birthDateField,
        &m_hireDateField, &m_terminationDateField, &m_ssnField };
    for (const EmployeeColumn& column : employeeColumns()) {
        vokTextField* field = findField(column.column);
        if (!field)
            continue;
        bool isMasked = std::find(std::begin(masked), std::end(masked), field) != std::end(masked);
        employee.*column.field = isMasked ? maskedText(*field) : field->getText();
    }
    employee.identityemployeeno = m_numberField.getText();
    employee.userpassword = m_passwordField.getText();
    employee.employeeid = m_employeeId;
    employee.gender = m_genderCombo.getSelectedText();
    employee.workposition = m_titleCombo.getSelectedText();
    employee.identityroleid = m_roleCombo.getSelectedValue();
    employee.state = m_stateCombo.getSelectedValue();
    employee.contactstate = m_contactStateCombo.getSelectedValue();
    employee.worksoncommission = m_commissionBox.isChecked() ? u"Y" : u"N";
    employee.overrideitemcommission = m_overrideBox.isChecked() ? u"Y" : u"N";
    employee.commissionMethod = m_commissionMethodCombo.getSelectedText().compare(kByAmount) == 0 ? u"A" : u"P";
    employee.marital_status = m_maritalCombo.getSelectedText().compare(kMarried) == 0 ? u"M" : u"S";
}

bool Shared_EmployeeSetupForm::checkFigures(FieldFailure& failure)
{
    struct Check {
        const char16_t* caption;
        vokTextField* field;
        FieldKind kind;
    };
    const Check checks[] = {
        { u"LBL_Date_Of_Birth:", &m_birthDateField, FieldKind::Date },
        { u"LBL_Hourly_Pay_Rate:", &m_payRateField, FieldKind::Money },
        { u"LBL_Total_Exemptions:", &m_allowancesField, FieldKind::WholeNumber },
        { u"LBL_Additional_Deduction_Amt:", &m_withholdingField, FieldKind::Money },
        { u"LBL_Commission_Rate:", &m_commissionRateField, FieldKind::Rate },
        { u"LBL_Hire_Date:", &m_hireDateField, FieldKind::Date },
        { u"LBL_Termination_Date:", &m_terminationDateField, FieldKind::Date },
    };
    for (const Check& check : checks) {
        // A date field shows its mask when empty.
        vokString text = check.kind == FieldKind::Date ? maskedText(*check.field) : check.field->getText();
        if (!checkField(FieldRule(captionFieldName(check.caption), check.kind), text, failure))
            return false;
    }
    return true;
}

int Shared_EmployeeSetupForm::saveForm()
{
    vokString firstName = m_firstNameField.getText();
    vokString lastName = m_lastNameField.getText();
    // A name of blanks only is none: the employee is listed and chosen by it.
    if (vokString(firstName).trim().length() == 0) {
        showWarning(u"Please enter a first name", u"Error", 0);
        return 0;
    }
    if (vokString(lastName).trim().length() == 0) {
        showWarning(u"Please enter a last name", u"Error", 0);
        return 0;
    }
    EMPLOYEEINFO employee;
    readRecord(employee);
    FieldFailure failure;
    if (!checkFigures(failure) || !checkTextWidths(employee, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    if (m_numberField.getText().toInt() <= 0) {
        bool found = hasActiveNamesake(theApplication.getDatabase(), u"employee", u"firstname", u"lastname", firstName, lastName);
        if (found
            && askQuestion(u"Another employee with the same first and last name already exists, add this employee anyway?",
                   u"Duplicate name found", kYesNo)
                != kYes)
            return 0;
    }
    vokListFormControllerPanel* controller = getControllerPanel();
    if (!controller || controller->saveRecord(&employee) != 1)
        return 0;
    // The password is stored; the field does not keep it.
    m_passwordField.setText(vokString());
    return 1;
}

void Shared_EmployeeSetupForm::actionPerformed(ActionEvent& event)
{
    int source = event.secondId;
    if (source == m_saveButton.getId()) {
        // Every failed save has said why in a box of its own.
        if (saveForm() != 1)
            return;
        if (vokListFormControllerPanel* controller = getControllerPanel())
            controller->showListView();
    } else if (source == m_cancelButton.getId()) {
        if (vokListFormControllerPanel* controller = getControllerPanel())
            controller->showListView();
    } else if (source == m_importPictureButton.getId()) {
        acquirePicture(0);
    } else if (source == m_scanPictureButton.getId()) {
        acquirePicture(1);
    }
}

void Shared_EmployeeSetupForm::plusButtonPressed(vokComponent* source)
{
    if (source == &m_titleCombo)
        editPositions();
    else if (source == &m_roleCombo)
        addUserRole();
}

void Shared_EmployeeSetupForm::listNotification(vokComponent*)
{
}

void Shared_EmployeeSetupForm::lookupButtonPressed(vokComponent*)
{
}

void Shared_EmployeeSetupForm::dataChanged(ChangeEvent& event)
{
    vokTextField* city = nullptr;
    vokComboBox* state = nullptr;
    if (event.sourceId == m_zipCodeField.getId()) {
        city = &m_cityField;
        state = &m_stateCombo;
    } else if (event.sourceId == m_contactZipCodeField.getId()) {
        city = &m_contactCityField;
        state = &m_contactStateCombo;
    } else {
        return;
    }
    fillCityAndState(event.newText, *city, *state);
}

void Shared_EmployeeSetupForm::acquirePicture(int scan)
{
    vokString number = m_numberField.getText();
    if (number.toInt() <= 0)
        return;
    takePicture(*this, scan == 0 ? PictureSource::File : PictureSource::Scanner, vokString(u"emp") + number,
        pictureScanner(), m_picture, m_pictureFileField);
}

void Shared_EmployeeSetupForm::editPositions()
{
    if (!theApplication.hasRight(u"PROCESS_EMPLOYEERECORDS")) {
        showWarning(u"You do not have sufficient rights to add employment positions.", u"Insufficient Privileges", 0);
        return;
    }
    Shared_EmploymentPositions positions;
    positions.showModal(getWindow());
    if (positions.saved != 1)
        return;
    fillTitles();
    if (positions.lastAddedTitle.length() > 0)
        m_titleCombo.selectText(positions.lastAddedTitle);
}

void Shared_EmployeeSetupForm::addUserRole()
{
    if (!theApplication.hasRight(u"PROCESS_USERROLES")) {
        showWarning(u"You do not have sufficient rights to add new roles.", u"Insufficient Privileges", 0);
        return;
    }
    vokString name;
    int password = 0;
    if (promptForString(getWindow(), u"Please enter the new security code you wish to add:", name, password, vokString()) != 1)
        return;
    vokDatabase* database = theApplication.getDatabase();
    if (FieldFailure failure; !ColumnWidths(database, u"userroles").fits(u"rolename", name, u"Role Name", failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    vokString number;
    RoleAdd outcome = RoleAdd::Failed;
    Status added = addUserRoleRow(database, name, number, outcome);
    switch (outcome) {
    case RoleAdd::Unread:
        return;
    case RoleAdd::Exists:
        showWarning(u"Role already exists!", vokString(), 0);
        return;
    case RoleAdd::Failed:
        showWarning(failureText(u"Error adding a new record to the database", added), u"Error", 0);
        return;
    case RoleAdd::Added:
        break;
    }
    int index = m_roleCombo.addItem(name, number, 1);
    if (index >= 0)
        m_roleCombo.selectIndex(index);
}
