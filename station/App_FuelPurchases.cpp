/*
 * Supplies the fuel-specific steps of the purchase invoice dialog: laying out the form, reading a
 * stored invoice into it, checking the typed figures and writing them with their taxes. The twelve
 * grade fields are one flat array, three per grade, reached through getGradeField. A save takes
 * two steps that share m_invoice: readFigures fills its grades and checks them, then writeInvoice
 * adds the header and stores it. The tax grid is a view on the stored tax rows of one invoice and
 * is closed or reopened as the invoice changes.
 */
#include "station/App_FuelPurchases.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;

constexpr int kColumnWidths[] = { vokTablePanel::kFillSize, 180, 100, 100, 100, 30, 130, vokTablePanel::kFillSize };
// Rows are addressed by index in layOut: the separator takes row 7, the captions row 9, the four
// grades rows 10 to 13 and the tax grid row 15, which fills the rest. Inserting a height here
// shifts all rows after it.
constexpr int kRowHeights[] = { 25, 2, 25, 2, 25, 2, 25, 10, 5, 25, 25, 25, 25, 25, 20, vokTablePanel::kFillSize };

constexpr PurchaseScreenDescription kFuelPurchases {
    .window = { u"LBL_Fuel_Purchases", 700, 600, kColumnWidths, kRowHeights },
    .invoices = { u"fuel_purchases", u"IDENTITYORDERNO", deleteFuelPurchaseInvoice, u"Error saving changes", u"Database error" },
};

// Gross and net gallons, and a cost per gallon of up to four decimals, of each grade.
bool checkGradeFigures(const FuelPurchaseInvoice& invoice, FieldFailure& failure)
{
    // Same order as the grades of the invoice and of getGradeField; the index links the name in
    // the message to the figures.
    const char16_t* grades[kPurchaseGradeCount] = { u"Regular Unleaded", u"Plus Unleaded", u"Super Unleaded",
        u"Diesel" };
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        vokString name = grades[grade];
        FieldRule cost(name + u" Cost/Gallon", FieldKind::Money);
        // Replaces the bounds of the money rule, so a cost of 3.4599 passes here with its four
        // decimals.
        cost.bounds = { 0, 99999.9999, 4 };
        // The || chain stops at the first figure that fails, so failure describes that one.
        if (!checkField(FieldRule(name + u" Gross Gallons", FieldKind::Gallons), figures.grossGallons, failure)
            || !checkField(FieldRule(name + u" Net Gallons", FieldKind::Gallons), figures.netGallons, failure)
            || !checkField(cost, figures.costPerGallon, failure))
            return false;
    }
    return true;
}
}

App_FuelPurchases::App_FuelPurchases()
    : PurchaseInvoiceDialog(kFuelPurchases)
{
    // Adds the grade fields to the base dialog's list of figure components, grade by grade.
    for (vokTextField& field : m_gradeFields)
        m_figureComponents.push_back(&field);
}

App_FuelPurchases::~App_FuelPurchases() = default;

vokTextField& App_FuelPurchases::getGradeField(int grade, int figure)
{
    // Three fields per grade: grade 2, figure 1 gives 2 * 3 + 1 = 7, the net gallons of Super. An
    // index outside 0 to 11 falls back to field 0, so the array is never overrun.
    int index = grade * 3 + figure;
    if (index < 0 || index >= kGradeFieldCount)
        index = 0;
    return m_gradeFields[index];
}

void App_FuelPurchases::layOut(vokTablePanel& pane)
{
    vokLabel* figureCaptions[] = { &m_grossCaption, &m_netCaption, &m_costCaption };
    const char16_t* figureTexts[] = { u"Gross Gallons", u"Net Gallons", u"Cost/Gallon" };
    vokLabel* gradeCaptions[] = { &m_regularCaption, &m_plusCaption, &m_superCaption, &m_dieselCaption };
    const char16_t* gradeTexts[] = { u"Regular Unleaded:", u"Plus Unleaded:", u"Super Unleaded:", u"Diesel:" };

    pane.add(&m_invoiceNoCaption, 1, 0, 1, 1, 0);
    pane.add(&m_invoiceNoField, 1, 2, 1, 1, 0);
    pane.add(&m_supplierInvoiceCaption, 1, 4, 1, 1, 0);
    pane.add(&m_supplierInvoiceField, 1, 6, 1, 1, 0);
    pane.add(&m_newButton, 6, 0, 1, 1, 0);
    pane.add(&m_editButton, 6, 2, 1, 1, 0);
    pane.add(&m_deleteButton, 6, 6, 1, 1, 0);
    pane.add(&m_separator, 0, 7, 8, 1, 0);
    // The figure captions take columns 2 to 4, the same columns as the fields of each grade below
    // them.
    for (int figure = 0; figure < 3; ++figure) {
        setUpCaption(*figureCaptions[figure], figureTexts[figure], kCentred);
        pane.add(figureCaptions[figure], 2 + figure, 9, 1, 1, 0);
    }
    pane.add(&m_invoiceDateCaption, 6, 9, 1, 1, 0);
    pane.add(&m_invoiceDateLabel, 6, 10, 1, 1, 0);
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        setUpCaption(*gradeCaptions[grade], gradeTexts[grade], kRightAligned);
        pane.add(gradeCaptions[grade], 1, 10 + grade, 1, 1, 0);
        for (int figure = 0; figure < 3; ++figure)
            pane.add(&getGradeField(grade, figure), 2 + figure, 10 + grade, 1, 1, 0);
    }
    pane.add(&m_saveButton, 6, 12, 1, 1, 0);
    pane.add(&m_cancelButton, 6, 13, 1, 1, 0);
    pane.add(&m_taxGrid, 1, 15, 6, 1, 0);

    m_taxGrid.setTitle(u"Invoice Taxes");
    addGridColumn(m_taxGrid, u"taxName", u"Tax Name", 3, kLeftAligned, 1, kTextColumn, 30);
    addGridColumn(m_taxGrid, u"taxRate", u"Tax Rate", 1, kRightAligned, 1, kTextColumn, 15);
    addGridColumn(m_taxGrid, u"calculated_taxAmount", u"Tax Amount", 1, kRightAligned, 1, kTextColumn, 15);
}

