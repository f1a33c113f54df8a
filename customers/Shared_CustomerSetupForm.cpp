/*
 * Shows one customer on three tabs and hands the edited values as a CUSTOMERINFO to the controller
 * panel for saving. showRecord fills the form; saveForm checks the input, collects it with
 * readRecord and passes it on. Column names tie the parts together: findField leads from a name to
 * its field, kTextFields from the same name to the record member. Two members hold what the fields
 * cannot show: m_cardNumber is the whole number behind the masked one, and m_balancedInitial is
 * the initial balance already counted in the current balance.
 */
#include "customers/Shared_CustomerSetupForm.h"

#include "common/ActiveNamesake.h"
#include "common/CUSTOMERINFO.h"
#include "common/CustomerBalance.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/PictureStep.h"
#include "common/StateLookup.h"
#include "common/ZipCodeFill.h"
#include "customers/CustomerPostings.h"
#include "customers/Shared_IssueCredit.h"
#include "customers/Shared_Payment.h"
#include "customers/Shared_Refund.h"
#include "framework/Event.h"
#include "framework/FileHelpers.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokWindow.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

constexpr int kRightAligned = 2;
constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr int kLabelWidth = 130;

// The number field is emptied by clearForm and filled from the record by showRecord, so a number
// above 0 tells a stored customer from one still being entered.
bool isSavedNumber(const vokString& number)
{
    return number.toInt() > 0;
}

// The initial balance is money that may stand in credit.
FieldRule initialBalanceRule()
{
    FieldRule rule(captionFieldName(u"LBL_Initial_Balance:"), FieldKind::Money);
    // Lets the amount go as far below zero as above it. The credit limit is checked in saveForm
    // with the plain money rule instead.
    rule.bounds.minimum = -rule.bounds.maximum;
    return rule;
}

// A card number as the form shows it: every digit but the last four is a star, and what stands
// between the digits stays.
vokString maskedCardNumber(const vokString& number)
{
    // Starts at -4, so that after counting the digits it holds how many to hide. For 1234 5678
    // 9012 the count is 12 digits, so 8 are hidden and the result is **** **** 9012. With four
    // digits or fewer it is not above 0 and the number stays as it is.
    int hidden = -4;
    for (int i = 0; i < number.length(); ++i)
        hidden += number.isDigitAt(i) ? 1 : 0;
    vokString shown = number;
    for (int i = 0; i < shown.length() && hidden > 0; ++i) {
        if (shown.isDigitAt(i)) {
            shown.setCharAt(i, u'*');
            --hidden;
        }
    }
    return shown;
}

// The typed texts against the widths of their columns in table customers, which a back end cuts
// a longer text to: false with the first that does not fit. The address book takes the addresses
// in columns as wide.
bool checkTextWidths(CUSTOMERINFO customer, FieldFailure& failure)
{
    // An empty company name is saved as the first and last name.
    if (customer.customername.length() == 0)
        customer.customername = customer.customerfirstname + u" " + customer.customerlastname;
    // The captions serve to name the field in the failure. The customer came in by value, so the
    // company name filled in above is only measured here and does not reach the caller's record.
    const TypedText typed[] = {
        { u"customerfirstname", customer.customerfirstname, u"LBL_First_Name:" },
        { u"customerlastname", customer.customerlastname, u"LBL_Last_Name:" },
        { u"customername", customer.customername, u"LBL_Company_Name:" },
        { u"tax_exempt_reason", customer.tax_exempt_reason, u"LBL_Exemption_Id:" },
        { u"customeraddress", customer.customeraddress, u"LBL_Billing_Street:" },
        { u"customerzipcode", customer.customerzipcode, u"LBL_Zipcode:" },
        { u"customercity", customer.customercity, u"LBL_City:" },
        { u"shiptoaddress", customer.shiptoaddress, u"LBL_Shipping_Street:" },
        { u"shiptozipcode", customer.shiptozipcode, u"LBL_Zipcode:" },
        { u"shiptocity", customer.shiptocity, u"LBL_City:" },
        { u"customertelephone", customer.customertelephone, u"LBL_Telephone:" },
        { u"contactextension", customer.contactextension, u"LBL_Extension:" },
        { u"customerfax", customer.customerfax, u"LBL_Fax_Number:" },
        { u"email", customer.email, u"LBL_Email_Address:" },
        { u"contactname", customer.contactname, u"LBL_Contact_Name:" },
        { u"contactphone", customer.contactphone, u"LBL_Contact_Phone:" },
        { u"contactemail", customer.contactemail, u"LBL_Contact_Email:" },
        { u"initialbalance", customer.initialbalance, u"LBL_Initial_Balance:" },
        { u"max_allowable_balance", customer.max_allowable_balance, u"LBL_Credit_Limit:" },
        { u"creditcardno", customer.creditcardno, u"LBL_Credit_Card_Number:" },
        { u"creditcardowner", customer.creditcardowner, u"LBL_Card_Owner:" },
        { u"credittype", customer.credittype, u"LBL_Card_Type:" },
        { u"customernote", customer.customernote, u"LBL_Customer_Note:" },
    };
    return typedTextsFit(theApplication.getDatabase(), u"customers", typed, failure);
}
}

