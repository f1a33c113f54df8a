/*
 * Runs the gift certificate form through its modes: empty, entering and showing. The enabled state
 * of m_saveButton marks the entering mode; Done, Escape and the save itself go by it, and of the
 * methods here only newCertificate turns it on. Typed texts pass the checks of saveCertificate
 * into one new row, and a found row comes back through the same kStoredFields table. New and Find
 * first save an entry in progress and stop when that is refused. isNewCertificate and
 * certificateNumber tell deleteCertificate whether a stored row is shown and which one.
 */
#include "sales/Shared_GiftCertificate.h"

#include "common/FieldCheck.h"
#include "common/Shared_ChoiceList.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "sales/GiftCertificatePrintout.h"
#include "sales/GiftCertificateRows.h"
#include "sales/SalesInternal.h"
#include "widgets/StockDialogParts.h"

#include <algorithm>
#include <utility>
#include <vector>

using sales_internal::failureText;

namespace {

constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
// kYesNo is what askQuestion is given for its buttons, kYes the one answer that lets a deletion go
// on.
constexpr int kYes = 1;
constexpr int kYesNo = 5;
constexpr int kLine = 23;
constexpr int kFill = vokTablePanel::kFillSize;

constexpr const char16_t* kTable = kGiftCertificateTable;
constexpr const char16_t* kNumber = kGiftCertificateNumber;

using Field = Shared_GiftCertificate::Field;

// The column of each field but the certificate number, in the order they are written, and the
// captions naming the field: the heading of its group, if any, and its label.
struct StoredField {
    Field field;
    const char16_t* column;
    const char16_t* heading;
    const char16_t* caption;
};
// saveCertificate checks and writes in this order, and findCertificate asks for the columns in it
// and puts each text back by position: index 1 is purchasevalue and PurchaseValue both ways. An
// entry added here is checked, stored and read back, but buildUI must still place its field.
constexpr StoredField kStoredFields[] = {
    { Field::PurchaseDate, u"sdate", nullptr, u"LBL_Purchase_Date:" },
    { Field::PurchaseValue, u"purchasevalue", nullptr, u"LBL_Purchase_Value:" },
    { Field::RedemptionValue, u"redemptionvalue", nullptr, u"LBL_Redemption_Value:" },
    { Field::BuyerFirstName, u"buyerfirstname", u"LBL_Purchased_By", u"LBL_First_Name:" },
    { Field::BuyerLastName, u"buyerlastname", u"LBL_Purchased_By", u"LBL_Last_Name:" },
    { Field::IssuedToFirstName, u"redeemerfirstname", u"LBL_Issued_To", u"LBL_First_Name:" },
    { Field::IssuedToLastName, u"redeemerlastname", u"LBL_Issued_To", u"LBL_Last_Name:" },
    { Field::ExpirationDate, u"expdate", nullptr, u"LBL_Expiration_Date:" },
    { Field::Note, u"note", nullptr, u"LBL_Note:" },
};

// The first and last name labels occur twice on the form, so the heading goes in front to tell
// them apart: BuyerLastName becomes the translated LBL_Purchased_By, a space and the name from its
// label.
vokString fieldName(const StoredField& stored)
{
    vokString name = captionFieldName(stored.caption);
    return stored.heading ? translate(stored.heading) + u" " + name : name;
}

// CertificateNumber and PurchaseDate are left out, so setEditing never enables them: the one is
// drawn by the save, the other set by newCertificate.
constexpr Field kEditableFields[] = { Field::PurchaseValue, Field::RedemptionValue, Field::BuyerFirstName,
    Field::BuyerLastName, Field::IssuedToFirstName, Field::IssuedToLastName, Field::ExpirationDate, Field::Note };

void setUpCaption(vokLabel& label, const vokString& text)
{
    label.setText(text);
    label.setAlignment(kRight);
}

}

Shared_GiftCertificate::Shared_GiftCertificate()
{
    // Enter saves and closes, Escape ends the edit (onEnterKey, onCancelKey), whatever Done does
    // just then.
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
}

Shared_GiftCertificate::~Shared_GiftCertificate() = default;

