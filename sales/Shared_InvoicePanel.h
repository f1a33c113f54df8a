/*
 * Declares one object that is at once the container and the receiver of its own events: button
 * actions, data changes, mouse clicks and chosen items arrive through four handler bases. Commands
 * travel as plain int ids, and getButton turns an id into its button. The document blocks, the
 * grid and the invoice document are held by value and handed out by reference, so callers work on
 * the panel's live parts. The private State and SaveQuestion enums steer the screen's mode and the
 * loading of an invoice.
 */
#pragma once

// The invoice screen's panel: the document blocks in tabs, the lines grid with its totals, a scan
// field, the command buttons and, on a second card, the point-of-sale item chooser. The panel
// fills the invoice document from what it shows and hands it every load, save and void; a save
// that fails shows the database's error and keeps the lines as they are.

#include "framework/vokActionHandler.h"
#include "framework/vokDataChangeHandler.h"
#include "framework/vokMouseHandler.h"
#include "framework/vokPOSItemChooserListener.h"
#include "framework/vokTablePanel.h"
#include "reports/vokTable.h"
#include "sales/Shared_InvoiceAddressPanel.h"
#include "sales/Shared_InvoiceCustomerInfoPanel.h"
#include "sales/Shared_InvoiceHeaderPanel.h"
#include "sales/Shared_InvoiceManager.h"
#include "sales/Shared_InvoiceShippingInfoPanel.h"
#include "sales/Shared_ItemSelector.h"
#include "widgets/vokButton.h"
#include "widgets/vokCardPanel.h"
#include "widgets/vokLabel.h"
#include "widgets/vokPicture.h"
#include "widgets/vokSeparator.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

#include <functional>

// What Posted Payments opens: the invoice payments report, which lies above this layer. The
// layer that holds it installs it at start-up; until then the command shows nothing.
using InvoicePaymentsReportOpener = std::function<void(vokWindow* parent, const vokString& invoiceNumber)>;
// The std::function type lets the upper layer pass a lambda or a free function without this header
// naming the report, so the dependency keeps pointing downwards. Whatever the callable captures by
// reference must outlive its last call.
void setInvoicePaymentsReportOpener(InvoicePaymentsReportOpener opener);

