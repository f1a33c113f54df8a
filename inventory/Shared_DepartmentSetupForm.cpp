/*
 * Edits one department and passes it on through the controller panel. showRecord fills the fields
 * from a DEPARTMENTINFO and remembers its number; saveForm checks the entries, builds a fresh
 * DEPARTMENTINFO and has the controller save it. m_storedNumber links the two: empty means a new
 * department, a number means an existing one. After a good save or a cancel the list view returns.
 */
#include "inventory/Shared_DepartmentSetupForm.h"

#include "common/DEPARTMENTINFO.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "inventory/InventoryInternal.h"
#include "widgets/vokListFormControllerPanel.h"

using namespace inventory_internal;

Shared_DepartmentSetupForm::Shared_DepartmentSetupForm()
{
    buildPanel();
}

Shared_DepartmentSetupForm::~Shared_DepartmentSetupForm() = default;

void Shared_DepartmentSetupForm::buildPanel()
{
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    m_reportSeparatelyBox.setText(u"LBL_Report_Separately");
    m_reportSeparatelyBox.setCommandId(kReportSeparatelyCommand);
    m_reportSeparatelyBox.setActionHandler(this);

    int rowHeight = theApplication.getRowHeight();
    setInsets(20, 20, 20, 20);
    for (int width : { kFillSize, 120, 80, 80, 80, 80, 120, kFillSize })
        addColumn(width);
    // Row 0 stretches, rows 1 to 5 take the five lines below, row 6 is a gap of 10, and rows 7 and
    // 8 hold Save and Cancel. A further line means moving the button rows as well.
    addRow(kFillSize);
    for (int row = 0; row < 5; ++row)
        addRow(rowHeight);
    addRow(10);
    addRow(rowHeight);
    addRow(rowHeight);
    addRow(kFillSize);

    // One form row. A null label leaves the label columns empty, as for the check box, which
    // carries its own text.
    struct Line {
        vokLabel* label;
        const char16_t* text;
        vokComponent* field;
        int span;
    };
    const Line lines[] = {
        { &m_nameLabel, u"LBL_Department_Name:", &m_nameField, 3 },
        { nullptr, nullptr, &m_reportSeparatelyBox, 3 },
        { &m_locationLabel, u"LBL_Location:", &m_locationField, 3 },
        { &m_remarkLabel, u"LBL_Remark:", &m_remarkField, 4 },
        { &m_managerLabel, u"LBL_Department_Manager", &m_managerField, 3 },
    };
    int row = 1;
    for (const Line& line : lines) {
        if (line.label) {
            line.label->setText(line.text);
            line.label->setAlignment(kRight);
            add(line.label, 1, row, 2, 1, 0);
        }
        add(line.field, 3, row, line.span, 1, 0);
        ++row;
    }
    add(&m_saveButton, 6, 7, 1, 1, 0);
    add(&m_cancelButton, 6, 8, 1, 1, 0);
}

// The box keeps its state, as the form last showed it.
void Shared_DepartmentSetupForm::clearForm()
{
    for (vokTextField* field : { &m_nameField, &m_locationField, &m_remarkField, &m_managerField })
        field->setText(vokString());
    // With an empty number the next save adds a department, because the list's saveRecord draws a
    // new number for it.
    m_storedNumber = vokString();
}

void Shared_DepartmentSetupForm::showRecord(void* record)
{
    // The pointer carries no type, so the caller must pass a DEPARTMENTINFO; null leaves the form
    // as it was.
    auto* department = static_cast<DEPARTMENTINFO*>(record);
    if (!department)
        return;
    m_storedNumber = department->departmentNumber;
    m_locationField.setText(department->location);
    m_managerField.setText(department->manager);
    m_nameField.setText(department->name);
    m_remarkField.setText(department->remark);
    m_reportSeparatelyBox.setChecked(department->reportedSeparately);
}

// Returns 1 only after the record was saved. Each failure returns 0 and leaves the form open with
// its entries.
int Shared_DepartmentSetupForm::saveForm()
{
    if (m_nameField.getText().trim().length() == 0) {
        showWarning(u"Please enter a department name", u"Error", 0);
        return 0;
    }
    DEPARTMENTINFO department;
    department.departmentNumber = m_storedNumber;
    department.location = m_locationField.getText();
    department.manager = m_managerField.getText();
    department.name = m_nameField.getText();
    department.remark = m_remarkField.getText();
    department.reportedSeparately = m_reportSeparatelyBox.isChecked();
    // Pairs each text with its column and the caption used to report it. The columns differ from
    // the field names: the name goes to deptdescription and the remark to description.
    const TypedText typed[] = {
        { u"deptdescription", department.name, u"LBL_Department_Name:" },
        { u"location", department.location, u"LBL_Location:" },
        { u"description", department.remark, u"LBL_Remark:" },
        { u"manager", department.manager, u"LBL_Department_Manager" },
    };
    FieldFailure failure;
    if (!typedTextsFit(theApplication.getDatabase(), u"department", typed, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    vokListFormControllerPanel* controller = getControllerPanel();
    if (!controller || controller->saveRecord(&department) != 1)
        return 0;
    // saveRecord writes a newly drawn number into the record. Keeping it makes a further save
    // change that row instead of adding a second one.
    m_storedNumber = department.departmentNumber;
    controller->showListView();
    return 1;
}

void Shared_DepartmentSetupForm::actionPerformed(ActionEvent& event)
{
    // Senders are recognised by the component id in secondId, not by the command constants. The
    // check box reports here too but matches neither branch.
    if (event.secondId == m_saveButton.getId()) {
        saveForm();
    } else if (event.secondId == m_cancelButton.getId()) {
        if (vokListFormControllerPanel* controller = getControllerPanel())
            controller->showListView();
    }
}
