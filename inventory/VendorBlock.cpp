/*
 * Sets up four label and field pairs for a vendor, places them in a caller's pane and fills or
 * empties them. Index 0 to 3 links a label to its field, in the order that the named accessors in
 * the header rely on.
 */
#include "inventory/VendorBlock.h"

#include "common/SUPPLIERINFO.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

VendorBlock::VendorBlock()
{
    const char16_t* texts[] = { u"LBL_Name:", u"LBL_Address:", u"LBL_City/State/Zipcode:", u"LBL_Telephone:" };
    for (int index = 0; index < 4; ++index) {
        m_labels[index].setText(texts[index]);
        m_labels[index].setAlignment(kRight);
        m_fields[index].setEnabled(0);
        m_fields[index].setAlignment(kLeft);
    }
    telephoneField().setPhoneMode();
}

void VendorBlock::place(vokTablePanel& pane, int column, int firstRow, int fieldSpan)
{
    for (int index = 0; index < 4; ++index) {
        // With column 1, firstRow 2 and fieldSpan 3, the last label lands in column 1 of row 5 and
        // its field covers columns 2 to 4.
        pane.add(&m_labels[index], column, firstRow + index, 1, 1, 0);
        pane.add(&m_fields[index], column + 1, firstRow + index, fieldSpan, 1, 0);
    }
}

void VendorBlock::show(const SUPPLIERINFO& supplier)
{
    nameField().setText(supplier.name);
    addressField().setText(supplier.address);
    // Three texts share one field: "Dayton", "OH" and "45402" show as "Dayton, OH 45402".
    cityField().setText(supplier.city + u", " + supplier.state + u" " + supplier.zipCode);
    telephoneField().setText(supplier.telephone);
}

void VendorBlock::clear()
{
    for (vokTextField& field : m_fields)
        field.setText(vokString());
}