// A number that is none of the commands gets the Done button, so the reference is valid for every
// argument.
vokButton& Shared_GiftCertificate::getButton(int command)
{
    switch (command) {
    case kFindCommand:
        return m_findButton;
    case kNewCommand:
        return m_newButton;
    case kDeleteCommand:
        return m_deleteButton;
    case kSaveCommand:
        return m_saveButton;
    case kPrintCommand:
        return m_printButton;
    default:
        return m_doneButton;
    }
}

// Builds the form and leaves it in the empty mode. The buttons are set up first, as the panels
// below only place them.
void Shared_GiftCertificate::buildUI(WindowEvent&)
{
    setSize(710, 350);
    setTitle(u"LBL_Gift_Certificates");
    setCentered(1);
    isNewCertificate = 1;
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_findButton, this, u"LBL_Find", kFindCommand, u"\\button_find.gif");
    setUpButton(m_newButton, this, u"LBL_New", kNewCommand, u"\\button_new.gif");
    setUpButton(m_deleteButton, this, u"LBL_Delete", kDeleteCommand, u"\\button_delete.gif");
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_save.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");

    if (vokTablePanel* pane = getContentPane()) {
        // The tracks of size 10 are gaps, so content sits in columns 0, 2 and 4 and rows 0 and 2.
        // The buttons panel spans three rows to run beside both the data and the note.
        setUpPane(*pane, 20, 20, 20, 20, { kFill, 10, kFill, 10, 120 }, { kFill, 10, kLine });
        pane->add(&m_dataPanel, 0, 0, 1, 1, 0);
        pane->add(&m_namesPanel, 2, 0, 1, 1, 0);
        pane->add(&m_buttonsPanel, 4, 0, 1, 3, 0);
        setUpCaption(m_noteCaption, u"LBL_Note:");
        pane->add(&m_noteCaption, 0, 2, 1, 1, 0);
        pane->add(&getField(Field::Note), 2, 2, 1, 1, 0);
    }

    m_dataPanel.setBorder(1);
    addTracks(m_dataPanel, { 130, kFill }, { kLine, kLine, kLine, kLine, kLine, kLine, kFill });
    const std::pair<const char16_t*, Field> dataRows[] = {
        { u"LBL_Certificate_Number:", Field::CertificateNumber },
        { u"LBL_Purchase_Date:", Field::PurchaseDate },
        { u"LBL_Purchase_Value:", Field::PurchaseValue },
        { u"LBL_Redemption_Value:", Field::RedemptionValue },
        { u"LBL_Expiration_Date:", Field::ExpirationDate },
    };
    for (int row = 0; row < 5; ++row) {
        vokLabel& caption = m_dataCaptions[static_cast<std::size_t>(row)];
        setUpCaption(caption, dataRows[row].first);
        m_dataPanel.add(&caption, 0, row, 1, 1, 0);
        m_dataPanel.add(&getField(dataRows[row].second), 1, row, 1, 1, 0);
    }
    m_dataCaptions[0].setFont(u"Arial", 10, 1, 0);

    m_namesPanel.setBorder(1);
    // The filling row 3 separates the two groups: heading 0 with rows 1 and 2 for the buyer,
    // heading 4 with rows 5 and 6 for the person issued to. The row numbers in nameRows depend on
    // this split.
    addTracks(m_namesPanel, { 80, kFill }, { kLine, kLine, kLine, kFill, kLine, kLine, kLine });
    m_purchasedByHeading.setText(u"LBL_Purchased_By");
    m_issuedToHeading.setText(u"LBL_Issued_To");
    for (vokLabel* heading : { &m_purchasedByHeading, &m_issuedToHeading }) {
        heading->setAlignment(kCentred);
        heading->setFont(u"Arial", 10, 1, 0);
    }
    m_namesPanel.add(&m_purchasedByHeading, 1, 0, 1, 1, 0);
    m_namesPanel.add(&m_issuedToHeading, 1, 4, 1, 1, 0);
    const std::pair<int, Field> nameRows[] = {
        { 1, Field::BuyerFirstName },
        { 2, Field::BuyerLastName },
        { 5, Field::IssuedToFirstName },
        { 6, Field::IssuedToLastName },
    };
    for (std::size_t index = 0; index < 4; ++index) {
        vokLabel& caption = m_nameCaptions[index];
        // nameRows alternates first and last name, so even indexes take the first name's label; a
        // reordering there must keep that.
        setUpCaption(caption, index % 2 == 0 ? u"LBL_First_Name:" : u"LBL_Last_Name:");
        m_namesPanel.add(&caption, 0, nameRows[index].first, 1, 1, 0);
        m_namesPanel.add(&getField(nameRows[index].second), 1, nameRows[index].first, 1, 1, 0);
    }

    m_buttonsPanel.setBorder(1);
    // Row 3 takes the spare height and pushes Save, Print and Done to the bottom edge.
    addTracks(m_buttonsPanel, { kFill }, { kLine, kLine, kLine, kFill, kLine, kLine, kLine });
    m_buttonsPanel.add(&m_findButton, 0, 0, 1, 1, 0);
    m_buttonsPanel.add(&m_newButton, 0, 1, 1, 1, 0);
    m_buttonsPanel.add(&m_deleteButton, 0, 2, 1, 1, 0);
    m_buttonsPanel.add(&m_saveButton, 0, 4, 1, 1, 0);
    m_buttonsPanel.add(&m_printButton, 0, 5, 1, 1, 0);
    m_buttonsPanel.add(&m_doneButton, 0, 6, 1, 1, 0);

    getField(Field::ExpirationDate).setDateMode();
    getField(Field::PurchaseDate).setDateMode();
    // These two are disabled once, here; setEditing does not touch them.
    getField(Field::CertificateNumber).setEnabled(0);
    getField(Field::PurchaseDate).setEnabled(0);
    for (vokButton* button : { &m_saveButton, &m_deleteButton, &m_printButton })
        button->setEnabled(0);
    certificateNumber = vokString();
    setEditing(0);
}

