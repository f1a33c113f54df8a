/*
 * Shows the active rows of a table in a modal window and returns the key of the one chosen. The
 * caller adds the columns and then calls choose(), which reads m_chosen and m_chosenKey once the
 * window has closed. OK and a double click both end in acceptSelection(), the one place that sets
 * m_chosen. chooseSupplierNumber() sets the chooser up for vendors and checks the chosen one
 * against the database again.
 */
#include "station/RecordChooserInternal.h"

#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "station/StationInternal.h"

namespace {

constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kCentred = 4;

}

RecordChooser::RecordChooser(const vokString& title, const vokString& table, const vokString& keyColumn)
    : m_table(table)
    , m_keyColumn(keyColumn)
{
    setTitle(title);
}

RecordChooser::~RecordChooser() = default;

void RecordChooser::addColumn(const vokString& field, const vokString& caption, int width, int kind)
{
    addGridColumn(m_grid, field, caption, width, kCentred, 0, kind, 50);
}

void RecordChooser::setColumnLookup(const vokString& field, const vokString& table, const vokString& keyField,
    const vokString& textField)
{
    (void)m_grid.setColumnLookup(field, table, keyField, textField, 0);
}

int RecordChooser::choose(vokWindow* parent, vokString& key)
{
    // Cleared for each run, so a chooser used twice cannot return its earlier choice after a
    // Cancel.
    m_chosen = 0;
    (void)showModal(parent);
    // An empty key counts as no choice, which also covers a key cell that gave no text.
    if (!m_chosen || m_chosenKey.length() == 0)
        return 0;
    key = m_chosenKey;
    return 1;
}

void RecordChooser::buildUI(WindowEvent&)
{
    setSize(700, 500);
    setCentered(1);
    m_chosen = 0;
    m_chosenKey = vokString();
    setUpButton(m_okButton, u"LBL_OK", kOkCommand, u"\\button_ok.gif", this);
    setUpButton(m_cancelButton, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif", this);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(80);
    pane->addColumn(2);
    pane->addColumn(80);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(10);
    pane->addRow(30);
    pane->add(&m_grid, 0, 0, 4, 1, 0);
    pane->add(&m_okButton, 1, 2, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 2, 1, 1, 0);

    m_grid.setTitle(getTitle());
    // Brings the grid's clicks to mouseClicked(), where a double click accepts the row.
    m_grid.setMouseHandler(this);
    (void)m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    (void)m_grid.openTable(m_table, 1);
}

void RecordChooser::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        acceptSelection();
    else if (event.sourceId == kCancelCommand)
        (void)closeWindow();
}

void RecordChooser::mouseClicked(MouseEvent& event)
{
    if (event.clickCount > 1)
        acceptSelection();
}

void RecordChooser::acceptSelection()
{
    int row = 0;
    // Without a current row the window stays open, so the user can pick one or cancel.
    if (!m_grid.getCurrentRow(row)) {
        showError(u"Please select an item first!", u"Nothing selected", 0);
        return;
    }
    (void)m_grid.getCellValue(row, m_keyColumn, m_chosenKey);
    // Set before closing, because choose() reads it as soon as showModal() returns.
    m_chosen = 1;
    (void)closeWindow();
}

int chooseSupplierNumber(vokWindow* parent, const vokString& title, vokString& supplierNo)
{
    RecordChooser chooser(title, u"suppliers", u"identitysupplierno");
    chooser.addColumn(u"identitysupplierno", u"Supplier\nNo", 100, 1);
    chooser.addColumn(u"suppliername", u"Supplier\nName", 200, 1);
    chooser.addColumn(u"suppliercity", u"City", 130, 1);
    chooser.addColumn(u"supplierstate", u"State", 70, 1);
    chooser.addColumn(u"suppliertelephone", u"Telephone", 100, 1);
    vokString chosen;
    if (!chooser.choose(parent, chosen))
        return 0;
    // The vendor must still be active when it is taken.
    ScopedRecordset supplier(theApplication.getDatabase());
    // Both filters are set before the table is opened, and moveFirst() fails when no row passes
    // them. A vendor deactivated while the list was open thus gives 0, as Cancel does, and
    // supplierNo keeps its value.
    if (!supplier.filter(u"identitysupplierno", u"=", chosen) || !supplier.filter(u"isActive", u"<>", u"N")
        || !supplier.open(u"suppliers") || !supplier.moveFirst())
        return 0;
    supplierNo = chosen;
    return 1;
}
