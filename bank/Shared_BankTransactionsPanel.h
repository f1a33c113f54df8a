#pragma once

// The register screen's panel: choose an account (answering its password when it has one) and a
// range of dates, retrieve the account's transactions of that range into the register, add,
// change and delete them, add BANK categories and print.
//
// States: built (no account; only Select Account, Select Dates and Add Category enabled),
// retrieved (the register bound to the transactions recordset of the last retrieval; every button
// enabled from then on). Retrieve closes the previous recordset before it opens the next; the
// panel closes the last one when it ends.

#include "bank/BankTransactionRows.h"
#include "bank/vokBankStatement.h"
#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokTextField.h"

struct BankAccountRow;

class Shared_BankTransactionsPanel : public vokTablePanel, public vokActionHandler {
public:
    static constexpr int kSelectAccountCommand = 1;
    static constexpr int kSelectDatesCommand = 2;
    static constexpr int kAddDepositCommand = 4;
    static constexpr int kAddWithdrawalCommand = 5;
    static constexpr int kDeleteCommand = 6;
    static constexpr int kEditCommand = 7;
    static constexpr int kPrintAllCommand = 8;
    static constexpr int kPrintByCategoryCommand = 9;
    static constexpr int kPrintCheckCommand = 10;
    static constexpr int kPrintCategoryTotalsCommand = 11;
    static constexpr int kRetrieveCommand = 12;
    static constexpr int kAddCategoryCommand = 13;

    Shared_BankTransactionsPanel();
    ~Shared_BankTransactionsPanel() override;

    void buildUI();
    void actionPerformed(ActionEvent& event) override;

    void selectAccount();
    // The chosen account of that identityaccountno: once its password is answered, it becomes the
    // panel's account and is retrieved.
    void openAccount(const vokString& key);
    void selectDates();
    void retrieve();
    void addDeposit();
    void addWithdrawal();
    void deleteTransaction();
    void editTransaction();
    void printAll();
    void printByCategory();
    void printCategoryTotals();
    void addCategory();
    int saveTransactions();

    vokBankStatement& getRegister() { return bankRegister; }
    vokButton& getButton(int command);
    vokTextField& getFromDateField() { return fromDateField; }
    vokTextField& getToDateField() { return toDateField; }
    vokTextField& getAccountNoField() { return accountNoField; }
    const vokString& getIdentityAccountNo() const { return identityAccountNo; }
    int getTransactionsRecordset() const { return transactionsRecordset; }

private:
    // Whether the password typed over the panel opens the account of the open bank row; shows the
    // refusal itself. False also when the prompt was cancelled.
    bool passwordAccepted(const BankAccountRow& account);
    bool transactionsConnected();
    void showRecordsetError(const vokString& caption);
    void closeTransactions();

    int transactionsRecordset { 0 };
    BankTransactionRows m_transactions;
    vokBankStatement bankRegister;
    vokString identityAccountNo;
    vokButton addCategoryButton;
    vokButton printByCategoryButton;
    vokButton printCategoryTotalsButton;
    vokButton printAllButton;
    vokButton editButton;
    vokButton deleteButton;
    vokButton addWithdrawalButton;
    vokButton addDepositButton;
    vokButton printCheckButton;
    vokTextField fromDateField;
    vokTextField toDateField;
    vokTextField accountNoField;
    vokButton selectDatesButton;
    vokButton selectAccountButton;
    vokButton retrieveButton;
};
