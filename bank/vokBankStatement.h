#pragma once

// The bank register: one account's transactions of a range of dates as an editable statement,
// the account and the bank named at the top and four totals at the foot.
//
// Modes: from construction the rows are records in a list of the register's own (memory mode);
// from the first bindRecordset on they are the rows of an open bank_transactions recordset that
// the owner created and closes (bound mode), read and written by column name, the register
// keeping no records. Every operation on a bound row first makes it the current row by its
// index. The totals are computed by the functions of RegisterTotals from the rows as they stand.
//
// Columns: Date, Trans#, Posted, Trans Type, Description, Category, Amount. A cell edit reaches
// the table at once; one that the database refuses stays in the recordset and is shown with the
// database's reason.
//
// The category names are read with the rows (bindRecordset), when a row written names one the
// list does not hold, and at loadBankCategories; painting shows the names as read then.

#include "bank/RegisterTotals.h"
#include "bank/WBANKTRANSACTION.h"
#include "framework/CPairValue.h"
#include "framework/vokRect.h"
#include "widgets/vokScrollableEditableComponent.h"

#include <array>
#include <vector>

class RegisterRows;
class Status;

class vokBankStatement : public vokScrollableEditableComponent {
public:
    using WBANKTRANSACTION = ::WBANKTRANSACTION;

    static constexpr int kDateColumn = 0;
    static constexpr int kNumberColumn = 1;
    static constexpr int kPostedColumn = 2;
    static constexpr int kTypeColumn = 3;
    static constexpr int kDescriptionColumn = 4;
    static constexpr int kCategoryColumn = 5;
    static constexpr int kAmountColumn = 6;
    static constexpr int kColumnCount = 7;

    // The totals boxes, from the top.
    static constexpr int kDepositsBox = 0;
    static constexpr int kDebitsBox = 1;
    static constexpr int kActualBox = 2;
    static constexpr int kPostedBox = 3;

    vokBankStatement();
    ~vokBankStatement() override;

    void setAccountHeader(const vokString& accountNo, const vokString& bankName, const vokString& bankAddress,
        const vokString& bankCity, const vokString& bankState, const vokString& bankZip, const vokString& bankPhone,
        const vokString& accountName, const vokString& accountAddress, const vokString& accountCity,
        const vokString& accountState, const vokString& accountZip, const vokString& accountPhone);
    void setFromDateText(const vokString& text);
    void setToDateText(const vokString& text);

    int setTransTypeColumn(const vokString& name);
    int setTransDateColumn(const vokString& name);
    int setTransNoColumn(const vokString& name);
    int setPaidToColumn(const vokString& name);
    int setDescriptionColumn(const vokString& name);
    int setAmountColumn(const vokString& name);
    int setCategoryColumn(const vokString& name);
    int setPostedColumn(const vokString& name);
    int setAccountNoColumn(const vokString& name);

    int bindRecordset(int recordsetId);

    // 1 with the row added and selected; 0 when the recordset refused a new row, with nothing
    // changed.
    int addDeposit(const vokString& transNo, const vokString& date, const vokString& description,
        const vokString& amount, const vokString& category, int posted);
    int addWithdrawal(const vokString& transNo, const vokString& date, const vokString& paidTo,
        const vokString& description, const vokString& amount, const vokString& category, int posted);
    int getSelectedTransaction(int& isDeposit, vokString& transNo, vokString& date, vokString& paidTo,
        vokString& description, vokString& amount, vokString& category, int& posted);
    int updateSelectedTransaction(int isDeposit, const vokString& transNo, const vokString& date,
        const vokString& paidTo, const vokString& description, const vokString& amount, const vokString& category,
        int posted);
    // 0 when no row is selected or the database refused the deletion; a deletion that the table
    // refused stays pending in the recordset and its row leaves the register.
    int deleteSelectedTransaction();
    void recalculateTotals();
    void loadBankCategories();
    int getCategoryName(const vokString& number, vokString& name);

    // Straight to the report printer, without a preview: the register's rows (all of them, or
    // those of one BANK category) framed with the header and the totals on every page; and one
    // line per category with the sum of its amounts.
    int printStatement(vokString category);
    int printCategoryTotals();

    int getRowCount() override;
    int getVisibleRowCount() override { return m_visibleRowCount; }
    int getColumnCount() override { return kColumnCount; }
    int getRowAt(int x, int y) override;
    int getColumnAt(int x, int y) override;
    int getCellEditor(int row, int column, int& editable, int& kind, vokString& mask) override;
    int getCellChoices(int row, int column, std::vector<CPairValue>& choices) override;
    int getToggleValues(int row, int column, vokString& on, vokString& off) override;
    int getCellRect(int row, int column, vokRect& rect) override;
    int setCellText(int row, int column, vokString text) override;
    int getCellText(int row, int column, vokString& text) override;
    void paintContent(vokDrawable* graphics, vokRect* rect) override;
    int selectionChanged(int oldRow, int newRow) override;
    void rowDoubleClicked(MouseEvent& event, int selectedRow) override;

