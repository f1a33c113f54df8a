/*
 * Lays out the supplier form, fills it from a record, and on Save checks the typed text and hands
 * a new record to the controller panel. m_storedNumber ties these steps together: clearForm blanks
 * it, showRecord takes it from the record, and saveForm reads it to tell a new supplier from an
 * edited one. A save that fails returns before the switch to the list view and clears no field.
 * Changes of the zip code arrive through dataChanged, which passes them on to fill the city and
 * state.
 */
#include "inventory/Shared_VendorSetupForm.h"

#include "common/ActiveNamesake.h"
#include "common/FieldCheck.h"
#include "common/SUPPLIERINFO.h"
#include "common/StateLookup.h"
#include "common/ZipCodeFill.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

Shared_VendorSetupForm::Shared_VendorSetupForm()
{
    buildPanel();
}

Shared_VendorSetupForm::~Shared_VendorSetupForm() = default;

void Shared_VendorSetupForm::buildPanel()
{
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    int rowHeight = theApplication.getRowHeight();
    setInsets(20, 20, 20, 20);
    // Ten columns and ten rows, both counted from 0. The fill-sized first and last ones take the
    // spare room around the fixed columns, which come to 700 (50 + 50 + 6 x 100).
    for (int width : { kFillSize, 50, 50, 100, 100, 100, 100, 100, 100, kFillSize })
        addColumn(width);
    addRow(kFillSize);
    for (int row = 0; row < 8; ++row)
        addRow(rowHeight);
    addRow(kFillSize);

    m_heading.setText(u"LBL_Vendor_Information");
    m_heading.setAlignment(kCentred);
    m_heading.setFont(u"Arial", 18, 0, 0);
    m_heading.setTextColor(vokColor(53, 102, 153));
    add(&m_heading, 3, 0, 6, 1, 0);

    // Label text, label column (spanning two unless it stands beside another field), row, and the
    // field with its column and span.
    struct Entry {
        const char16_t* text;
        int labelColumn;
        int row;
        vokComponent* field;
        int fieldColumn;
        int span;
    };
    // Row 3 is the fullest: its labels start in columns 1, 4 and 7, and its fields take column 3,
    // columns 5 to 6 and column 8. A label in column 1 covers both 50-wide columns, so it gets the
    // same 100 as the others.
    const Entry entries[] = {
        { u"LBL_Name:", 1, 1, &m_nameField, 3, 4 },
        { u"LBL_Address:", 1, 2, &m_addressField, 3, 6 },
        { u"LBL_Zipcode:", 1, 3, &m_zipCodeField, 3, 1 },
        { u"LBL_City:", 4, 3, &m_cityField, 5, 2 },
        { u"LBL_State:", 7, 3, &m_stateCombo, 8, 1 },
        { u"LBL_Telephone:", 1, 4, &m_telephoneField, 3, 2 },
        { u"LBL_Fax:", 1, 5, &m_faxField, 3, 2 },
        { u"LBL_Contact_Name:", 1, 6, &m_contactNameField, 3, 4 },
        { u"LBL_Contact_Email:", 1, 7, &m_contactEmailField, 3, 4 },
        { u"LBL_Telephone:", 1, 8, &m_contactPhoneField, 3, 2 },
        { u"LBL_Ext:", 5, 8, &m_extensionField, 6, 1 },
    };
    int index = 0;
    for (const Entry& entry : entries) {
        vokLabel& label = m_labels[index++];
        label.setText(entry.text);
        label.setAlignment(kRight);
        add(&label, entry.labelColumn, entry.row, entry.labelColumn == 1 ? 2 : 1, 1, 0);
        add(entry.field, entry.fieldColumn, entry.row, entry.span, 1, 0);
    }
    // Column 8 is free in rows 7 and 8, since the e-mail and extension fields both end at column
    // 6.
    add(&m_saveButton, 8, 7, 1, 1, 0);
    add(&m_cancelButton, 8, 8, 1, 1, 0);

    fillStatesComboBox(m_stateCombo);
    // The handler is set once the states are loaded, so that dataChanged has a filled combo to
    // choose from.
    m_zipCodeField.setDataChangeHandler(this);
    m_telephoneField.setPhoneMode();
    m_contactPhoneField.setPhoneMode();
}

void Shared_VendorSetupForm::clearForm()
{
    for (vokTextField* field : { &m_nameField, &m_addressField, &m_zipCodeField, &m_cityField, &m_telephoneField,
             &m_faxField, &m_contactNameField, &m_contactEmailField, &m_contactPhoneField, &m_extensionField })
        field->setText(vokString());
    // Without this the next save would still count as an edit of the supplier shown before.
    m_storedNumber = vokString();
    m_stateCombo.selectIndex(-1);
}

