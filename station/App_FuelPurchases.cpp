#include "station/App_FuelPurchases.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "common/SUPPLIERINFO.h"
#include "framework/DateHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/FuelPurchaseInvoice.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kNewCommand = 3;
constexpr int kEditCommand = 4;
constexpr int kDeleteCommand = 5;
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kYesNoQuestion = 5;
constexpr int kYes = 1;

// Gross and net gallons, and a cost per gallon of up to four decimals, of each grade.
bool checkGradeFigures(const FuelPurchaseInvoice& invoice, FieldFailure& failure)
{
    const char16_t* grades[kPurchaseGradeCount] = { u"Regular Unleaded", u"Plus Unleaded", u"Super Unleaded",
        u"Diesel" };
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        vokString name = grades[grade];
        FieldRule cost(name + u" Cost/Gallon", FieldKind::Money);
        cost.bounds = { 0, 99999.9999, 4 };
        if (!checkField(FieldRule(name + u" Gross Gallons", FieldKind::Gallons), figures.grossGallons, failure)
            || !checkField(FieldRule(name + u" Net Gallons", FieldKind::Gallons), figures.netGallons, failure)
            || !checkField(cost, figures.costPerGallon, failure))
            return false;
    }
    return true;
}
}

App_FuelPurchases::App_FuelPurchases()
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setTitle(u"LBL_Fuel_Purchases");
    m_isNewInvoice = 1;
}

App_FuelPurchases::~App_FuelPurchases() = default;

vokTextField& App_FuelPurchases::getGradeField(int grade, int figure)
{
    int index = grade * 3 + figure;
    if (index < 0 || index >= kGradeFieldCount)
        index = 0;
    return m_gradeFields[index];
}

void App_FuelPurchases::setDate(const vokString& date)
{
    m_dialogDate = date;
    m_invoiceDate = date;
    m_invoiceDateLabel.setText(formatDisplayDate(date));
}

void App_FuelPurchases::buildUI(WindowEvent&)
{
    setSize(700, 600);
    setCentered(1);
    setUpButton(m_newButton, u"LBL_New_Invoice", kNewCommand, u"\\button_new.gif", this);
    setUpButton(m_editButton, u"LBL_Edit_Invoice", kEditCommand, u"\\button_edit.gif", this);
    setUpButton(m_deleteButton, u"LBL_Delete_Invoice", kDeleteCommand, u"\\button_delete.gif", this);
    setUpButton(m_saveButton, u"LBL_Save", kSaveCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);

    m_invoiceNoCaption.setText(u"LBL_Invoice_No:");
    m_invoiceNoCaption.setAlignment(kLeftAligned);
    m_supplierInvoiceCaption.setText(u"LBL_Supplier_Invoice_No:");
    m_supplierInvoiceCaption.setAlignment(kLeftAligned);
    m_invoiceDateCaption.setText(u"LBL_Invoice_Date:");
    m_invoiceDateCaption.setAlignment(kCentred);
    m_invoiceDateCaption.setFont(u"Arial", 10, 1, 0);
    m_invoiceDateCaption.setTextColor(vokColor(0, 0, 255));
    m_invoiceDateLabel.setAlignment(kCentred);
    m_invoiceDateLabel.setFont(u"Arial", 10, 1, 0);
    vokLabel* figureCaptions[] = { &m_grossCaption, &m_netCaption, &m_costCaption };
    const char16_t* figureTexts[] = { u"Gross Gallons", u"Net Gallons", u"Cost/Gallon" };
    vokLabel* gradeCaptions[] = { &m_regularCaption, &m_plusCaption, &m_superCaption, &m_dieselCaption };
    const char16_t* gradeTexts[] = { u"Regular Unleaded:", u"Plus Unleaded:", u"Super Unleaded:", u"Diesel:" };

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 180, 100, 100, 100, 30, 130, vokTablePanel::kFillSize })
        pane->addColumn(width);
    for (int height : { 25, 2, 25, 2, 25, 2, 25, 10, 5, 25, 25, 25, 25, 25, 20, vokTablePanel::kFillSize })
        pane->addRow(height);
    pane->add(&m_invoiceNoCaption, 1, 0, 1, 1, 0);
    pane->add(&m_invoiceNoField, 1, 2, 1, 1, 0);
    pane->add(&m_supplierInvoiceCaption, 1, 4, 1, 1, 0);
    pane->add(&m_supplierInvoiceField, 1, 6, 1, 1, 0);
    pane->add(&m_newButton, 6, 0, 1, 1, 0);
    pane->add(&m_editButton, 6, 2, 1, 1, 0);
    pane->add(&m_deleteButton, 6, 6, 1, 1, 0);
    pane->add(&m_separator, 0, 7, 8, 1, 0);
    for (int figure = 0; figure < 3; ++figure) {
        figureCaptions[figure]->setText(figureTexts[figure]);
        figureCaptions[figure]->setAlignment(kCentred);
        pane->add(figureCaptions[figure], 2 + figure, 9, 1, 1, 0);
    }
    pane->add(&m_invoiceDateCaption, 6, 9, 1, 1, 0);
    pane->add(&m_invoiceDateLabel, 6, 10, 1, 1, 0);
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        gradeCaptions[grade]->setText(gradeTexts[grade]);
        gradeCaptions[grade]->setAlignment(kRightAligned);
        pane->add(gradeCaptions[grade], 1, 10 + grade, 1, 1, 0);
        for (int figure = 0; figure < 3; ++figure)
            pane->add(&getGradeField(grade, figure), 2 + figure, 10 + grade, 1, 1, 0);
    }
    pane->add(&m_saveButton, 6, 12, 1, 1, 0);
    pane->add(&m_cancelButton, 6, 13, 1, 1, 0);
    pane->add(&m_taxGrid, 1, 15, 6, 1, 0);

    setEntryEnabled(0);
    m_deleteButton.setEnabled(0);
    m_invoiceNoField.setEnabled(0);
    m_taxGrid.setTitle(u"Invoice Taxes");
    addGridColumn(m_taxGrid, u"taxName", u"Tax Name", 3, kLeftAligned, 1, kTextColumn, 30);
    addGridColumn(m_taxGrid, u"taxRate", u"Tax Rate", 1, kRightAligned, 1, kTextColumn, 15);
    addGridColumn(m_taxGrid, u"calculated_taxAmount", u"Tax Amount", 1, kRightAligned, 1, kTextColumn, 15);
}