Shared_CustomerSetupForm::Shared_CustomerSetupForm()
{
    buildPanel();
    // Has to follow buildPanel: it selects NONE in the payment term and discount lists, which have
    // no such entry until setUpFields has filled them.
    clearForm();
}

Shared_CustomerSetupForm::~Shared_CustomerSetupForm() = default;

vokButton& Shared_CustomerSetupForm::getButton(int command)
{
    switch (command) {
    case kRefundCommand:
        return m_refundButton;
    case kCreditCommand:
        return m_creditButton;
    case kPaymentCommand:
        return m_paymentButton;
    case kRecalcBalanceCommand:
        return m_recalcButton;
    case kCopyBillingAddressCommand:
        return m_copyAddressButton;
    case kSetInitialBalanceCommand:
        return m_initialBalanceButton;
    case kImportPictureCommand:
        return m_importPictureButton;
    case kScanPictureCommand:
        return m_scanPictureButton;
    case kSaveCommand:
        return m_saveButton;
    // Takes kCancelCommand as well as a number that is no command.
    default:
        return m_cancelButton;
    }
}

// The order matters: layOutPages gives the groups the tracks and rows that placeLabelledControls
// then puts the controls into.
void Shared_CustomerSetupForm::buildPanel()
{
    setUpButtons();
    layOutPages();
    placeLabelledControls();
    setUpFields();
}

void Shared_CustomerSetupForm::setUpButtons()
{
    setUpButton(m_refundButton, this, u"LBL_Refund", kRefundCommand, u"\\button_issuerefund.gif");
    setUpButton(m_creditButton, this, u"LBL_Credit", kCreditCommand, u"\\button_issuecredit.gif");
    setUpButton(m_paymentButton, this, u"LBL_Payment", kPaymentCommand, u"\\button_payment.gif");
    setUpButton(m_recalcButton, this, u"LBL_Recalc_Balance", kRecalcBalanceCommand, u"\\button_rebuilddatabase.gif");
    setUpButton(m_copyAddressButton, this, u"LBL_Copy_Billing_Address", kCopyBillingAddressCommand);
    setUpButton(m_initialBalanceButton, this, u"LBL_Set_Initial_Balance", kSetInitialBalanceCommand);
    setUpButton(m_importPictureButton, this, u"LBL_Import_Picture_File", kImportPictureCommand,
        u"\\button_importpicture.gif");
    setUpButton(m_scanPictureButton, this, u"LBL_Scan_Picture", kScanPictureCommand, u"\\button_scanpicture.gif");
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
}

// The tabs beside the side bar of buttons, and each tab's two groups with their tracks.
void Shared_CustomerSetupForm::layOutPages()
{
    constexpr int kFill = kFillSize;
    setInsets(0, 0, 0, 0);
    addTracks(*this, { kFill, 10, 190 }, { kFill });
    add(&m_tabs, 0, 0, 1, 1, 0);
    add(&m_sidePanel, 2, 0, 1, 1, 0);

    m_sidePanel.setTitle(vokString());
    // Column 1 holds the controls between two margins of 5. Rows 4, 8 and 10 are gaps, and row 5,
    // the picture's, takes the height that is left, so the row numbers in the list below have to
    // change with these tracks.
    addTracks(m_sidePanel, { 5, kFill, 5 }, { 30, 30, 30, 30, 5, kFill, 30, 30, 5, 30, 5, 30 });
    const std::pair<vokComponent*, int> side[] = { { &m_refundButton, 0 }, { &m_creditButton, 1 },
        { &m_paymentButton, 2 }, { &m_recalcButton, 3 }, { &m_picture, 5 }, { &m_importPictureButton, 6 },
        { &m_scanPictureButton, 7 }, { &m_saveButton, 9 }, { &m_cancelButton, 11 } };
    for (const auto& [component, row] : side)
        m_sidePanel.add(component, 1, row, 1, 1, 0);

    // The name group gets a fixed height that follows the application's row height, while the
    // group below it takes the rest of the page.
    const int nameHeight = 7 * theApplication.getRowHeight();
    const TwoGroupPage pages[] = {
        { &m_mainPage, u"Main", { nameHeight, 10, kFill }, &m_nameGroup, u"Name Information", &m_otherGroup,
            u"Other Information" },
        { &m_addressPage, u"Address", { kFill, 10, kFill }, &m_billingGroup, u"Billing Address", &m_shippingGroup,
            u"Shipping Address" },
        { &m_otherPage, u"Other", { kFill, 10, kFill }, &m_contactGroup, u"Telephone and Contact Information",
            &m_financeGroup, u"Finances" },
    };
    addTwoGroupPages(m_tabs, pages);
    addTracks(m_nameGroup, { kLabelWidth, 120, 120, kFill }, {});
    // The row counts given to the groups here have to cover the highest row that
    // placeLabelledControls uses in each; this group uses rows 0 to 4.
    addRows(m_nameGroup, 5);
    addTracks(m_otherGroup, { kLabelWidth, 120, 120, kFill }, {});
    // Seven rows for five entries: the note area starts in row 4 and spans three rows, so it ends
    // in row 6.
    addRows(m_otherGroup, 7);
    addTracks(m_billingGroup, { kLabelWidth, 120, 120, kFill }, {});
    addRows(m_billingGroup, 4);
    addTracks(m_shippingGroup, { kLabelWidth, 120, 120, kFill }, {});
    addRows(m_shippingGroup, 5);
    // The telephone fields' column shows a whole number in the telephone mask.
    addTracks(m_contactGroup, { kLabelWidth, 140, 80, kFill }, {});
    addRows(m_contactGroup, 8);
    // Two label and control pairs side by side with a gap of 10 between them. Entries with column
    // 0 fill columns 0 and 1, those with column 3 fill columns 3 and 4.
    addTracks(m_financeGroup, { kLabelWidth, 120, 10, kLabelWidth, kFill }, {});
    addRows(m_financeGroup, 5);
}