    void layoutStatement(vokDrawable* graphics, vokRect body);

    // The rows in register order; false when a bound recordset's rows cannot be read.
    [[nodiscard]] bool readRows(std::vector<WBANKTRANSACTION>& rows);
    [[nodiscard]] bool readRow(int index, WBANKTRANSACTION& row);

    int isBound() const { return m_bound; }
    int getRecordsetId() const { return m_recordsetId; }
    const RegisterTotals& getTotals() const { return m_totals; }
    const RegisterColumnNames& getColumnNames() const { return m_columnNames; }
    const std::vector<CPairValue>& getBankCategories() const { return m_bankCategories; }
    const vokString& getFromDateText() const { return m_fromDateText; }
    const vokString& getToDateText() const { return m_toDateText; }
    const vokString& getAccountNumberText() const { return m_accountNumberText; }
    const vokString& getAccountNameText() const { return m_accountNameText; }
    const vokString& getAccountAddressText() const { return m_accountAddressText; }
    const vokString& getAccountCityLine() const { return m_accountCityLine; }
    const vokString& getAccountPhoneText() const { return m_accountPhoneText; }
    const vokString& getBankNameText() const { return m_bankNameText; }
    const vokString& getBankAddressText() const { return m_bankAddressText; }
    const vokString& getBankCityLine() const { return m_bankCityLine; }
    const vokString& getBankPhoneText() const { return m_bankPhoneText; }

    // The layout of the last paint.
    const vokRect& getColumnRect(int column) const { return m_columnRects[static_cast<std::size_t>(column)]; }
    const vokRect& getTotalsBox(int box) const { return m_totalsBoxes[static_cast<std::size_t>(box)]; }
    const vokRect& getAccountNumberLine() const { return m_accountNumberLine; }
    const vokRect& getBankBox() const { return m_bankBox; }
    const vokRect& getAccountBox() const { return m_accountBox; }
    int getRowsTop() const { return m_rowsTop; }
    int getRowsBottom() const { return m_rowsBottom; }
    const std::vector<vokRect>& getRowRects() const { return m_rowRects; }

private:
    vokDatabase* database() const;
    int appendRow(const vokString& type, const vokString& transNo, const vokString& date, const vokString& paidTo,
        const vokString& description, const vokString& amount, const vokString& category, int posted);
    bool selectionInRange();
    // Opens an open editor again on the selected cell with the text the cell holds now, first
    // storing what was typed into the cell it stood on. Adding, changing and deleting rows call it
    // before they change the rows and after they move the selection, so that what is typed next
    // reaches the row shown selected.
    void editorFollowsSelection();
    // The bound recordset's rows, written through the application's database.
    RegisterRows boundRows() const;
    void ensureCategories();
    // Reads the categories again when the row names one the list does not hold: a category added
    // while the rows were shown.
    void followCategory(const WBANKTRANSACTION& row);
    // The category in the list as read last; null when the list has none of it.
    const CPairValue* findCategory(const vokString& number) const;
    // Its name; empty when the list has none of it.
    vokString categoryNameOf(const vokString& number) const;
    // Shows one box for a refused cell; the store that losing the focus to it repeats shows none.
    void reportRefusedCell(const vokString& text, const vokString& caption, int error);
    void reportFailedWrite(const Status& failure);
    void paintBox(vokDrawable* graphics, const vokRect& box, const vokString* lines, int lineHeight);
    void paintRow(vokDrawable* graphics, const WBANKTRANSACTION& row, const vokRect& slot, int lineHeight);

    std::vector<CPairValue> m_bankCategories;
    int m_recordsetId { 0 };
    int m_bound { 0 };
    std::vector<WBANKTRANSACTION> m_rows;
    RegisterColumnNames m_columnNames;
    vokString m_fromDateText;
    vokString m_toDateText;
    RegisterTotals m_totals;
    // Until an account is chosen the header names its lines, as the account and bank boxes do;
    // a number there would read as a real account's.
    vokString m_accountNumberText { u"Account Number" };
    vokString m_accountNameText { u"Account Name" };
    vokString m_accountAddressText { u"Account Address" };
    vokString m_accountCityLine { u"City, State: Zipcode" };
    vokString m_accountPhoneText { u"Telephone" };
    vokString m_bankNameText { u"Bank Name" };
    vokString m_bankAddressText { u"Bank Address" };
    vokString m_bankCityLine { u"City, State: Zipcode" };
    vokString m_bankPhoneText { u"Telephone" };

    vokRect m_accountNumberLine;
    vokRect m_bankBox;
    vokRect m_accountBox;
    std::array<vokRect, kColumnCount> m_columnRects {};
    std::array<vokRect, 4> m_totalsBoxes {};
    int m_rowsTop { 0 };
    int m_rowsBottom { 0 };
    std::vector<vokRect> m_rowRects;
    int m_visibleRowCount { 0 };
    int m_reportingFailure { 0 };
};