// Switches the editable fields and the Done button's text only. Callers set m_saveButton to match,
// since that button, not this text, decides whether Done cancels or closes.
void Shared_GiftCertificate::setEditing(int flag)
{
    for (Field field : kEditableFields)
        getField(field).setEnabled(flag);
    m_doneButton.setText(flag ? u"LBL_Cancel" : u"LBL_Done");
}

void Shared_GiftCertificate::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kDoneCommand:
        // With Save enabled the button reads Cancel and drops the entry. Otherwise saveAndClose
        // has nothing to save and just closes the window.
        if (m_saveButton.isEnabled())
            cancelEdit();
        else
            saveAndClose();
        return;
    case kFindCommand:
        findCertificate();
        return;
    case kNewCommand:
        newCertificate();
        return;
    case kDeleteCommand:
        deleteCertificate();
        return;
    case kSaveCommand:
        saveCertificate();
        return;
    case kPrintCommand:
        printCertificate();
        return;
    default:
        return;
    }
}

// Unlike a click on Done, Enter during an entry saves it; a refused save leaves the window open
// with the texts in place.
void Shared_GiftCertificate::onEnterKey()
{
    saveAndClose();
}

// An entry with changes is left alone, so Escape cannot wipe typed text. In the other cases the
// form is emptied, a shown certificate included.
void Shared_GiftCertificate::onCancelKey()
{
    if (holdsUnsavedWork())
        return;
    cancelEdit();
}

// Both conditions are needed: the changed flag alone could also be set while a certificate is only
// being shown.
bool Shared_GiftCertificate::holdsUnsavedWork()
{
    return m_saveButton.isEnabled() && getChanged();
}

bool Shared_GiftCertificate::saveUnsavedWork()
{
    return saveCertificate() == 1;
}

// Walks the enumerators as the indexes 0 to kFieldCount - 1, so Field must stay without gaps and
// kFieldCount last.
void Shared_GiftCertificate::emptyFields(std::initializer_list<Field> kept)
{
    for (int index = 0; index < kFieldCount; ++index) {
        Field field = static_cast<Field>(index);
        if (std::find(kept.begin(), kept.end(), field) == kept.end())
            getField(field).setText(vokString());
    }
}

// Resets buttons, mode, number and changed flag but leaves the texts; callers empty the fields
// themselves, as they differ in which ones they keep.
void Shared_GiftCertificate::showNone()
{
    for (vokButton* button : { &m_saveButton, &m_deleteButton, &m_printButton })
        button->setEnabled(0);
    setEditing(0);
    isNewCertificate = 1;
    certificateNumber = vokString();
    setChanged(0);
}