void Shared_CustomerSetupForm::placeLabelledControls()
{
    // Each labelled control: its group, column and row of the label, label key and span.
    struct Entry {
        vokTablePanel* group;
        int column;
        int row;
        // Null for a control that carries its own caption, such as a check box or a button.
        const char16_t* label;
        vokComponent* control;
        // Counts the columns the control takes; its rows are worked out in the loop.
        int span;
    };
    const Entry entries[] = {
        { &m_nameGroup, 0, 0, u"LBL_Customer_Number:", &m_numberField, 1 },
        { &m_nameGroup, 0, 1, u"LBL_Customer_Since:", &m_sinceField, 1 },
        { &m_nameGroup, 0, 2, u"LBL_First_Name:", &m_firstNameField, 1 },
        { &m_nameGroup, 0, 3, u"LBL_Last_Name:", &m_lastNameField, 1 },
        { &m_nameGroup, 0, 4, u"LBL_Company_Name:", &m_companyField, 2 },
        { &m_otherGroup, 0, 0, u"LBL_Date_Of_Birth:", &m_birthDateField, 1 },
        { &m_otherGroup, 0, 1, u"LBL_Gender:", &m_genderCombo, 1 },
        { &m_otherGroup, 0, 2, nullptr, &m_taxExemptBox, 1 },
        { &m_otherGroup, 0, 3, u"LBL_Exemption_Id:", &m_exemptionField, 1 },
        { &m_otherGroup, 0, 4, u"LBL_Customer_Note:", &m_noteArea, 3 },
        { &m_billingGroup, 0, 0, u"LBL_Billing_Street:", &m_streetField, 3 },
        { &m_billingGroup, 0, 1, u"LBL_Zipcode:", &m_zipCodeField, 1 },
        { &m_billingGroup, 0, 2, u"LBL_City:", &m_cityField, 2 },
        { &m_billingGroup, 0, 3, u"LBL_State:", &m_stateCombo, 2 },
        { &m_shippingGroup, 0, 0, u"LBL_Shipping_Street:", &m_shipStreetField, 3 },
        { &m_shippingGroup, 0, 1, u"LBL_Zipcode:", &m_shipZipCodeField, 1 },
        { &m_shippingGroup, 0, 2, u"LBL_City:", &m_shipCityField, 2 },
        { &m_shippingGroup, 0, 3, u"LBL_State:", &m_shipStateCombo, 2 },
        { &m_shippingGroup, 0, 4, nullptr, &m_copyAddressButton, 1 },
        { &m_contactGroup, 0, 0, u"LBL_Telephone:", &m_telephoneField, 1 },
        { &m_contactGroup, 2, 0, u"LBL_Extension:", &m_extensionField, 1 },
        { &m_contactGroup, 0, 1, u"LBL_Fax_Number:", &m_faxField, 1 },
        { &m_contactGroup, 0, 2, u"LBL_Email_Address:", &m_emailField, 2 },
        { &m_contactGroup, 0, 4, u"LBL_Contact_Name:", &m_contactNameField, 2 },
        { &m_contactGroup, 0, 5, u"LBL_Contact_Phone:", &m_contactPhoneField, 1 },
        { &m_contactGroup, 0, 6, u"LBL_Contact_Email:", &m_contactEmailField, 2 },
        { &m_financeGroup, 0, 0, u"LBL_Discount_Level:", &m_discountCombo, 1 },
        { &m_financeGroup, 0, 1, u"LBL_Payment_Term:", &m_termCombo, 1 },
        { &m_financeGroup, 0, 2, nullptr, &m_initialBalanceButton, 1 },
        { &m_financeGroup, 0, 3, u"LBL_Initial_Balance:", &m_initialBalanceField, 1 },
        { &m_financeGroup, 0, 4, u"LBL_Current_Balance:", &m_currentBalanceField, 1 },
        { &m_financeGroup, 3, 0, u"LBL_Credit_Limit:", &m_creditLimitField, 1 },
        { &m_financeGroup, 3, 1, u"LBL_Credit_Card_Number:", &m_cardNumberField, 1 },
        { &m_financeGroup, 3, 2, u"LBL_Card_Owner:", &m_cardOwnerField, 1 },
        { &m_financeGroup, 3, 3, u"LBL_Expiration_Date:", &m_expirationField, 1 },
        { &m_financeGroup, 3, 4, u"LBL_Card_Type:", &m_cardTypeField, 1 },
    };
    int labelIndex = 0;
    for (const Entry& entry : entries) {
        // Only entries with a caption use up a label. The size test keeps the index inside
        // m_labels: were the array too short for the entries, the last controls would be placed
        // without their captions, so a new captioned entry may need a larger array.
        if (entry.label && labelIndex < static_cast<int>(std::size(m_labels))) {
            vokLabel& label = m_labels[labelIndex++];
            label.setText(entry.label);
            label.setAlignment(kRightAligned);
            entry.group->add(&label, entry.column, entry.row, 1, 1, 0);
        }
        // The note area is the one control taller than a row.
        int rows = entry.control == &m_noteArea ? 3 : 1;
        // The control stands one column to the right of the entry's column even when there is no
        // label, which keeps check boxes and buttons in line with the fields above them.
        entry.group->add(entry.control, entry.column + 1, entry.row, entry.span, rows, 0);
    }
    // Stands beside the customer number in the same row, over columns 2 and 3.
    m_nameGroup.add(&m_mailingBox, 2, 0, 2, 1, 0);
    m_mailingBox.setText(u"Include in mailing");
    m_taxExemptBox.setText(u"LBL_Tax_Exempt");
}

