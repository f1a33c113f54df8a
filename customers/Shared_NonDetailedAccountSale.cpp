#include "customers/Shared_NonDetailedAccountSale.h"

#include "common/FieldCheck.h"
#include "customers/Shared_CustomerSetup.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRightAligned = 2;

}

Shared_NonDetailedAccountSale::Shared_NonDetailedAccountSale()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
}

Shared_NonDetailedAccountSale::~Shared_NonDetailedAccountSale() = default;

vokButton& Shared_NonDetailedAccountSale::getButton(int command)
{
    if (command == kOkCommand)
        return m_okButton;
    return command == kCancelCommand ? m_cancelButton : m_selectCustomerButton;
}

void Shared_NonDetailedAccountSale::buildUI(WindowEvent&)
{
    setTitle(u"LBL_Account_Sale");
    setSize(600, 260);
    setCentered(1);
    accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpButton(m_selectCustomerButton, this, u"LBL_Select_Customer", kSelectCustomerCommand);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    addTracks(*pane, { 150, kFillTrack, kFillTrack, kFillTrack }, {});
    addRows(*pane, 5);
    pane->addRow(15);
    addRows(*pane, 1);

    struct Row {
        const char16_t* label;
        vokTextField* field;
        int columns;
    };
    const Row rows[] = { { u"LBL_Customer", &customerField, 2 }, { u"LBL_Item_Description", &descriptionField, 3 },
        { u"LBL_Buyer_Name", &buyerField, 2 }, { u"LBL_Amount", &amountField, 1 },
        { u"LBL_Entered_By", &enteredByField, 2 } };
    for (int row = 0; row < 5; ++row) {
        m_labels[row].setText(rows[row].label);
        m_labels[row].setAlignment(kRightAligned);
        pane->add(&m_labels[row], 0, row, 1, 1, 0);
        pane->add(rows[row].field, 1, row, rows[row].columns, 1, 0);
    }
    pane->add(&m_selectCustomerButton, 3, 0, 1, 1, 0);
    pane->add(&m_okButton, 2, 6, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 6, 1, 1, 0);

    amountField.setNumericMode(2);
    customerField.setEnabled(0);
    customerField.setText(chosenCustomer);
}

void Shared_NonDetailedAccountSale::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        validate();
    else if (event.sourceId == kCancelCommand)
        requestClose();
    else if (event.sourceId == kSelectCustomerCommand)
        selectCustomer();
}

void Shared_NonDetailedAccountSale::validate()
{
    if (descriptionField.getText().trim().length() == 0) {
        showWarning(u"Please enter the Item Description.", u"Missing information", 0);
        return;
    }
    if (amountField.getText().trim().length() == 0) {
        showWarning(u"Please enter the Item Amount.", u"Missing information", 0);
        return;
    }
    // The amount is added to the customer's balance as it reads.
    if (FieldFailure failure;
        !checkField(FieldRule(captionFieldName(u"LBL_Amount"), FieldKind::Money), amountField.getText(), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    // The texts against their columns in table account_sales, which a back end cuts a longer text to.
    const TypedText typed[] = {
        { u"itemdescription", descriptionField.getText(), u"LBL_Item_Description" },
        { u"buyername", buyerField.getText(), u"LBL_Buyer_Name" },
        { u"amount", amountField.getText(), u"LBL_Amount" },
        { u"enteredby", enteredByField.getText(), u"LBL_Entered_By" },
    };
    if (FieldFailure failure; !typedTextsFit(theApplication.getDatabase(), u"account_sales", typed, failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    accepted = 1;
    closeWindow();
}

void Shared_NonDetailedAccountSale::selectCustomer()
{
    vokString number = chooseCustomerFromSetup(this);
    if (number.length() == 0)
        return;
    chosenCustomer = number;
    customerField.setText(number);
}

bool Shared_NonDetailedAccountSale::holdsUnsavedWork()
{
    return getChanged() != 0;
}
