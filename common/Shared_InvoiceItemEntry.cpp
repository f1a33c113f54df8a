/*
 * Lets the user pick a product and type its quantity, price and discount for a document line.
 * buildUI shows the caller's presets and fills the grid and the category list; a double click or
 * Select Item copies the current row into the entry fields. addToInvoice then looks the typed SKU
 * up again in the database, so the grid is a help for typing and not the source of the result. The
 * public result members are written together after the last check has passed, with accepted
 * telling the caller whether to read them.
 */
#include "common/Shared_InvoiceItemEntry.h"

#include "common/DatabaseErrorText.h"
#include "common/ItemEntryRows.h"
#include "framework/PlainDecimal.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"

#include <vector>

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
// The combo value that stands for no category filter. filterItems turns it into the empty text
// that showItems expects, so it never reaches the query.
constexpr char16_t kShowAll[] = u"ALLITEMS";
const vokColor kHeadingColor { 27, 67, 103 };

// The bounds of the three typed numbers; their texts also fit the columns they are stored in.
constexpr DecimalBounds kQuantityBounds { -999999, 999999, 4 };
// The third number is the most decimals allowed, as the messages in checkNumbers say: 3.99 fits,
// 3.99999 does not. Those messages repeat the bounds as text and must be changed along with them.
constexpr DecimalBounds kPriceBounds { 0, 99999, 4 };
constexpr DecimalBounds kDiscountBounds { 0, 100, 4 };

ProductSetupOpener& productSetupOpener()
{
    // A local static is created on first use, so an opener can be installed at start-up whatever
    // the order in which the program's globals are initialised. It starts empty, which tests as
    // false.
    static ProductSetupOpener s_opener;
    return s_opener;
}

void setUpButton(vokButton& button, vokActionHandler* handler, const char16_t* label, int command)
{
    button.setText(label);
    button.setCommandId(command);
    button.setActionHandler(handler);
}

// Adds a plain text column, black on white; the grid's columns differ in field, title, width and
// alignment alone.
void addGridColumn(vokTable& grid, const char16_t* field, const char16_t* title, int width, int alignment)
{
    grid.addColumn(field, title, width, alignment, 0, kTextColumn, vokString(), 0, 0, vokColor::white(),
        vokColor::black(), 1, 0, 0, 0, 0, vokString(), vokString(), 255);
}

}

void setProductSetupOpener(ProductSetupOpener opener)
{
    productSetupOpener() = std::move(opener);
}