// The fields' modes and handlers, and the choices of the lists.
void Shared_CustomerSetupForm::setUpFields()
{
    // These three are filled by the program and not typed: the number and the picture's file name
    // come with the record, and the balance is worked out.
    for (vokTextField* field : { &m_numberField, &m_currentBalanceField, &m_pictureFileField })
        field->setEnabled(0);
    // The fields given a phone or date mode here are the same six that readRecord reads through
    // maskedText. A field added to one of the two places has to be added to the other.
    for (vokTextField* phone : { &m_telephoneField, &m_faxField, &m_contactPhoneField })
        phone->setPhoneMode();
    for (vokTextField* date : { &m_sinceField, &m_birthDateField, &m_expirationField })
        date->setDateMode();
    // The two zip codes and the initial balance are the fields whose changes dataChanged acts on,
    // each by carrying the change into other fields.
    m_zipCodeField.setDataChangeHandler(this);
    m_shipZipCodeField.setDataChangeHandler(this);
    m_initialBalanceField.setDataChangeHandler(this);
    m_picture.setActionHandler(this);

    fillStatesComboBox(m_stateCombo);
    fillStatesComboBox(m_shipStateCombo);
    m_genderCombo.addItem(u"Male", u"M", 0);
    m_genderCombo.addItem(u"Female", u"F", 0);
    // Caption and value are the same text, so showRecord can select an entry straight from the
    // stored discount level; the payment terms below work likewise.
    for (const char16_t* level : { u"NONE", u"PRICE LEVEL1", u"PRICE LEVEL2", u"PRICE LEVEL3" })
        m_discountCombo.addItem(level, level, 0);
    for (const char16_t* term : { u"NONE", u"NET30", u"NET60", u"NET90", u"NET120" })
        m_termCombo.addItem(term, term, 0);
}

// Gives null for a name that is not in the table, and the callers skip such a column. The note is
// absent because its control is a text area, which the callers handle by themselves.
vokTextField* Shared_CustomerSetupForm::findField(const vokString& column)
{
    struct Named {
        const char16_t* column;
        vokTextField* field;
    };
    const Named fields[] = {
        { u"identitycustomerno", &m_numberField },
        { u"customersince", &m_sinceField },
        { u"customerfirstname", &m_firstNameField },
        { u"customerlastname", &m_lastNameField },
        { u"customername", &m_companyField },
        { u"dateofbirth", &m_birthDateField },
        { u"tax_exempt_reason", &m_exemptionField },
        { u"customeraddress", &m_streetField },
        { u"customerzipcode", &m_zipCodeField },
        { u"customercity", &m_cityField },
        { u"shiptoaddress", &m_shipStreetField },
        { u"shiptozipcode", &m_shipZipCodeField },
        { u"shiptocity", &m_shipCityField },
        { u"customertelephone", &m_telephoneField },
        { u"contactextension", &m_extensionField },
        { u"customerfax", &m_faxField },
        { u"email", &m_emailField },
        { u"contactname", &m_contactNameField },
        { u"contactphone", &m_contactPhoneField },
        { u"contactemail", &m_contactEmailField },
        { u"initialbalance", &m_initialBalanceField },
        { u"customerbalance", &m_currentBalanceField },
        { u"max_allowable_balance", &m_creditLimitField },
        { u"creditcardno", &m_cardNumberField },
        { u"creditcardowner", &m_cardOwnerField },
        { u"creditexpdate", &m_expirationField },
        { u"credittype", &m_cardTypeField },
        { u"picturefilename", &m_pictureFileField },
    };
    // A plain search from the top; with so few names the cost of repeating it for each column does
    // not matter.
    for (const Named& named : fields) {
        if (column.compare(named.column) == 0)
            return named.field;
    }
    return nullptr;
}