// An entry in progress is saved first, and a refusal keeps it on the form. The expiration date
// carries over from the certificate before, while the purchase date is always today's. No number
// is drawn until the save.
void Shared_GiftCertificate::newCertificate()
{
    if (saveCertificate() != 1)
        return;
    emptyFields({ Field::ExpirationDate });
    getField(Field::PurchaseDate).setText(getTodayDate());
    m_saveButton.setEnabled(1);
    m_deleteButton.setEnabled(0);
    m_printButton.setEnabled(0);
    setEditing(1);
    isNewCertificate = 1;
    certificateNumber = vokString();
}

// Returns 1 when the entry is stored or there is none to store, so New, Find and closing can call
// it in any mode; 0 means refused, with a message shown and the form still in edit mode. It only
// ever adds a row, since a stored certificate cannot be edited. The checks stop at the first
// failure, and no number is drawn before they have passed.
int Shared_GiftCertificate::saveCertificate()
{
    if (!m_saveButton.isEnabled())
        return 1;
    vokDatabase* database = theApplication.getDatabase();
    // Before the empty fields take the purchase's texts, so that a refused text is not copied.
    const ColumnWidths widths(database, kTable);
    for (const StoredField& stored : kStoredFields) {
        if (FieldFailure failure; !widths.fits(stored.column, text(stored.field), fieldName(stored), failure)) {
            showFieldFailure(*this, failure);
            return 0;
        }
    }
    // The values are stored as typed but read as amounts (the sales reports add them up), and the
    // expiration date as a day.
    const std::pair<FieldRule, vokString> typed[] = {
        { FieldRule(captionFieldName(u"LBL_Purchase_Value:"), FieldKind::Money), text(Field::PurchaseValue) },
        { FieldRule(captionFieldName(u"LBL_Redemption_Value:"), FieldKind::Money), text(Field::RedemptionValue) },
        { FieldRule(captionFieldName(u"LBL_Expiration_Date:"), FieldKind::Date), maskedText(getField(Field::ExpirationDate)) },
    };
    for (const auto& [rule, value] : typed) {
        if (FieldFailure failure; !checkField(rule, value, failure)) {
            showFieldFailure(*this, failure);
            return 0;
        }
    }
    if (isBlank(Field::PurchaseValue)) {
        showWarning(u"Please enter the Gift Certificate Value", u"No value specified for the gift certificate", 0);
        return 0;
    }
    // A blank redemption value takes the purchase value: "50" and nothing become "50" and "50".
    // The copy goes into the field itself, so it stays there even if a check below refuses the
    // save.
    if (isBlank(Field::RedemptionValue))
        getField(Field::RedemptionValue).setText(text(Field::PurchaseValue));
    if (isBlank(Field::BuyerFirstName)) {
        showWarning(u"Please enter the first name of the buyer", u"Missing entry.", 0);
        return 0;
    }
    if (isBlank(Field::BuyerLastName)) {
        showWarning(u"Please enter the last name of the buyer", u"Missing entry.", 0);
        return 0;
    }
    // Here the buyer's names are known not to be blank, so these copies cannot leave the names
    // blank. First and last name are filled separately: a typed first name with no last name gets
    // the buyer's last name.
    if (isBlank(Field::IssuedToFirstName))
        getField(Field::IssuedToFirstName).setText(text(Field::BuyerFirstName));
    if (isBlank(Field::IssuedToLastName))
        getField(Field::IssuedToLastName).setText(text(Field::BuyerLastName));

    // Collected after the copies above, so the row gets the filled-in texts and not the blanks.
    std::vector<CertificateText> texts;
    for (const StoredField& stored : kStoredFields)
        texts.emplace_back(stored.column, text(stored.field));
    vokString number;
    CertificateAdd outcome = CertificateAdd::NotWritten;
    Status added = addCertificateRow(database, texts, number, outcome);
    // Both failures return with Save still enabled, so the same entry can be sent again. The
    // number is taken over only once the row is in.
    switch (outcome) {
    case CertificateAdd::NoNumber:
        showWarning(failureText(u"Error generating a new Certificate#", added), u"Database error", 0);
        return 0;
    case CertificateAdd::NotWritten:
        // The form stays as typed, in edit mode, for another try.
        showWarning(failureText(u"Error saving record", added), u"Database Error", 0);
        return 0;
    case CertificateAdd::Added:
        certificateNumber = number;
        break;
    }
    // From here on the certificate is shown read-only. With isNewCertificate at 0, Delete voids
    // the row just written.
    setEditing(0);
    isNewCertificate = 0;
    m_saveButton.setEnabled(0);
    m_deleteButton.setEnabled(1);
    m_printButton.setEnabled(1);
    return 1;
}