void App_FuelPurchases::actionPerformed(ActionEvent& event)
{
    int source = event.secondId;
    if (source == m_saveButton.getId())
        saveAndClose();
    else if (source == m_cancelButton.getId())
        (void)closeWindow();
    else if (source == m_newButton.getId())
        newInvoice();
    else if (source == m_editButton.getId())
        chooseInvoice();
    else if (source == m_deleteButton.getId())
        deleteInvoice();
}

void App_FuelPurchases::setEntryEnabled(int flag)
{
    for (vokTextField& field : m_gradeFields)
        field.setEnabled(flag);
    m_supplierInvoiceField.setEnabled(flag);
    m_saveButton.setEnabled(flag);
}

void App_FuelPurchases::clearForm()
{
    m_invoiceNoField.setText(vokString());
    for (vokTextField& field : m_gradeFields)
        field.setText(vokString());
    m_supplierInvoiceField.setText(vokString());
    m_taxGrid.closeData();
}

void App_FuelPurchases::newInvoice()
{
    m_isNewInvoice = 1;
    m_invoiceDate = m_dialogDate;
    clearForm();
    setEntryEnabled(1);
    m_deleteButton.setEnabled(0);
    m_invoiceDateLabel.setText(formatDisplayDate(m_invoiceDate));
}

void App_FuelPurchases::chooseInvoice()
{
    vokString invoiceNo;
    if (chooseStationInvoice(this, u"fuel_purchases", invoiceNo))
        loadInvoice(invoiceNo);
}

void App_FuelPurchases::loadInvoice(const vokString& invoiceNo)
{
    clearForm();
    FuelPurchaseInvoice invoice;
    if (!readFuelPurchaseInvoice(theApplication.getDatabase(), invoiceNo, invoice))
        return;
    m_invoiceDate = invoice.invoiceDate;
    m_invoiceDateLabel.setText(formatDisplayDate(m_invoiceDate));
    m_supplierNo = invoice.supplierNo;
    m_supplierInvoiceField.setText(invoice.supplierInvoiceNo);
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        getGradeField(grade, 0).setText(figures.grossGallons);
        getGradeField(grade, 1).setText(figures.netGallons);
        getGradeField(grade, 2).setText(figures.costPerGallon);
    }
    m_deleteButton.setEnabled(1);
    m_invoiceNoField.setText(invoiceNo);
    m_isNewInvoice = 0;
    setEntryEnabled(1);
    openTaxGrid(invoiceNo);
}