namespace {

// The record fields of the text fields, by the column of findField.
constexpr std::pair<const char16_t*, vokString CUSTOMERINFO::*> kTextFields[] = {
    { u"identitycustomerno", &CUSTOMERINFO::identitycustomerno },
    { u"customersince", &CUSTOMERINFO::customersince },
    { u"customerfirstname", &CUSTOMERINFO::customerfirstname },
    { u"customerlastname", &CUSTOMERINFO::customerlastname },
    { u"customername", &CUSTOMERINFO::customername },
    { u"dateofbirth", &CUSTOMERINFO::dateofbirth },
    { u"tax_exempt_reason", &CUSTOMERINFO::tax_exempt_reason },
    { u"customeraddress", &CUSTOMERINFO::customeraddress },
    { u"customerzipcode", &CUSTOMERINFO::customerzipcode },
    { u"customercity", &CUSTOMERINFO::customercity },
    { u"shiptoaddress", &CUSTOMERINFO::shiptoaddress },
    { u"shiptozipcode", &CUSTOMERINFO::shiptozipcode },
    { u"shiptocity", &CUSTOMERINFO::shiptocity },
    { u"customertelephone", &CUSTOMERINFO::customertelephone },
    { u"contactextension", &CUSTOMERINFO::contactextension },
    { u"customerfax", &CUSTOMERINFO::customerfax },
    { u"email", &CUSTOMERINFO::email },
    { u"contactname", &CUSTOMERINFO::contactname },
    { u"contactphone", &CUSTOMERINFO::contactphone },
    { u"contactemail", &CUSTOMERINFO::contactemail },
    { u"initialbalance", &CUSTOMERINFO::initialbalance },
    { u"customerbalance", &CUSTOMERINFO::customerbalance },
    { u"max_allowable_balance", &CUSTOMERINFO::max_allowable_balance },
    { u"creditcardno", &CUSTOMERINFO::creditcardno },
    { u"creditcardowner", &CUSTOMERINFO::creditcardowner },
    { u"creditexpdate", &CUSTOMERINFO::creditexpdate },
    { u"credittype", &CUSTOMERINFO::credittype },
    { u"picturefilename", &CUSTOMERINFO::picturefilename },
};

}

// Brings the form to the state of a customer not yet stored: an empty number, which isSavedNumber
// takes as new, no picture and no balance.
void Shared_CustomerSetupForm::clearForm()
{
    for (const auto& [column, field] : kTextFields) {
        if (vokTextField* text = findField(column))
            text->setText(vokString());
    }
    m_noteArea.setText(vokString());
    // Goes with the emptied initial balance: the first amount entered for a new customer then
    // counts in full towards the current balance.
    m_balancedInitial = 0;
    // Without this the card number of the customer shown before would stay behind the emptied
    // field.
    m_cardNumber = vokString();
    m_picture.setImage(vokString(), 0);
    m_taxExemptBox.setChecked(0);
    // A new customer is included in mailings unless the user clears the box.
    m_mailingBox.setChecked(1);
    m_stateCombo.selectIndex(-1);
    m_shipStateCombo.selectIndex(-1);
    m_termCombo.selectValue(u"NONE");
    m_discountCombo.selectValue(u"NONE");
    // These six act on a stored customer, by its number; showRecord turns the same six on again.
    for (vokButton* button : { &m_refundButton, &m_creditButton, &m_paymentButton, &m_recalcButton,
             &m_importPictureButton, &m_scanPictureButton })
        button->setEnabled(0);
}