Shared_InvoiceItemEntry::Shared_InvoiceItemEntry()
{
    setDefaultButton(m_addToInvoiceButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_InvoiceItemEntry::~Shared_InvoiceItemEntry() = default;

void Shared_InvoiceItemEntry::buildUI(WindowEvent&)
{
    setSize(800, 420);
    setTitle(u"LBL_Select_A_Product...");
    setCentered(1);
    // Reset on each opening, so a dialog closed without Add to Invoice is not taken for an
    // accepted one.
    accepted = 0;

    setUpButton(m_addToInvoiceButton, this, u"LBL_Add_To_Invoice", kAddToInvoiceCommand);
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand);
    setUpButton(m_selectItemButton, this, u"LBL_Select_Item", kSelectItemCommand);
    setUpButton(m_filterButton, this, u"LBL_Filter", kFilterCommand);
    setUpButton(m_addNewProductButton, this, u"LBL_Add_New_Product", kAddNewProductCommand);
    // Tested once, while the window is built: an opener installed later does not enable the button
    // of a dialog already open.
    m_addNewProductButton.setEnabled(productSetupOpener() ? 1 : 0);

    int rowHeight = theApplication.getRowHeight();
    if (vokTablePanel* pane = getContentPane()) {
        pane->setInsets(20, 20, 20, 20);
        // Column 3 is a gap of 20 between the list in columns 0 to 2 and the entry fields in
        // column 4.
        for (int width : { 140, vokTablePanel::kFillSize, 120, 20, 160 })
            pane->addColumn(width);
        pane->addRow(rowHeight);
        pane->addRow(5);
        // With the two rows above, this loop gives rows 0 to 10; the four calls after it add rows
        // 11 to 14. The grid starts at row 2 and spans 11 rows, so it ends at row 12, and the
        // bottom buttons stand in row 14.
        for (int row = 2; row <= 10; ++row)
            pane->addRow(rowHeight);
        pane->addRow(vokTablePanel::kFillSize);
        pane->addRow(rowHeight);
        pane->addRow(5);
        pane->addRow(rowHeight);

        m_categoryLabel.setText(u"LBL_Product_Category:");
        m_categoryLabel.setAlignment(kRight);
        m_selectedItemLabel.setText(u"LBL_Selected_Item:");
        m_selectedItemLabel.setAlignment(kLeft);
        m_selectedItemLabel.setTextColor(vokColor::white());
        m_selectedItemLabel.setBackgroundColor(kHeadingColor);
        m_skuLabel.setText(u"LBL_Sku:");
        m_quantityLabel.setText(u"LBL_Quantity:");
        m_priceLabel.setText(u"LBL_Price:");
        m_discountLabel.setText(u"LBL_Discount_%:");
        for (vokLabel* label : { &m_skuLabel, &m_quantityLabel, &m_priceLabel, &m_discountLabel })
            label->setAlignment(kLeft);
        m_hintLabel.setText(u"LBL_Double-Click_an_item_in_the_list_to_select_it");
        m_hintLabel.setAlignment(kCentred);
        m_hintLabel.setTextColor(kHeadingColor);

        pane->add(&m_categoryLabel, 0, 0, 1, 1, 0);
        pane->add(&m_categoryCombo, 1, 0, 1, 1, 0);
        pane->add(&m_filterButton, 2, 0, 1, 1, 0);
        pane->add(&m_selectedItemLabel, 4, 0, 1, 1, 0);
        pane->add(&m_grid, 0, 2, 3, 11, 0);
        pane->add(&m_skuLabel, 4, 2, 1, 1, 0);
        pane->add(&m_skuField, 4, 3, 1, 1, 0);
        pane->add(&m_quantityLabel, 4, 4, 1, 1, 0);
        pane->add(&m_quantityField, 4, 5, 1, 1, 0);
        pane->add(&m_priceLabel, 4, 6, 1, 1, 0);
        pane->add(&m_priceField, 4, 7, 1, 1, 0);
        pane->add(&m_discountLabel, 4, 8, 1, 1, 0);
        pane->add(&m_discountField, 4, 9, 1, 1, 0);
        pane->add(&m_addToInvoiceButton, 4, 10, 1, 1, 0);
        pane->add(&m_addNewProductButton, 0, 14, 1, 1, 0);
        pane->add(&m_hintLabel, 1, 14, 1, 1, 0);
        pane->add(&m_selectItemButton, 2, 14, 1, 1, 0);
        pane->add(&m_cancelButton, 4, 14, 1, 1, 0);
    }

    m_grid.setTitle(u"LBL_All_Products");
    addGridColumn(m_grid, u"scancode", u"SKU", 100, kLeft);
    addGridColumn(m_grid, u"itemdescription", u"Description", 300, kLeft);
    addGridColumn(m_grid, u"unitprice", u"Price", 100, kRight);
    addGridColumn(m_grid, u"currentinventory", u"Current\nInventory", 100, kLeft);
    m_grid.setMouseHandler(this);

    // The result members double as input here: what the caller preset appears in the fields.
    m_skuField.setText(scancode);
    m_quantityField.setText(quantity);
    m_priceField.setText(unitprice);
    m_discountField.setText(discountpercent);

    loadItems();
    fillCategories();
}

void Shared_InvoiceItemEntry::fillCategories()
{
    // Emptied first, so that filling the list again does not double its entries.
    m_categoryCombo.removeAllItems();
    // Added before the read, so the full list can still be chosen when the categories cannot be
    // read.
    m_categoryCombo.addItem(u"*** SHOW ALL ***", kShowAll, 1);
    std::vector<ItemEntryChoice> categories;
    // A list of no categories would pass for a store without any.
    if (Status status = readItemEntryCategories(theApplication.getDatabase(), categories); !status)
        showWarning(failureText(u"The categories cannot be read.", status), u"Database Error", 0);
    for (const ItemEntryChoice& category : categories)
        m_categoryCombo.addItem(category.text, category.value, 1);
}

// Lists the products of every category, whatever the combo shows at the time.
void Shared_InvoiceItemEntry::loadItems()
{
    showItems(vokString());
}

void Shared_InvoiceItemEntry::filterItems()
{
    vokString category = m_categoryCombo.getSelectedValue();
    showItems(category.equals(kShowAll) ? vokString() : category);
}

void Shared_InvoiceItemEntry::showItems(const vokString& category)
{
    Status status = openItemEntryProducts(m_grid, category);
    // The order is set here after each load, so a changed filter also comes up sorted by
    // description.
    m_grid.sortByColumn(u"itemdescription", 0);
    // An empty list would pass for a category without products.
    if (!status)
        showWarning(failureText(u"The products cannot be read.", status), u"Database Error", 0);
}

void Shared_InvoiceItemEntry::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kAddToInvoiceCommand:
        addToInvoice();
        return;
    case kCancelCommand:
        cancel();
        return;
    case kSelectItemCommand: {
        // Select Item is turned into a double click on the grid, so button and mouse share one
        // path through mouseClicked.
        MouseEvent click;
        click.sourceId = m_grid.getId();
        click.clickCount = 2;
        mouseClicked(click);
        return;
    }
    case kFilterCommand:
        filterItems();
        return;
    default:
        // Add New Product is recognised by the button's control id in secondId, not by a case on
        // its command number.
        if (event.secondId == m_addNewProductButton.getId())
            openProductSetup();
        return;
    }
}

