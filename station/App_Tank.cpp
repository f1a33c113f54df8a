/*
 * Edits one tank through tables that run in parallel: kFields places each text field and names its
 * column, and kTankFields says what the same field takes. Callers pass values by column name
 * through setValue and getValue, which treat the grade apart because it lives in a combo. A grade
 * set before the form is built waits in m_grade until buildUI has filled the combo. entryPasses
 * checks the text fields in table order and stops at the first refusal.
 */
#include "station/App_Tank.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kRightAligned = 2;

struct Placed {
    const char16_t* text; // a label key, or the column of a text field
    int column;
    int row;
};

constexpr Placed kLabels[App_Tank::kLabelCount] = {
    { u"LBL_Tank:", 0, 0 },
    { u"LBL_Tank_Volume:", 2, 0 },
    { u"LBL_Tank_Depth:", 0, 1 },
    { u"LBL_Tank_Type:", 2, 1 },
    { u"LBL_Max_Water:", 0, 2 },
    { u"LBL_Position:", 2, 2 },
    { u"LBL_Daily_Volume:", 1, 3 },
    { u"LBL_Daily_Percentage:", 3, 3 },
    { u"LBL_Dealer:", 0, 4 },
    { u"LBL_Federal:", 0, 5 },
    { u"LBL_Oil:", 0, 6 },
    { u"LBL_Local:", 0, 7 },
};

// The index here is the index in m_fields and in kTankFields, so the three must keep one order:
// entry 2 is tankdepth, and entry 2 there is checked as a Depth. The cell at column 3, row 1 is
// left out because the grade combo goes there.
constexpr Placed kFields[App_Tank::kFieldCount] = {
    { u"tanknumber", 1, 0 },
    { u"tankvolume", 3, 0 },
    { u"tankdepth", 1, 1 },
    { u"maxwater", 1, 2 },
    { u"tanklocation", 3, 2 },
    { u"dealerdailyvolume", 1, 4 },
    { u"dealerdailypercentage", 3, 4 },
    { u"federalvolume", 1, 5 },
    { u"federalpercentage", 3, 5 },
    { u"oilvolume", 1, 6 },
    { u"oilpercentage", 3, 6 },
    { u"localvolume", 1, 7 },
    { u"localpercentage", 3, 7 },
};

// What each field takes, in the order above, and the name a refused entry gives it. The tank's
// number names its row; the position is free text; the rest are figures of the tank. Each column
// holds 20 characters.
enum class TankValue {
    Name,
    Text,
    Gallons,
    Depth,
    Percentage,
};

struct TankField {
    const char16_t* name;
    TankValue value;
};

constexpr TankField kTankFields[App_Tank::kFieldCount] = {
    { u"Tank", TankValue::Name },
    { u"Tank Volume", TankValue::Gallons },
    { u"Tank Depth", TankValue::Depth },
    { u"Max Water", TankValue::Gallons },
    { u"Position", TankValue::Text },
    { u"Dealer Daily Volume", TankValue::Gallons },
    { u"Dealer Daily Percentage", TankValue::Percentage },
    { u"Federal Daily Volume", TankValue::Gallons },
    { u"Federal Daily Percentage", TankValue::Percentage },
    { u"Oil Daily Volume", TankValue::Gallons },
    { u"Oil Daily Percentage", TankValue::Percentage },
    { u"Local Daily Volume", TankValue::Gallons },
    { u"Local Daily Percentage", TankValue::Percentage },
};
constexpr int kFieldWidth = 20;

// Picks the check that fits the field's kind and returns whether the text passes; a refusal is
// described in failure. Only the Name kind is marked as required here.
bool checkTankField(const TankField& field, const vokString& text, FieldFailure& failure)
{
    switch (field.value) {
    case TankValue::Name:
        return checkText(field.name, text, kFieldWidth, FieldEntry::Required, failure);
    case TankValue::Text:
        return checkTextFits(field.name, text, kFieldWidth, failure);
    case TankValue::Gallons:
        return checkField(FieldRule(field.name, FieldKind::Gallons), text, failure);
    // A depth goes by the same rule kind as gallons; only the noun is changed, so that a refusal
    // speaks of a depth.
    case TankValue::Depth: {
        FieldRule depth(field.name, FieldKind::Gallons);
        depth.noun = u"a depth";
        return checkField(depth, text, failure);
    }
    case TankValue::Percentage:
        return checkField(FieldRule(field.name, FieldKind::Percentage), text, failure);
    }
    return false;
}

