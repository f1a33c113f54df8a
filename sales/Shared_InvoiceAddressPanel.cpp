/*
 * Shows one address of an owner on the invoice and lets the user pick another from the stored
 * ones. setAddressOwner must come first: it stores the type, kind and owner number by which both
 * the chooser and the later read are limited. A pick runs from the button through pickAddress to
 * showAddress, which alone fills the fields from the database.
 */
#include "sales/Shared_InvoiceAddressPanel.h"

#include "common/Shared_ChoiceList.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "sales/InvoiceBlockRows.h"

namespace {

constexpr int kRightAligned = 2;

bool isOneOf(const vokString& text, std::initializer_list<const char16_t*> codes)
{
    for (const char16_t* code : codes) {
        if (text.equals(code))
            return true;
    }
    return false;
}

}

Shared_InvoiceAddressPanel::Shared_InvoiceAddressPanel()
{
    setInsets(10, 10, 10, 10);
    for (int width : { 180, 100, 100, 100, 100, 100, kFillSize })
        addColumn(width);
    for (int row = 0; row < 6; ++row)
        addRow(22);
    addRow(kFillSize);

    m_pickButton.setText(u"Pick Address");
    m_pickButton.setCommandId(kPickCommand);
    m_pickButton.setActionHandler(this);
    add(&m_pickButton, 1, 0, 3, 1, 0);

    const char16_t* captions[] = { u"LBL_Address_Name:", u"LBL_Street:", u"LBL_City:", u"LBL_State:", u"LBL_Zipcode:" };
    vokTextField* fields[] = { &m_addressName, &m_street, &m_city, &m_state, &m_zipcode };
    // Column spans counted from column 1, where each column is 100 wide: the street gets 5 x 100 =
    // 500, the city 200. Row 0 belongs to the pick button, hence index + 1 below.
    const int spans[] = { 3, 5, 2, 1, 1 };
    for (int index = 0; index < 5; ++index) {
        m_labels[index].setText(captions[index]);
        m_labels[index].setAlignment(kRightAligned);
        add(&m_labels[index], 0, index + 1, 1, 1, 0);
        add(fields[index], 1, index + 1, spans[index], 1, 0);
    }
    setEditable(0);
}

Shared_InvoiceAddressPanel::~Shared_InvoiceAddressPanel() = default;

void Shared_InvoiceAddressPanel::setEditable(int flag)
{
    m_pickButton.setEnabled(flag);
    for (vokTextField* field : { &m_addressName, &m_street, &m_city, &m_state, &m_zipcode })
        field->setEnabled(flag);
}

// Does not load an address, and texts already shown stay until clear or showAddress changes them.
void Shared_InvoiceAddressPanel::setAddressOwner(const vokString& addressType, const vokString& ownerKind, const vokString& ownerNo)
{
    m_addressType = addressType;
    m_ownerKind = ownerKind;
    m_ownerNo = ownerNo;
    if (addressType.equals(u"B"))
        m_pickButton.setText(u"Bill-To Address");
    else if (addressType.equals(u"S"))
        m_pickButton.setText(u"Ship-To Address");
    else
        m_pickButton.setText(u"Pick Address");
    // Only ever enables: an owner number below 1 leaves the fields and the button as they were.
    if (ownerNo.toInt() >= 1)
        setEditable(1);
}

// Forgets the address but keeps owner, kind and type, so another pick can follow at once.
void Shared_InvoiceAddressPanel::clear()
{
    m_addressNo = vokString();
    for (vokTextField* field : { &m_addressName, &m_street, &m_city, &m_state, &m_zipcode })
        field->setText(vokString());
}

// Turns any type but B and S into an empty text, so callers need only test the length.
vokString Shared_InvoiceAddressPanel::acceptedType() const
{
    return isOneOf(m_addressType, { u"B", u"S" }) ? m_addressType : vokString();
}

vokString Shared_InvoiceAddressPanel::acceptedKind() const
{
    return isOneOf(m_ownerKind, { u"C", u"V", u"E" }) ? m_ownerKind : vokString();
}

void Shared_InvoiceAddressPanel::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kPickCommand)
        pickAddress();
}

// Returns 1 only when an address was picked and shown. Without a valid owner, type and kind it
// returns 0 before any chooser opens.
int Shared_InvoiceAddressPanel::pickAddress()
{
    const vokString type = acceptedType();
    const vokString kind = acceptedKind();
    if (m_ownerNo.toInt() <= 0 || type.length() == 0 || kind.length() == 0)
        return 0;
    Shared_ChoiceList chooser;
    chooser.setTitle(u"LBL_Please_select_an_address");
    chooser.setTableName(u"addresses");
    chooser.addFilterColumn(u"isActive", u"<>", u"N", 0);
    chooser.addFilterColumn(u"addressownerid", u"=", m_ownerNo, 1);
    chooser.addFilterColumn(u"addressowner", u"=", kind, 0);
    chooser.addFilterColumn(u"addresstype", u"=", type, 0);
    chooser.addGridColumn(u"identityaddressno", u"Address#", 100, 1);
    chooser.addGridColumn(u"addressname", u"Name", 100, 1);
    chooser.addGridColumn(u"address", u"Address", 150, 1);
    chooser.addGridColumn(u"city", u"City", 100, 1);
    chooser.addGridColumn(u"zipcode", u"Zipcode", 100, 1);
    chooser.addGridColumn(u"state", u"State", 60, 1);
    chooser.setKeyColumn(u"identityaddressno");
    vokString chosen;
    if (!chooser.choose(getWindow(), chosen))
        return 0;
    return showAddress(chosen);
}

// Also usable without the chooser, so it repeats the checks on type and kind. On 0 the panel keeps
// the address it had, because the fields are written only after the read succeeded.
int Shared_InvoiceAddressPanel::showAddress(const vokString& addressNo)
{
    const vokString type = acceptedType();
    const vokString kind = acceptedKind();
    if (addressNo.toInt() <= 0 || type.length() == 0 || kind.length() == 0)
        return 0;
    // The same conditions as the chooser's: the row must belong to this owner.
    vokString number;
    InvoiceAddress stored;
    if (!readOwnedAddress(theApplication.getDatabase(), addressNo, m_ownerNo, kind, type, number, stored))
        return 0;
    // Keeps the number as the read gave it, not the argument.
    m_addressNo = number;
    m_addressName.setText(stored.name);
    m_street.setText(stored.street);
    m_city.setText(stored.city);
    m_state.setText(stored.state);
    m_zipcode.setText(stored.zipcode);
    return 1;
}