void Shared_InvoiceItemEntry::mouseClicked(MouseEvent& event)
{
    // A single click just moves within the list; the entry fields change from the second click on.
    if (event.clickCount > 1)
        pickCurrentRow();
}

void Shared_InvoiceItemEntry::pickCurrentRow()
{
    int row = 0;
    // Without a current row the fields keep what was typed.
    if (m_grid.getCurrentRow(row) != 1)
        return;
    vokString sku;
    vokString price;
    m_grid.getCurrentRowValue(u"scancode", sku);
    m_grid.getCurrentRowValue(u"unitprice", price);
    m_skuField.setText(sku);
    // A newly picked product starts afresh: a row priced 3.99 gives quantity 1, price 3.99 and no
    // discount, replacing earlier entries.
    m_quantityField.setText(u"1");
    m_priceField.setText(price);
    m_discountField.setText(vokString());
}

void Shared_InvoiceItemEntry::openProductSetup()
{
    // Calling an empty std::function throws, so this is checked here as well as by disabling the
    // button.
    if (!productSetupOpener())
        return;
    productSetupOpener()(*this);
    // Read again once the opener returns, so that products changed there show up in the list.
    loadItems();
}

bool Shared_InvoiceItemEntry::checkNumbers()
{
    struct Check {
        vokTextField* field;
        const DecimalBounds* bounds;
        const char16_t* text;
        const char16_t* caption;
    };
    // The order here is the order of checking: with both quantity and price wrong, the quantity is
    // reported first and the loop stops.
    const Check checks[] = {
        { &m_quantityField, &kQuantityBounds,
            u"Please enter the quantity as a plain number from -999999 to 999999 with at most 4 decimals, such as 2 or 1.5.",
            u"Invalid quantity" },
        { &m_priceField, &kPriceBounds,
            u"Please enter the price as a plain number from 0 to 99999 with at most 4 decimals, such as 4 or 3.99.",
            u"Invalid price" },
        { &m_discountField, &kDiscountBounds,
            u"Please enter the discount as a plain percent from 0 to 100 with at most 4 decimals, such as 5 or 12.5.",
            u"Invalid discount" },
    };
    for (const Check& check : checks) {
        if (!isPlainDecimalWithin(check.field->getText(), *check.bounds)) {
            showWarning(check.text, check.caption, 0);
            return false;
        }
    }
    return true;
}

// Each check returns before a result member is touched, so after a refused entry the dialog stays
// open and the caller's presets are unchanged.
void Shared_InvoiceItemEntry::addToInvoice()
{
    vokString sku = trimmed(m_skuField.getText());
    if (sku.length() == 0) {
        showWarning(u"You have not selected an item", u"Please select an item first", 0);
        return;
    }
    if (!checkNumbers())
        return;
    ItemEntryProduct product;
    bool found = false;
    // A failed read and an unknown SKU are told apart: status reports the database, found reports
    // whether a product matched.
    if (Status status = readItemEntryProduct(theApplication.getDatabase(), sku, product, found); !status) {
        showWarning(vokString(u"The products cannot be read: ") + status.text(), u"Database Error", 0);
        return;
    }
    if (!found) {
        showWarning(vokString(u"No active product has the SKU ") + sku + u".", u"Unknown SKU", 0);
        return;
    }
    // A rate that cannot be read would put the line on the invoice with the wrong tax.
    vokString percent;
    // Stays false when the read succeeds without finding a rate, which is no error.
    bool rated = false;
    if (Status status = readItemEntryTaxPercent(theApplication.getDatabase(), product.taxCode, percent, rated); !status) {
        showWarning(failureText(u"The tax rate cannot be read.", status), u"Database Error", 0);
        return;
    }
    // From here nothing can refuse the entry. Number, department, category, tax code and
    // description come from the product just read, while quantity, price and discount are the
    // user's own texts without outer blanks, so a price typed over the listed one wins.
    scancode = sku;
    identityitemno = product.itemNumber;
    identitydeptno = product.departmentNo;
    identitycategoryno = product.categoryNo;
    isService = product.isService;
    itemdescription = product.description;
    identitysalestaxno = product.taxCode;
    quantity = trimmed(m_quantityField.getText());
    discountpercent = trimmed(m_discountField.getText());
    unitprice = trimmed(m_priceField.getText());
    // Without a rate for the tax code, taxpercent keeps the value it had.
    if (rated)
        taxpercent = percent;

    accepted = 1;
    closeWindow();
}

// Leaves the other result members as they were; accepted alone tells the caller to ignore them.
void Shared_InvoiceItemEntry::cancel()
{
    accepted = 0;
    closeWindow();
}