// The pointer has to be to a CUSTOMERINFO, since the cast checks nothing. A null record leaves the
// form as it is.
void Shared_CustomerSetupForm::showRecord(void* record)
{
    auto* customer = static_cast<CUSTOMERINFO*>(record);
    if (!customer)
        return;
    for (const auto& [column, field] : kTextFields) {
        if (vokTextField* text = findField(column))
            text->setText(customer->*field);
    }
    // The current balance just shown already contains this amount, so later changes are counted as
    // a difference from it. For a stored initial balance of 100 the member becomes 100, and only
    // what goes beyond or below that moves the balance.
    m_balancedInitial = customer->initialbalance.toDouble();
    m_cardNumber = customer->creditcardno;
    // Has to come after the loop, which has put the whole number into the field. The masked form
    // replaces it there, and m_cardNumber keeps the whole one for readRecord.
    m_cardNumberField.setText(maskedCardNumber(m_cardNumber));
    m_noteArea.setText(customer->customernote);
    m_taxExemptBox.setChecked(customer->tax_exempt.equals(u"Y") ? 1 : 0);
    m_mailingBox.setChecked(customer->includeinmailinglist.equals(u"Y") ? 1 : 0);
    // A stored state that is not in the list clears the choice, so the state of the customer shown
    // before does not stay on screen. The shipping state and the payment term follow the same
    // rule.
    if (m_stateCombo.selectValue(customer->customerstate) != 1)
        m_stateCombo.selectIndex(-1);
    if (m_shipStateCombo.selectValue(customer->shiptostate) != 1)
        m_shipStateCombo.selectIndex(-1);
    if (m_termCombo.selectValue(customer->paymentterm) != 1)
        m_termCombo.selectIndex(-1);
    // An unknown discount level falls back to NONE rather than to no choice, and NONE is then what
    // a save of this customer writes.
    if (m_discountCombo.selectValue(customer->discountlevel) != 1)
        m_discountCombo.selectValue(u"NONE");
    m_picture.setImage(customer->picturefilename, 0);
    for (vokButton* button : { &m_refundButton, &m_creditButton, &m_paymentButton, &m_recalcButton,
             &m_importPictureButton, &m_scanPictureButton })
        button->setEnabled(1);
}

// Copies the controls into the record as they stand and judges nothing; the checks are saveForm's.
// It leaves the form unchanged, so saveForm can call it twice.
void Shared_CustomerSetupForm::readRecord(CUSTOMERINFO& customer)
{
    for (const auto& [column, field] : kTextFields) {
        vokTextField* text = findField(column);
        if (!text)
            continue;
        // The six fields with a phone or date mode. Their text goes through maskedText, while the
        // others are taken as typed.
        bool masked = text == &m_telephoneField || text == &m_faxField || text == &m_contactPhoneField
            || text == &m_sinceField || text == &m_birthDateField || text == &m_expirationField;
        customer.*field = masked ? maskedText(*text) : text->getText();
    }
    // The number shown masked stands for the stored one; anything else is a number typed anew.
    if (customer.creditcardno.equals(maskedCardNumber(m_cardNumber)))
        customer.creditcardno = m_cardNumber;
    // The note has its own step because it comes from a text area, which kTextFields does not
    // cover.
    m_noteArea.getText(customer.customernote);
    // The area ends its last line with a line feed too; that one is not part of the note.
    if (customer.customernote.length() > 0 && customer.customernote.charAt(customer.customernote.length() - 1) == u'\n')
        customer.customernote = customer.customernote.left(customer.customernote.length() - 1);
    // The box decides alone: whatever was stored before, the record now gets Y or N.
    customer.tax_exempt = m_taxExemptBox.isChecked() ? u"Y" : u"N";
    customer.includeinmailinglist = m_mailingBox.isChecked() ? u"Y" : u"N";
    customer.customerstate = m_stateCombo.getSelectedValue();
    customer.shiptostate = m_shipStateCombo.getSelectedValue();
    customer.paymentterm = m_termCombo.getSelectedValue();
    customer.discountlevel = m_discountCombo.getSelectedValue();
}