constexpr char16_t kGradeColumn[] = u"fueltype";
constexpr const char16_t* kGrades[] = { u"REGULAR", u"PLUS", u"SUPER", u"DIESEL", u"PROPANE" };

// Compares with the stored grade words, the same ones the combo offers, so an accepted grade can
// be found in it.
bool isGrade(const vokString& text)
{
    for (const char16_t* grade : kGrades) {
        if (text.equals(grade))
            return true;
    }
    return false;
}

}

App_Tank::App_Tank()
    : SetupEditorDialog(u"LBL_Tank_Information")
{
}

App_Tank::~App_Tank() = default;

void App_Tank::buildUI(WindowEvent&)
{
    vokTablePanel* pane = beginLayout(550, 360);
    int rowHeight = theApplication.getRowHeight();
    for (int column = 0; column < 4; ++column)
        pane->addColumn(vokTablePanel::kFillSize);
    for (int row = 0; row < 10; ++row)
        pane->addRow(rowHeight);
    for (int i = 0; i < kLabelCount; ++i) {
        setUpCaption(m_labels[i], kLabels[i].text, kRightAligned);
        pane->add(&m_labels[i], kLabels[i].column, kLabels[i].row, 1, 1, 0);
    }
    for (int i = 0; i < kFieldCount; ++i)
        pane->add(&m_fields[i], kFields[i].column, kFields[i].row, 1, 1, 0);
    pane->add(&m_gradeCombo, 3, 1, 1, 1, 0);
    pane->add(&m_okButton, 2, 9, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 9, 1, 1, 0);

    // Emptied first, so that building the form again does not list the grades twice.
    m_gradeCombo.removeAllItems();
    for (const char16_t* grade : kGrades)
        m_gradeCombo.addItem(grade, grade, 1);
    // Has to follow the filling, since there is nothing to select before it. With no grade kept,
    // nothing is selected here.
    if (m_grade.length() > 0)
        m_gradeCombo.selectText(m_grade);
    setChanged(0);
}

bool App_Tank::entryPasses()
{
    // One message at a time: with a bad volume and a bad depth, the volume is reported and the
    // depth waits for the next OK.
    for (int i = 0; i < kFieldCount; ++i) {
        FieldFailure failure;
        if (!checkTankField(kTankFields[i], m_fields[i].getText(), failure)) {
            showFieldFailure(*this, failure);
            return false;
        }
    }
    return true;
}

// Finds a text field by its column name. The result is null for an unknown column and also for
// fueltype, which has no text field; the field still belongs to the editor.
vokTextField* App_Tank::getField(const vokString& column)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (column.equals(kFields[i].text))
            return &m_fields[i];
    }
    return nullptr;
}

// A column the editor does not have gives an empty text, the same answer as an empty field.
vokString App_Tank::getValue(const vokString& column)
{
    if (column.equals(kGradeColumn))
        return m_gradeCombo.getSelectedText();
    vokTextField* field = getField(column);
    return field ? field->getText() : vokString();
}

void App_Tank::setValue(const vokString& column, const vokString& value)
{
    if (column.equals(kGradeColumn)) {
        // The combo is filled when the editor opens; the grade is selected then.
        m_grade = isGrade(value) ? value : vokString();
        // An empty combo means the form is not built yet, and keeping m_grade is enough. Once
        // filled, it is updated at once, with -1 clearing the selection when the value was not a
        // grade.
        if (m_gradeCombo.getItemCount() > 0)
            m_gradeCombo.selectIndex(m_grade.length() > 0 ? m_gradeCombo.findText(m_grade) : -1);
        return;
    }
    // Columns without a field are passed over, so a caller may hand in a whole row, including
    // columns not edited here.
    if (vokTextField* field = getField(column))
        field->setText(value);
}