class Shared_InvoicePanel : public vokTablePanel,
                            public vokActionHandler,
                            public vokDataChangeHandler,
                            public vokMouseHandler,
                            public vokPOSItemChooserListener {
public:
    // The ids run from 1 to 13 without gaps and each must stay unique. The button members are
    // declared in another order (the save button is 1 here but second to last there), so an id
    // can't serve as an offset into them.
    static constexpr int kSaveCommand = 1;
    static constexpr int kClearCommand = 2;
    static constexpr int kNewOrderCommand = 3;
    static constexpr int kViewOrderCommand = 4;
    static constexpr int kVoidOrderCommand = 5;
    static constexpr int kPrintOrderCommand = 6;
    static constexpr int kAddItemCommand = 7;
    static constexpr int kDeleteItemCommand = 8;
    static constexpr int kEditItemCommand = 9;
    static constexpr int kPostPaymentCommand = 10;
    static constexpr int kAddShippingCommand = 11;
    static constexpr int kPostedPaymentsCommand = 12;
    static constexpr int kAddMultipleItemsCommand = 13;

    Shared_InvoicePanel();
    ~Shared_InvoicePanel() override;

    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void itemChosen(const vokPOSItemButton& item) override;
    void choosingFinished() override;

    void setShippingMode(int flag);
    void setDoneMode(int flag) { doneMode = flag; }

    // Lines and totals.
    void recalculate();
    int addItem();
    int addLine(const vokString& itemNumber, const vokString& quantity, const vokString& unitPrice, const vokString& discountPercent);
    void editItem();
    void deleteItem();
    int addShippingLine();
    vokString chooseSalesAgent();
    void showItemSelection();

    // Document commands.
    void newOrder();
    void newInvoice(const vokString& customerNo);
    // The customer number is a non-const reference, so the choice can be handed back through it
    // while the int return stays free for the outcome; newInvoice and showCustomer only read
    // theirs.
    int chooseCustomer(vokString& customerNo);
    void showCustomer(const vokString& customerNo);
    void viewOrder();
    int loadInvoice(const vokString& number);
    int askToSaveChanges();
    int saveInvoice();
    void clearScreen();
    int clearFields();
    int voidInvoice();
    int postPayment();
    int showPostedPayments();
    int printOrder();
    void printInvoice();

    vokButton& getButton(int command);
    // These references point into the panel itself and are valid only while it lives; a change
    // made through one acts directly on the displayed part.
    vokTable& getGrid() { return m_grid; }
    vokTextField& getSkuField() { return m_skuField; }
    vokTabbedPane& getTabPane() { return m_tabPane; }
    vokCardPanel& getCardPanel() { return m_cardPanel; }
    Shared_ItemSelector& getItemSelector() { return m_itemSelector; }
    Shared_InvoiceHeaderPanel& getHeaderBlock() { return m_headerBlock; }
    Shared_InvoiceCustomerInfoPanel& getCustomerBlock() { return m_customerBlock; }
    Shared_InvoiceShippingInfoPanel& getShippingBlock() { return m_shippingBlock; }
    Shared_InvoiceAddressPanel& getBillToBlock() { return m_billToBlock; }
    Shared_InvoiceAddressPanel& getShipToBlock() { return m_shipToBlock; }
    Shared_InvoiceManager& getDocument() { return m_document; }
    // The value labels after Subtotal, Tax, Discount and Total.
    vokLabel& getValueLabel(int index) { return m_valueLabels[index]; }

    // These public fields are plain data: assigning one runs no code, so a write from outside does
    // not by itself change a widget or a label.
    int shippingMode { 0 };
    int doneMode { 0 };
    vokString invoiceNumber;
    vokString customerNumber;
    // Amounts are binary doubles, so sums can carry tiny errors: 0.1 + 0.2 gives
    // 0.30000000000000004. Compare them with a tolerance or after rounding, not with ==.
    double subtotal { 0.0 };
    double taxTotal { 0.0 };
    double discountTotal { 0.0 };
    double total { 0.0 };

private:
    enum class State {
        Idle,
        NewInvoice,
        Viewed,
        ReadOnly,
    };
    // A named choice in place of a bool keeps the load calls readable and stops an int flag from
    // being passed by mistake.
    enum class SaveQuestion {
        Ask,
        AlreadyAsked,
    };

    void buildPanel();
    void buildInvoiceView();
    void setUpTabs();
    void layOutInvoiceView();
    void placeOrderParts();
    void setUpCommandButtons();
    void setUpLinesGrid();
    void setState(State state);
    void setClearButtonForWork();
    void enterIdleState();
    // The number is taken by value, unlike in the public overload. A caller may pass the panel's
    // own invoiceNumber field, and the copy keeps its text even if that field is cleared or
    // overwritten during the load.
    int loadInvoice(vokString number, SaveQuestion question);
    // Writes the line of the item into the current row.
    void writeItemRow(const vokString& itemNumber, const vokString& employee, const vokString& scanCode, int isService,
        const vokString& description, const vokString& quantity, const vokString& unitPrice, const vokString& taxCode,
        const vokString& taxRate, const vokString& discountPercent);

    // Members are constructed in this order and destroyed in reverse, so the tab pane, card panel
    // and views exist before the blocks, grid and buttons and outlive them. Moving a declaration
    // changes both orders.
    vokTabbedPane m_tabPane;
    vokCardPanel m_cardPanel;
    vokTablePanel m_invoiceView;
    vokTablePanel m_itemSelectionView;
    Shared_ItemSelector m_itemSelector;
    Shared_InvoiceHeaderPanel m_headerBlock;
    Shared_InvoiceCustomerInfoPanel m_customerBlock;
    Shared_InvoiceShippingInfoPanel m_shippingBlock;
    Shared_InvoiceAddressPanel m_billToBlock;
    Shared_InvoiceAddressPanel m_shipToBlock;
    vokTable m_grid;
    Shared_InvoiceManager m_document;
    vokButton m_newOrderButton;
    vokButton m_viewOrderButton;
    vokButton m_voidOrderButton;
    vokButton m_addItemButton;
    vokButton m_addMultipleItemsButton;
    vokButton m_deleteItemButton;
    vokButton m_editItemButton;
    vokButton m_postPaymentButton;
    vokButton m_postedPaymentsButton;
    vokButton m_printOrderButton;
    vokButton m_addShippingButton;
    vokButton m_saveButton;
    vokButton m_clearButton;
    vokPicture m_companyLogo;
    vokTextField m_skuField;
    vokLabel m_skuLabel;
    vokLabel m_captionLabels[4];
    // Valid indexes are 0 to 3, and getValueLabel passes its argument straight to this array: 0 is
    // the subtotal and 3 the total, the same order as the four amount fields.
    vokLabel m_valueLabels[4];
    vokSeparator m_separator;
};