void Shared_GiftCertificate::saveAndClose()
{
    if (saveCertificate() == 1)
        closeWindow();
}

// Drops the entry without asking and turns all three row buttons off. The dates stay visible;
// newCertificate later sets the purchase date anew and keeps the expiration date.
void Shared_GiftCertificate::cancelEdit()
{
    emptyFields({ Field::PurchaseDate, Field::ExpirationDate });
    setEditing(0);
    for (vokButton* button : { &m_printButton, &m_saveButton, &m_deleteButton })
        button->setEnabled(0);
}

// The choice comes before the save, so leaving the chooser without one changes nothing on the
// form. Certificates marked inactive are not offered.
void Shared_GiftCertificate::findCertificate()
{
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_the_certificate_you_want_to_view.");
    chooser.setTableName(kTable);
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addGridColumn(kNumber, u"Certificate#", 100, kTextColumn);
    chooser.addGridColumn(u"buyerfirstname", u"Buyer First Name", 190, kTextColumn);
    chooser.addGridColumn(u"buyerlastname", u"Buyer Last Name", 190, kTextColumn);
    chooser.setKeyColumn(kNumber);
    vokString chosen;
    if (chooser.choose(this, chosen) != 1)
        return;
    // If the entry in progress is refused, it stays on the form and the chosen certificate is not
    // shown.
    if (saveCertificate() != 1)
        return;
    emptyFields({ Field::ExpirationDate });
    // The empty mode is set before the read, so a failed read ends there, with Delete and Print
    // off and no number held over from the certificate shown before.
    showNone();

    std::vector<const char16_t*> columns;
    for (const StoredField& stored : kStoredFields)
        columns.push_back(stored.column);
    std::vector<vokString> texts;
    if (!readCertificateRow(theApplication.getDatabase(), chosen, columns, texts))
        return;
    // The texts are matched to the fields by position, which holds because columns was built from
    // kStoredFields in the same order. The certificate number is not in that table and is set
    // separately.
    for (std::size_t index = 0; index < columns.size(); ++index)
        getField(kStoredFields[index].field).setText(texts[index]);
    getField(Field::CertificateNumber).setText(chosen);
    m_deleteButton.setEnabled(1);
    m_printButton.setEnabled(1);
    isNewCertificate = 0;
    certificateNumber = chosen;
}

// Asks and writes only when a stored certificate is shown; a new one has no row yet, so just the
// form is emptied. A "no" or a failed write leaves everything as it was.
void Shared_GiftCertificate::deleteCertificate()
{
    if (isNewCertificate == 0) {
        if (askQuestion(u"Are you sure you want to delete this certificate?", u"Confirm Deletion", kYesNo) != kYes)
            return;
        if (Status status = voidCertificateRow(theApplication.getDatabase(), certificateNumber); !status) {
            // Nothing was written: the certificate stays shown.
            showWarning(failureText(u"Error deleting selected record", status), u"Database Error", 0);
            return;
        }
    }
    emptyFields({ Field::PurchaseDate, Field::ExpirationDate });
    showNone();
}

// Prints from the form's fields, not from a fresh read. As Print is enabled only while the fields
// are read-only, they hold what was saved or found. Number, purchase value and dates are not
// handed to the page.
void Shared_GiftCertificate::printCertificate()
{
    GiftCertificateFields fields;
    fields.redemptionValue = text(Field::RedemptionValue);
    fields.buyerFirstName = text(Field::BuyerFirstName);
    fields.buyerLastName = text(Field::BuyerLastName);
    fields.issuedToFirstName = text(Field::IssuedToFirstName);
    fields.issuedToLastName = text(Field::IssuedToLastName);
    fields.note = text(Field::Note);
    printGiftCertificatePage(computeGiftCertificatePage(fields));
}
