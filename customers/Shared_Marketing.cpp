#include "customers/Shared_Marketing.h"

#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

vokString column(vokDatabase& database, int id, const char16_t* name)
{
    vokString value;
    database.RecordsetGetFieldValue(id, name, &value);
    return value;
}

}

Shared_Marketing::Shared_Marketing() = default;

Shared_Marketing::~Shared_Marketing()
{
    closeCustomers();
}

void Shared_Marketing::buildUI(WindowEvent&)
{
    setDefaultButton(m_doneButton);
    setMaximized();
    setTitle(u"LBL_Customer_Labels");
    m_filter.setUp(this);
    setUpButton(m_filterButton, this, u"LBL_Filter", kFilterCommand, u"\\button_filter.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    m_printButton.setEnabled(0);

    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 10, 140, 10, vokTablePanel::kFillSize, vokTablePanel::kFillSize, 90, 140, 10 },
        { 10, 25, 25, 25, 25, 25, 15, vokTablePanel::kFillSize, 10, 30 });
    m_filter.place(*pane);
    pane->add(&m_filterButton, 5, 1, 2, 1, 0);
    pane->add(&m_sheet, 0, 7, 8, 1, 0);
    pane->add(&m_printButton, 0, 9, 2, 1, 0);
    pane->add(&m_doneButton, 6, 9, 2, 1, 0);

    vokDatabase* database = theApplication.getDatabase();
    if (database && database->CreateRecordset(&m_customersId) == 1) {
        database->RecordsetAddFilterColumn(m_customersId, u"isActive", u"<>", u"N", 0, 0);
        database->RecordsetOpen(m_customersId, u"customers");
    }
}

void Shared_Marketing::closeCustomers()
{
    vokDatabase* database = theApplication.getDatabase();
    if (database && m_customersId != 0)
        database->RecordsetClose(m_customersId);
    m_customersId = 0;
}

bool Shared_Marketing::canClose(WindowEvent&)
{
    closeCustomers();
    return true;
}

void Shared_Marketing::actionPerformed(ActionEvent& event)
{
    if (m_filter.handleChoice(event.sourceId))
        return;
    switch (event.sourceId) {
    case kPrintCommand:
        printLabels();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    case kFilterCommand:
        fillLabels();
        return;
    default:
        return;
    }
}

void Shared_Marketing::fillLabels()
{
    m_sheet.setPaintEnabled(0);
    m_sheet.removeAllLabels();
    m_sheet.useThirtyLabelSheet();
    int added = 0;
    vokDatabase* database = theApplication.getDatabase();
    if (database && m_customersId != 0 && database->RecordsetIsConnected(m_customersId) == 1
        && database->RecordsetMoveFirst(m_customersId) == 1) {
        do {
            vokString listed = column(*database, m_customersId, u"includeinmailinglist");
            if (listed.length() != 1 || !listed.startsWith(u"Y", false))
                continue;
            CustomerFilterRow row { column(*database, m_customersId, u"customerzipcode"),
                column(*database, m_customersId, u"customerstate"), column(*database, m_customersId, u"customertelephone"),
                column(*database, m_customersId, u"gender") };
            if (!m_filter.takes(row))
                continue;
            m_sheet.addAddressLabel(column(*database, m_customersId, u"customername"),
                column(*database, m_customersId, u"customeraddress"),
                column(*database, m_customersId, u"customercity") + u", " + row.state + u" " + row.zipCode, vokString(), 1);
            ++added;
        } while (database->RecordsetMoveNext(m_customersId) == 1);
    }
    m_printButton.setEnabled(added > 0);
    m_sheet.setPaintEnabled(1);
}

void Shared_Marketing::printLabels()
{
    m_sheet.setLabelFont(u"Times New Roman", 8, 0, 0, 0);
    if (m_sheet.beginPrint() != 1)
        return;
    m_sheet.print();
    m_sheet.endPrint();
}