// Gives 1 only when the controller has stored the record. The checks come first, and each one that
// fails shows its message and returns 0 before a field or the database is changed, so the user
// goes on with the input as typed.
int Shared_CustomerSetupForm::saveForm()
{
    vokString firstName = m_firstNameField.getText();
    vokString lastName = m_lastNameField.getText();
    // A name of blanks only is none: the customer is listed and chosen by it.
    if (vokString(firstName).trim().length() == 0) {
        showWarning(u"Please enter a customer first name", u"Error", 0);
        return 0;
    }
    if (vokString(lastName).trim().length() == 0) {
        showWarning(u"Please enter a customer last name", u"Error", 0);
        return 0;
    }
    // The dates as their fields give them, and the money figures.
    const std::pair<FieldRule, vokString> typed[] = {
        { FieldRule(captionFieldName(u"LBL_Customer_Since:"), FieldKind::Date), maskedText(m_sinceField) },
        { FieldRule(captionFieldName(u"LBL_Date_Of_Birth:"), FieldKind::Date), maskedText(m_birthDateField) },
        { initialBalanceRule(), m_initialBalanceField.getText() },
        { FieldRule(captionFieldName(u"LBL_Credit_Limit:"), FieldKind::Money), m_creditLimitField.getText() },
        { FieldRule(captionFieldName(u"LBL_Expiration_Date:"), FieldKind::Date), maskedText(m_expirationField) },
    };
    // Stops at the first field that fails, in the order of the list, so the user sees one message
    // at a time.
    for (const auto& [rule, text] : typed) {
        FieldFailure failure;
        if (!checkField(rule, text, failure)) {
            showFieldFailure(*this, failure);
            return 0;
        }
    }
    // This first reading serves the checks only. The record that is saved is read again further
    // down, after the form has been completed.
    CUSTOMERINFO typedRecord;
    readRecord(typedRecord);
    // A star stands for a digit the field does not show: a number with stars that is not the one
    // shown would be stored with them.
    if (typedRecord.creditcardno.find(u"*", 0, true) >= 0) {
        FieldFailure failure;
        failure.field = captionFieldName(u"LBL_Credit_Card_Number:");
        failure.takes = u"the whole card number typed anew, or the number shown left as it is";
        showFieldFailure(*this, failure);
        return 0;
    }
    if (FieldFailure failure; !checkTextWidths(typedRecord, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    // Only a new customer is looked up by name: one already stored would find itself and raise the
    // question on every save.
    if (!isSavedNumber(m_numberField.getText())) {
        bool found = hasActiveNamesake(
            theApplication.getDatabase(), u"customers", u"customerfirstname", u"customerlastname", firstName, lastName);
        if (found
            && askQuestion(u"Another customer with the same first and last name already exists, add this customer anyway?",
                   u"Duplicate name found", kYesNo)
                != kYes)
            return 0;
    }
    // Makes the same name that checkTextWidths measured, such as Ann Lee for first name Ann and
    // last name Lee. The two have to build it alike, or a name too long for its column could get
    // past the check.
    if (m_companyField.getText().length() == 0)
        m_companyField.setText(firstName + u" " + lastName);
    // Brings the current balance up to the initial balance now in the field. If dataChanged has
    // already done so, the amounts are equal and nothing is added twice.
    followInitialBalance();
    CUSTOMERINFO customer;
    // Read anew because the two steps above may have changed the company name and the current
    // balance.
    readRecord(customer);
    vokListFormControllerPanel* controller = getControllerPanel();
    // Without a controller there is nowhere to store the record, which counts as not saved.
    return controller && controller->saveRecord(&customer) == 1 ? 1 : 0;
}

void Shared_CustomerSetupForm::actionPerformed(ActionEvent& event)
{
    // The branches compare component ids and not the command numbers. That lets the picture, which
    // has no command of its own, start an action as well.
    int source = event.secondId;
    vokListFormControllerPanel* controller = getControllerPanel();
    if (source == m_saveButton.getId()) {
        // When the save is refused the form stays in view with what was typed.
        if (saveForm() == 1 && controller)
            controller->showListView();
    } else if (source == m_cancelButton.getId()) {
        if (controller)
            controller->showListView();
    } else if (source == m_recalcButton.getId()) {
        onRecalcBalance();
    } else if (source == m_paymentButton.getId()) {
        onPayment();
    } else if (source == m_creditButton.getId()) {
        onCredit();
    } else if (source == m_refundButton.getId()) {
        onRefund();
    } else if (source == m_copyAddressButton.getId()) {
        copyBillingAddress();
    } else if (source == m_initialBalanceButton.getId()) {
        setInitialBalance();
    } else if (source == m_importPictureButton.getId()) {
        acquirePicture(0);
    } else if (source == m_scanPictureButton.getId() || source == m_picture.getId()) {
        // A click on the picture does the same as the scan button. The argument picks the source:
        // 1 for the scanner, 0 for a file.
        acquirePicture(1);
    }
}

void Shared_CustomerSetupForm::dataChanged(ChangeEvent& event)
{
    // This writes to the current balance only, which has no change handler, so the change does not
    // come back here.
    if (event.sourceId == m_initialBalanceField.getId()) {
        followInitialBalance();
        return;
    }
    vokTextField* city = nullptr;
    vokComboBox* state = nullptr;
    // Picks the city and state that belong to the zip code that changed, so a billing zip code
    // leaves the shipping address alone and the other way round.
    if (event.sourceId == m_zipCodeField.getId()) {
        city = &m_cityField;
        state = &m_stateCombo;
    } else if (event.sourceId == m_shipZipCodeField.getId()) {
        city = &m_shipCityField;
        state = &m_shipStateCombo;
    } else {
        return;
    }
    // Uses the text carried by the event rather than reading the field again.
    fillCityAndState(event.newText, *city, *state);
}

void Shared_CustomerSetupForm::onRecalcBalance()
{
    vokString number = m_numberField.getText();
    if (!isSavedNumber(number))
        return;
    vokString balance;
    if (Status status = recalculateCustomerBalance(theApplication.getDatabase(), number, balance); !status) {
        // The stored balance is as it was; say why rather than show nothing.
        showWarning(vokString(u"The balance could not be recalculated.\n\n") + status.text(), u"Recalc Balance", 0);
        return;
    }
    // Only the field is set here; recalculateCustomerBalance has worked out the new balance from
    // the database.
    m_currentBalanceField.setText(balance);
    showInfo(u"Done!", u"Done!", 0);
}

void Shared_CustomerSetupForm::onPayment()
{
    vokString number = m_numberField.getText();
    // The button is off for a new customer, but the number is tested again here because a payment
    // cannot be posted without it. onCredit and onRefund do the same.
    if (!isSavedNumber(number)) {
        showWarning(u"You must save the customer record before you can post a payment.", vokString(), 0);
        return;
    }
    // A result other than 1 means that no payment was posted, so the balance shown is left alone.
    if (postCustomerPayment(getWindow(), number) == 1)
        showRecalculatedBalance(number);
}

void Shared_CustomerSetupForm::onCredit()
{
    vokString number = m_numberField.getText();
    if (!isSavedNumber(number)) {
        showWarning(u"You must save the customer record before you can post a credit.", vokString(), 0);
        return;
    }
    // The call needs somewhere to put the amount, but the form does not use it: the balance is
    // recalculated as a whole instead of being moved by this figure. The refund works in the same
    // way.
    double amount = 0;
    if (issueCustomerCredit(getWindow(), number, amount) == 1)
        showRecalculatedBalance(number);
}

void Shared_CustomerSetupForm::onRefund()
{
    vokString number = m_numberField.getText();
    if (!isSavedNumber(number)) {
        showWarning(u"You must save the customer record before you can post a refund.", vokString(), 0);
        return;
    }
    double amount = 0;
    if (postCustomerRefund(getWindow(), number, amount) == 1)
        showRecalculatedBalance(number);
}

// Tries two sources in turn, a fresh recalculation and then the balance stored with the customer.
// If both fail, the field keeps its old text. No message is shown, since the posting itself has
// succeeded.
void Shared_CustomerSetupForm::showRecalculatedBalance(const vokString& number)
{
    vokString balance;
    if (recalculateCustomerBalance(theApplication.getDatabase(), number, balance)) {
        m_currentBalanceField.setText(balance);
        return;
    }
    // The posting stands and moved the stored balance; show that rather than the old text.
    vokString name;
    // The name is read only because the call gives both; the form uses just the balance.
    if (findActiveCustomer(theApplication.getDatabase(), number, name, balance))
        m_currentBalanceField.setText(balance);
}

void Shared_CustomerSetupForm::setInitialBalance()
{
    vokString entered = m_initialBalanceField.getText();
    // When the prompt is cancelled, the field and the current balance both stay as they were.
    if (promptForNumber(getWindow(), 0, 9999999, 2, u"Enter the initial customer balance", entered, vokString()) != 1)
        return;
    m_initialBalanceField.setText(moneyText(entered.toDouble()));
    // Called directly, so the current balance follows whether or not setting the text also reaches
    // dataChanged. A second call finds equal amounts and changes nothing.
    followInitialBalance();
}

// Moves the current balance by the change of the initial balance and remembers the amount now
// counted in. It may be called any number of times, since the same amount is applied once only.
void Shared_CustomerSetupForm::followInitialBalance()
{
    FieldValue initial;
    FieldFailure failure;
    // A text that is not a valid amount, as can happen halfway through typing, is passed over.
    // m_balancedInitial then keeps the last amount applied, so the next valid one is still
    // measured from the right place.
    if (!checkField(initialBalanceRule(), m_initialBalanceField.getText(), initial, failure)
        || initial.number == m_balancedInitial)
        return;
    double current = m_currentBalanceField.getText().toDouble();
    // Takes the old initial balance out and puts the new one in. With a current balance of 150,
    // 100 counted in and 120 entered, the result is 150 - 100 + 120 = 170, and the 50 from other
    // postings is kept.
    m_currentBalanceField.setText(moneyText(current - m_balancedInitial + initial.number));
    // Has to follow the calculation, which still needs the old amount.
    m_balancedInitial = initial.number;
}

void Shared_CustomerSetupForm::copyBillingAddress()
{
    m_shipStreetField.setText(m_streetField.getText());
    m_shipCityField.setText(m_cityField.getText());
    m_shipZipCodeField.setText(m_zipCodeField.getText());
    vokString state = m_stateCombo.getSelectedValue();
    // With no billing state chosen, or one the shipping list does not have, the shipping state is
    // cleared, so an earlier choice does not stay beside the copied address.
    if (state.length() == 0 || m_shipStateCombo.selectValue(state) != 1)
        m_shipStateCombo.selectIndex(-1);
}

void Shared_CustomerSetupForm::acquirePicture(int scan)
{
    vokString number = m_numberField.getText();
    // Needed although the picture buttons are off for a new customer: the picture itself is not
    // turned off with them, and its click comes here too.
    if (!isSavedNumber(number))
        return;
    // The customer number makes the picture's name, such as cust42 for customer 42, so each
    // customer has a name of its own. m_pictureFileField is one of the fields readRecord collects,
    // so its text goes into the record with the next save.
    takePicture(*this, scan == 0 ? PictureSource::File : PictureSource::Scanner, vokString(u"cust") + number,
        scanWithTwainDialog, m_picture, m_pictureFileField);
}
