/*
 * Builds sheets that repeat one name and address. placeFields lays out the inputs and the choice
 * of sheet, whose commands come back to actionPerformed, which switches the sheet kind and renders
 * again. checkFields and addLabel work on the same text fields: the first refuses empty ones, the
 * second joins them into the label that goes to m_sheet.
 */
#include "inventory/Shared_LabelMaker.h"

#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

Shared_LabelMaker::Shared_LabelMaker() = default;

Shared_LabelMaker::~Shared_LabelMaker() = default;

void Shared_LabelMaker::placeFields(vokTablePanel& pane)
{
    m_labelKind.setText(u"LBL_Label_Type");
    m_labelKind.addOption(u"LBL_Address_Labels_(5160_5260)", kAddressLabelsCommand);
    m_labelKind.addOption(u"LBL_Return_Address_Labels_(5167_5267)", kReturnAddressLabelsCommand);
    m_labelKind.setActionHandler(this);
    for (auto [label, text] : { std::pair { &m_nameLabel, u"LBL_Name" }, std::pair { &m_addressLabel, u"LBL_Address" },
             std::pair { &m_cityStateZipLabel, u"LBL_City_State_Zip" } }) {
        label->setText(text);
        label->setAlignment(kLeft);
    }
    pane.add(&m_nameLabel, 0, 0, 1, 1, 0);
    pane.add(&m_nameField, 1, 0, 6, 1, 0);
    pane.add(&m_addressLabel, 0, 1, 1, 1, 0);
    pane.add(&m_addressField, 1, 1, 6, 1, 0);
    pane.add(&m_cityStateZipLabel, 0, 2, 1, 1, 0);
    // City, state and zip code span 3, 1 and 2 columns from column 1 on, so this row ends at
    // column 6 like the name and address above it.
    pane.add(&m_cityField, 1, 2, 3, 1, 0);
    pane.add(&m_stateField, 4, 2, 1, 1, 0);
    pane.add(&m_zipCodeField, 5, 2, 2, 1, 0);
    pane.add(&m_labelKind, 8, 0, 3, 4, 0);
}

void Shared_LabelMaker::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kAddressLabelsCommand:
        setSheetKind(1);
        render();
        return;
    case kReturnAddressLabelsCommand:
        setSheetKind(0);
        render();
        return;
    case kPrintCommand:
        printLabels();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    default:
        return;
    }
}

bool Shared_LabelMaker::checkFields()
{
    struct Check {
        vokTextField* field;
        const char16_t* message;
    };
    const Check checks[] = {
        { &m_nameField, u"Please enter a name." },
        { &m_addressField, u"Please enter an address." },
        { &m_cityField, u"Please enter a city." },
        { &m_stateField, u"Please enter a state." },
        { &m_zipCodeField, u"Please enter a zipcode." },
    };
    // Stops at the first empty field in table order, so the user gets one warning at a time.
    for (const Check& check : checks) {
        if (check.field->getText().length() == 0) {
            showWarning(check.message, u"Missing Information", 0);
            return false;
        }
    }
    return true;
}

void Shared_LabelMaker::addLabel()
{
    // "Salem", "OR" and "97301" become "Salem, OR 97301". The separators are added even around
    // empty parts, so checkFields has to pass first.
    m_sheet.addAddressLabel(m_nameField.getText(), m_addressField.getText(),
        m_cityField.getText() + u", " + m_stateField.getText() + u" " + m_zipCodeField.getText(), vokString(), 1);
}
