#include "customers/Shared_CustomerSetupList.h"

#include "common/CUSTOMERINFO.h"
#include "common/CustomerAddresses.h"
#include "common/CustomerRecords.h"
#include "common/DatabaseErrorText.h"
#include "customers/CustomerConsentForm.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokListFormControllerPanel.h"

namespace {

constexpr char16_t kTable[] = u"customers";
constexpr char16_t kNumber[] = u"identitycustomerno";
constexpr int kLeft = 0;
constexpr int kText = 1;
constexpr int kDate = 7;
// Room for the consent button's caption, in its bold font.
constexpr int kConsentCaptionWidth = 150;

void addGridColumn(vokTable& grid, const char16_t* field, const char16_t* title, int width, int kind)
{
    grid.addColumn(field, title, width, kLeft, 0, kind, vokString(), 0, 0, vokColor::white(), vokColor::black(),
        1, 0, 0, 0, 0, vokString(), vokString(), 0);
}

}

Shared_CustomerSetupList::Shared_CustomerSetupList()
    : SetupListPanel(kNumber,
          { u"\\button_new.gif", u"\\button_edit.gif", u"\\button_delete.gif", u"\\button_ok.gif", u"\\button_close.gif" })
{
    setMissingSelectionWarning(u"Please select a customer first!", u"No customer selected");
    setUpButton(m_consentButton, this, u"LBL_Print_Consent_Form", kConsentFormCommand, u"\\button_print.gif");
    m_consentCell.setInsets(0, 0, 0, 0);
    m_consentCell.addColumn(kConsentCaptionWidth);
    m_consentCell.addColumn(kFillSize);
    m_consentCell.addRow(kFillSize);
    m_consentCell.add(&m_consentButton, 0, 0, 2, 1, 0);
    add(&m_consentCell, 3, 2, 1, 1, 0);
    m_grid.setTitle(u"Customers");
    addGridColumn(m_grid, kNumber, u"Customer\nNo", 100, kText);
    addGridColumn(m_grid, u"customername", u"Customer\nName", 200, kText);
    addGridColumn(m_grid, u"customercity", u"City", 130, kText);
    addGridColumn(m_grid, u"customerstate", u"State", 70, kText);
    addGridColumn(m_grid, u"customertelephone", u"Telephone", 100, kText);
    addGridColumn(m_grid, u"CreatedDate", u"Created\nDate", 100, kDate);
    openGrid();
}

Shared_CustomerSetupList::~Shared_CustomerSetupList() = default;

void Shared_CustomerSetupList::openGrid()
{
    m_grid.clearFilters();
    m_grid.addFilter(u"isActive", u"<>", u"N", 0, 0);
    m_grid.openTable(kTable, 1);
}

vokString Shared_CustomerSetupList::currentText(const char16_t* column)
{
    vokString value;
    m_grid.getCurrentRowValue(column, value);
    return value;
}

void Shared_CustomerSetupList::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kConsentFormCommand) {
        printConsentForm();
        return;
    }
    SetupListPanel::actionPerformed(event);
}

void Shared_CustomerSetupList::printConsentForm()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0) {
        showError(u"Please select a customer first!", u"Missing selection", 0);
        return;
    }
    printCustomerConsentForm(getWindow(), currentText(kNumber));
}

void Shared_CustomerSetupList::editRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    CUSTOMERINFO customer;
    for (const CustomerColumn& column : customerColumns())
        customer.*column.field = currentText(column.column);
    customer.discountlevel = discountLevelText(customer.discountlevel);
    m_editedRow = row;
    if (vokListFormControllerPanel* controller = getControllerPanel())
        controller->showRecordForm(&customer);
}

void Shared_CustomerSetupList::deleteRecord()
{
    int row = 0;
    if (m_grid.getCurrentRow(row) != 1 || row < 0)
        return;
    if (!confirmDeletion())
        return;
    if (m_grid.deleteCurrentRow() != 1)
        return;
    if (m_grid.saveChanges() != 1) {
        showWarning(failureText(u"The customer could not be deleted.", databaseError()), u"Database Error", 0);
        // The row comes back as the table holds it.
        openGrid();
    }
}

int Shared_CustomerSetupList::saveRecord(void* record)
{
    auto* given = static_cast<CUSTOMERINFO*>(record);
    if (!given)
        return 0;
    if (given->customername.length() == 0) {
        showWarning(u"Please enter a customer name", u"Error", 0);
        return 0;
    }
    CUSTOMERINFO customer = *given;
    customer.discountlevel = discountLevelCode(customer.discountlevel);
    if (Status status = writeCustomer(theApplication.getDatabase(), customer); !status) {
        showWarning(status.text(), u"Database Error", 0);
        return 0;
    }
    *given = customer;
    // The customer is stored; an address the book cannot take is said, and an invoice of the
    // customer adds it again.
    struct Address {
        const char16_t* type;
        const vokString& street;
        const vokString& city;
        const vokString& state;
        const vokString& zipcode;
    };
    const Address addresses[] = {
        { u"B", customer.customeraddress, customer.customercity, customer.customerstate, customer.customerzipcode },
        { u"S", customer.shiptoaddress, customer.shiptocity, customer.shiptostate, customer.shiptozipcode },
    };
    for (const Address& address : addresses) {
        if (address.street.length() == 0)
            continue;
        vokString number;
        if (Status status = keepAddress(u"C", customer.identitycustomerno, address.type, customer.customername,
                address.street, address.city, address.state, address.zipcode, number);
            !status) {
            showWarning(failureText(u"The customer was saved, but an address could not be added to the address book.",
                            status),
                u"Database Error", 0);
            break;
        }
    }
    // The list shows the table as it now is, with the saved customer current.
    openGrid();
    if (m_grid.findRow(kNumber, customer.identitycustomerno, 1) == 1) {
        int row = 0;
        if (m_grid.getCurrentRow(row) == 1)
            m_editedRow = row;
    }
    return 1;
}
