#include "customers/Shared_Marketing.h"

#include "common/DatabaseErrorText.h"
#include "customers/LabelCustomers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

Shared_Marketing::Shared_Marketing() = default;

Shared_Marketing::~Shared_Marketing() = default;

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
}

bool Shared_Marketing::canClose(WindowEvent&)
{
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
    std::vector<LabelCustomer> customers;
    if (Status status = readLabelCustomers(theApplication.getDatabase(), customers); !status)
        showError(failureText(u"The customers could not be read.", status), u"Database Error", 0);
    for (const LabelCustomer& customer : customers) {
        const vokString& listed = customer.mailingListFlag;
        if (listed.length() != 1 || !listed.startsWith(u"Y", false))
            continue;
        const CustomerFilterRow& row = customer.filterRow;
        if (!m_filter.takes(row))
            continue;
        m_sheet.addAddressLabel(customer.name, customer.address,
            customer.city + u", " + row.state + u" " + row.zipCode, vokString(), 1);
        ++added;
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
