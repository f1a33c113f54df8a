#pragma once

// The layaway screen: a layaway opened for a customer, its lines entered through the product
// picker, then saved once (numbered, its goods taken out of stock), printed, paid against and
// voided. The lines and payments on screen are the screen's own until a save or a delete stores
// them (see LayawayDocuments).
//
//     empty    --newLayaway-->  entering  --saveLayaway-->  viewing  --voidLayaway-->  voided
//     any mode --openLayaway--> viewing;  entering --voidLayaway--> empty

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "sales/LayawayDocuments.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"

class Shared_Layaway : public vokDialog {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kNewLayawayCommand = 3;
    static constexpr int kEditLayawayCommand = 4;
    static constexpr int kVoidLayawayCommand = 5;
    static constexpr int kPrintCommand = 6;
    static constexpr int kAddItemCommand = 7;
    static constexpr int kDeleteItemCommand = 8;
    static constexpr int kEditItemCommand = 9;
    static constexpr int kAddPaymentCommand = 10;
    static constexpr int kDeletePaymentCommand = 11;

    Shared_Layaway();
    ~Shared_Layaway() override;

    void buildUI(WindowEvent& event) override;
    // Closing offers to save unsaved lines; a save that fails keeps the screen open.
    bool canClose(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    void setEditMode(int flag);
    void newLayaway();
    void openLayaway();
    void addItem();
    void editItem();
    void deleteItem();
    void addPayment();
    void deletePayment();
    void printItems();
    void done();

    int loadLayaway(vokString number);
    int saveLayaway();
    int voidLayaway();
    int computeTotals(double& total, double& paid);
    int getNextLayawayNumber(vokString& number);

    vokTable& getItemsTable() { return itemsTable; }
    vokTable& getPaymentsTable() { return paymentsTable; }
    vokButton& getButton(int command);
    const vokString& getLayawayNumber() const { return layawayNumber; }
    const vokString& getCustomerNumber() const { return customerNumber; }

private:
    // The screen's lines and payments as records, in grid order.
    std::vector<LayawayLine> gridLines();
    std::vector<LayawayPayment> gridPayments();
    // Shows the layaway, its lines and payments, unchanged.
    void showLayaway(const LayawayRecord& layaway);
    void clearLines();
    void clearPayments();
    void viewMode();
    // Asks whether to save unsaved lines and saves them on Yes; false when that save failed.
    bool offerSave();

    vokString layawayNumber;
    vokString customerNumber;
    // The number that a failed save of the new layaway on screen drew; its next save uses it.
    vokString m_pendingNumber;
    vokLabel m_itemsHeading;
    vokLabel m_paymentsHeading;
    vokTable itemsTable;
    vokTable paymentsTable;
    vokButton m_saveButton;
    vokButton m_doneButton;
    vokButton m_newLayawayButton;
    vokButton m_editLayawayButton;
    vokButton m_voidLayawayButton;
    vokButton m_printButton;
    vokButton m_addItemButton;
    vokButton m_deleteItemButton;
    vokButton m_editItemButton;
    vokButton m_addPaymentButton;
    vokButton m_deletePaymentButton;
};