void App_FuelPurchases::clearFigures()
{
    for (vokTextField& field : m_gradeFields)
        field.setText(vokString());
    m_taxGrid.closeData();
}

// The form is cleared before the read, so when the invoice cannot be read the figures of the
// previous one are not left showing. The header goes back to the caller, while the grade figures
// go straight into the fields.
bool App_FuelPurchases::readStored(const vokString& invoiceNo, PurchaseInvoiceHeader& header)
{
    clearForm();
    FuelPurchaseInvoice invoice;
    if (!readFuelPurchaseInvoice(theApplication.getDatabase(), invoiceNo, invoice))
        return false;
    // Filled by position, so the order must match the members of PurchaseInvoiceHeader.
    header = { invoice.invoiceNo, invoice.supplierNo, invoice.supplierInvoiceNo, invoice.invoiceDate };
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        const FuelPurchaseGrade& figures = invoice.grades[static_cast<std::size_t>(grade)];
        getGradeField(grade, 0).setText(figures.grossGallons);
        getGradeField(grade, 1).setText(figures.netGallons);
        getGradeField(grade, 2).setText(figures.costPerGallon);
    }
    openTaxGrid(invoiceNo);
    return true;
}

void App_FuelPurchases::openTaxGrid(const vokString& invoiceNo)
{
    // Drops the filter of the invoice shown before; otherwise both invoice numbers would have to
    // match. The new filter is set before the table is opened, so that the grid shows this
    // invoice's rows.
    m_taxGrid.clearFilters();
    m_taxGrid.addFilter(u"identityinvoiceno", u"=", invoiceNo, 1, 0);
    m_taxGrid.openTable(u"fuel_purchases_taxes", 1);
}

// Must run before writeInvoice, which stores the grades left in m_invoice here. On failure it
// shows the message and returns false, with the typed text still in the fields.
bool App_FuelPurchases::readFigures()
{
    for (int grade = 0; grade < kPurchaseGradeCount; ++grade) {
        FuelPurchaseGrade& figures = m_invoice.grades[static_cast<std::size_t>(grade)];
        figures.grossGallons = getGradeField(grade, 0).getText();
        figures.netGallons = getGradeField(grade, 1).getText();
        figures.costPerGallon = getGradeField(grade, 2).getText();
    }
    FieldFailure failure;
    if (checkGradeFigures(m_invoice, failure))
        return true;
    showFieldFailure(*this, failure);
    return false;
}

bool App_FuelPurchases::writeInvoice(const PurchaseInvoiceHeader& header)
{
    m_invoice.invoiceDate = header.date;
    m_invoice.invoiceNo = header.invoiceNo;
    m_invoice.supplierNo = header.supplierNo;
    m_invoice.supplierInvoiceNo = header.supplierInvoiceNo;
    // The invoice and its tax rows are one unit: a failure in the taxes fails the save.
    vokDatabase* database = theApplication.getDatabase();
    // Opened before the first write, so the invoice and its taxes both fall inside it.
    DocumentSave unit(database);
    if (!unit.begin() || !writeFuelPurchaseInvoice(database, m_invoice, theApplication.getEmployeeNumber()))
        return false;
    // The taxes are worked out from the totals of the figures just stored, not from anything shown
    // on the form.
    FuelPurchaseAmounts amounts = computeFuelPurchaseAmounts(m_invoice);
    // The && keeps commit from running unless the taxes were written.
    return applyInvoiceTaxes(header.date, header.invoiceNo, amounts.totalAmount, amounts.totalGallons)
        && unit.commit();
}

// Returns 1 when the tax rows were written and 0 otherwise. It starts no unit of its own; within
// writeInvoice it runs inside the one opened there.
int App_FuelPurchases::applyInvoiceTaxes(const vokString& date, const vokString& invoiceNo, double totalAmount,
    double totalGallons)
{
    if (invoiceNo.length() == 0) {
        showError(u"Invoice number cannot be blank", u"Invoice Taxes", 0);
        return 0;
    }
    return writeInvoiceTaxes(theApplication.getDatabase(), date, invoiceNo, totalAmount, totalGallons) ? 1 : 0;
}

void App_FuelPurchases::releaseStored()
{
    m_taxGrid.closeData();
}

// Counterpart of releaseStored: opens the tax rows of the invoice in the grid again.
void App_FuelPurchases::restoreStored(const vokString& invoiceNo)
{
    openTaxGrid(invoiceNo);
}