void Shared_VendorSetupForm::showRecord(void* record)
{
    // The pointer carries no type, so the caller must pass a SUPPLIERINFO. Null leaves the form as
    // it was.
    auto* supplier = static_cast<SUPPLIERINFO*>(record);
    if (!supplier)
        return;
    m_storedNumber = supplier->supplierNumber;
    m_nameField.setText(supplier->name);
    m_addressField.setText(supplier->address);
    m_cityField.setText(supplier->city);
    m_zipCodeField.setText(supplier->zipCode);
    m_telephoneField.setText(supplier->telephone);
    m_faxField.setText(supplier->fax);
    m_contactNameField.setText(supplier->contactName);
    m_contactPhoneField.setText(supplier->contactPhone);
    m_extensionField.setText(supplier->contactExtension);
    m_contactEmailField.setText(supplier->contactEmail);
    // A state that the combo cannot select clears the choice; otherwise the state of the supplier
    // shown before would stay and be saved with this one.
    if (m_stateCombo.selectValue(supplier->state) != 1)
        m_stateCombo.selectIndex(-1);
}

void Shared_VendorSetupForm::dataChanged(ChangeEvent& event)
{
    // The text of another component must not be looked up as a zip code.
    if (event.sourceId != m_zipCodeField.getId())
        return;
    fillCityAndState(event.newText, m_cityField, m_stateCombo);
}

int Shared_VendorSetupForm::saveForm()
{
    vokString name = m_nameField.getText();
    // The name is what the vendor is chosen by: one of blanks only is none.
    vokString typedName = name;
    // Only the copy is trimmed. A name of three blanks comes to length 0 and is refused, while "
    // abc " passes and goes into the record with its blanks.
    if (typedName.trim().length() == 0) {
        showWarning(u"Please enter a supplier name", u"Error", 0);
        return 0;
    }
    // The telephones take ten digits at most as typed; the other texts are checked against their columns.
    const TypedText typed[] = {
        { u"suppliername", name, u"LBL_Name:" },
        { u"supplieraddress", m_addressField.getText(), u"LBL_Address:" },
        { u"supplierzipcode", m_zipCodeField.getText(), u"LBL_Zipcode:" },
        { u"suppliercity", m_cityField.getText(), u"LBL_City:" },
        { u"supplierfax", m_faxField.getText(), u"LBL_Fax:" },
        { u"contactname", m_contactNameField.getText(), u"LBL_Contact_Name:" },
        { u"contactemail", m_contactEmailField.getText(), u"LBL_Contact_Email:" },
        { u"contactextension", m_extensionField.getText(), u"LBL_Ext:" },
    };
    FieldFailure failure;
    // Runs before the record is built, so a text that does not fit ends the save with nothing
    // handed over.
    if (!typedTextsFit(theApplication.getDatabase(), u"suppliers", typed, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    // No positive number means a new supplier, and only then is the name looked up. The lookup is
    // not given the supplier's own number, so it could not leave out the row of one being edited.
    if (m_storedNumber.toInt() <= 0) {
        if (hasActiveNamesake(theApplication.getDatabase(), u"suppliers", u"suppliername", name)) {
            showWarning(u"Another supplier with the same name already exists!", u"Duplicate name found", 0);
            return 0;
        }
    }
    SUPPLIERINFO supplier;
    supplier.supplierNumber = m_storedNumber;
    supplier.name = name;
    supplier.address = m_addressField.getText();
    supplier.city = m_cityField.getText();
    supplier.state = m_stateCombo.getSelectedValue();
    supplier.zipCode = m_zipCodeField.getText();
    supplier.telephone = m_telephoneField.getText();
    supplier.fax = m_faxField.getText();
    supplier.contactName = m_contactNameField.getText();
    supplier.contactPhone = m_contactPhoneField.getText();
    supplier.contactExtension = m_extensionField.getText();
    supplier.contactEmail = m_contactEmailField.getText();
    vokListFormControllerPanel* controller = getControllerPanel();
    // A missing controller counts as a failed save. After a failure m_storedNumber keeps its value
    // even if the local record was given a number, so another try at a new supplier is again
    // treated as new.
    if (!controller || controller->saveRecord(&supplier) != 1)
        return 0;
    // Saving a new supplier puts the drawn number into the record. Taking it over here makes a
    // later save of the same form an edit of that row.
    m_storedNumber = supplier.supplierNumber;
    controller->showListView();
    return 1;
}

// The buttons are told apart by component id, not by the command constants. Cancel returns to the
// list without saving.
void Shared_VendorSetupForm::actionPerformed(ActionEvent& event)
{
    if (event.secondId == m_saveButton.getId()) {
        saveForm();
    } else if (event.secondId == m_cancelButton.getId()) {
        if (vokListFormControllerPanel* controller = getControllerPanel())
            controller->showListView();
    }
}