void App_FuelPurchases::openTaxGrid(const vokString& invoiceNo)
{
    m_taxGrid.clearFilters();
    (void)m_taxGrid.addFilter(u"identityinvoiceno", u"=", invoiceNo, 1, 0);
    (void)m_taxGrid.openTable(u"fuel_purchases_taxes", 1);
}

void App_FuelPurchases::deleteInvoice()
{
    if (askQuestion(u"Delete current invoice?", u"Confirm deletion", kYesNoQuestion) != kYes)
        return;
    if (!m_isNewInvoice) {
        vokString invoiceNo = m_invoiceNoField.getText();
        vokDatabase* database = theApplication.getDatabase();
        // The tax grid lets go of the rows before they are removed.
        m_taxGrid.closeData();
        if (!deleteFuelPurchaseInvoice(database, invoiceNo)) {
            showError(failureText(u"Error deleting the invoice", databaseError(database)), u"Database error", 0);
            openTaxGrid(invoiceNo);
            return;
        }
    }
    clearForm();
    m_invoiceNoField.setText(vokString());
    m_supplierInvoiceField.setText(vokString());
    setEntryEnabled(0);
    m_deleteButton.setEnabled(0);
}

void App_FuelPurchases::becomeStored(const vokString& invoiceNo)
{
    m_isNewInvoice = 0;
    m_invoiceNoField.setText(invoiceNo);
    m_deleteButton.setEnabled(1);
}

int App_FuelPurchases::saveInvoice()
{
    m_databaseFailure = 0;
    if (m_invoiceDate.length() == 0) {
        showError(u"Date not set!", u"Invalid date", 0);
        return 0;
    }
    if (m_supplierInvoiceField.getText().trim().length() == 0) {
        showError(u"Please enter the invoice# on the original invoice", u"Invalid Supplier Invoice#", 0);
        return 0;
    }
    FieldFailure failure;
    if (!checkTextFits(captionFieldName(u"LBL_Supplier_Invoice_No:"), m_supplierInvoiceField.getText(),
            kSupplierInvoiceNoWidth, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    FuelPurchaseInvoice invoice;
    invoice.invoiceDate = m_invoiceDate;
    invoice.supplierInvoiceNo = m_supplierInvoiceField.getText();
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        figures.grossGallons = getGradeField(grade, 0).getText();
        figures.netGallons = getGradeField(grade, 1).getText();
        figures.costPerGallon = getGradeField(grade, 2).getText();
    }
    if (!checkGradeFigures(invoice, failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }
    vokDatabase* database = theApplication.getDatabase();
    vokString invoiceNo = m_invoiceNoField.getText();
    if (m_isNewInvoice) {
        SUPPLIERINFO supplier;
        if (!chooseInvoiceVendor(*this, supplier))
            return 0;
        if (!getNextIdentityKey(database, u"IDENTITYORDERNO", invoiceNo)) {
            showError(failureText(u"Error generating a new invoice#!", databaseError(database)), u"Database Error", 0);
            return 0;
        }
        m_supplierNo = supplier.supplierNumber;
    }
    invoice.invoiceNo = invoiceNo;
    invoice.supplierNo = m_supplierNo;

    // The invoice and its tax rows are one unit: a failure in the taxes fails the save.
    m_databaseFailure = 1;
    DocumentSave unit(database);
    if (!unit.begin() || !writeFuelPurchaseInvoice(database, invoice, theApplication.getEmployeeNumber()))
        return 0;
    FuelPurchaseAmounts amounts = computeFuelPurchaseAmounts(invoice);
    if (!applyInvoiceTaxes(m_invoiceDate, invoiceNo, amounts.totalAmount, amounts.totalGallons) || !unit.commit())
        return 0;
    m_databaseFailure = 0;
    becomeStored(invoiceNo);
    return 1;
}

int App_FuelPurchases::applyInvoiceTaxes(const vokString& date, const vokString& invoiceNo, double totalAmount,
    double totalGallons)
{
    if (invoiceNo.length() == 0) {
        showError(u"Invoice number cannot be blank", u"Invoice Taxes", 0);
        return 0;
    }
    return writeInvoiceTaxes(theApplication.getDatabase(), date, invoiceNo, totalAmount, totalGallons) ? 1 : 0;
}

void App_FuelPurchases::saveAndClose()
{
    if (saveInvoice()) {
        (void)closeWindow();
        return;
    }
    // A check that refused the invoice has said why; only a failed write adds this box.
    if (m_databaseFailure)
        showError(failureText(u"Error saving changes", databaseError()), u"Database error", 0);
}
