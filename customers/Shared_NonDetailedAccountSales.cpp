#include "customers/Shared_NonDetailedAccountSales.h"

#include "customers/Shared_NonDetailedAccountSale.h"

namespace {

const AccountDayDefinition kSales {
    u"LBL_Account_Sales",
    u"account_sales",
    true,
    {
        { u"identitycustomerno", u"Account Name", 200, 2, 2 },
        { u"itemdescription", u"Description", 200, 4, 6 },
        { u"amount", u"Sales\nAmount", 100, 4, 6 },
        { u"enteredby", u"Entered By", 100, 4, 6 },
    },
};

}

Shared_NonDetailedAccountSales::Shared_NonDetailedAccountSales()
    : AccountDayView(kSales)
{
}

Shared_NonDetailedAccountSales::~Shared_NonDetailedAccountSales() = default;

void Shared_NonDetailedAccountSales::addEntry()
{
    Shared_NonDetailedAccountSale sale;
    sale.showModal(this);
    if (sale.accepted != 1 || getGrid().addRow() != 1)
        return;
    vokTable& grid = getGrid();
    grid.setCurrentRowValue(u"identitycustomerno", sale.chosenCustomer);
    grid.setCurrentRowValue(u"itemdescription", sale.descriptionField.getText());
    grid.setCurrentRowValue(u"buyername", sale.buyerField.getText());
    grid.setCurrentRowValue(u"amount", sale.amountField.getText());
    grid.setCurrentRowValue(u"enteredby", sale.enteredByField.getText());
    grid.setCurrentRowValue(u"isActive", u"Y");
}

void Shared_NonDetailedAccountSales::modifyEntry()
{
    vokTable& grid = getGrid();
    Shared_NonDetailedAccountSale sale;
    if (grid.getCurrentRowValue(u"identitycustomerno", sale.chosenCustomer) != 1)
        return;
    struct Field {
        const char16_t* column;
        vokTextField* field;
    };
    const Field fields[] = { { u"itemdescription", &sale.descriptionField }, { u"amount", &sale.amountField },
        { u"buyername", &sale.buyerField }, { u"enteredby", &sale.enteredByField } };
    for (const Field& field : fields) {
        vokString value;
        grid.getCurrentRowValue(field.column, value);
        field.field->setText(value);
    }
    sale.showModal(this);
    if (sale.accepted != 1)
        return;
    grid.setCurrentRowValue(u"identitycustomerno", sale.chosenCustomer);
    for (const Field& field : fields)
        grid.setCurrentRowValue(field.column, field.field->getText());
}
