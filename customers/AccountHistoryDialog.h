#pragma once

// The design that the credit, payment and refund histories share: two calendars pick a range of
// dates, All lists every customer's rows of the range and By Customer one chosen customer's; the
// credit and refund histories delete the selected row and work that customer's balance out
// again. Each history only gives its definition.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokVerticalCalendar.h"

#include <vector>

struct AccountHistoryColumn {
    const char16_t* field;
    const char16_t* title;
    int width;
    int alignment; // 0 left, 2 right
    int type; // 1 text, 2 choice list, 6 number, 7 date
    const char16_t* lookupTable { nullptr };
    const char16_t* lookupValue { nullptr };
    const char16_t* lookupText { nullptr };
};

struct AccountHistoryDefinition {
    const char16_t* windowTitle;
    const char16_t* gridTitle;
    const char16_t* table;
    const char16_t* allLabel; // the All button's label key
    const char16_t* allTitle; // the grid's title after All, before the dates
    const char16_t* customerTitle; // before the customer's number
    const char16_t* customerTitleDates; // between the number and the dates
    const char16_t* deleteLabel; // null where rows cannot be deleted
    const char16_t* deleteQuestion;
    int deleteCommand;
    bool printCheck; // the refunds' Print Check button (command 6)
    std::vector<int> rows; // the row heights; the last fills
    int endLabelAlignment;
    std::vector<AccountHistoryColumn> columns;
};

class AccountHistoryDialog : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kSelectDatesCommand = 3;
    static constexpr int kAllCommand = 4;
    static constexpr int kByCustomerCommand = 5;
    static constexpr int kPrintCheckCommand = 6;

    ~AccountHistoryDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Result flag 1 and close, while Done leaves it 0.
    void onEnterKey() override;

    // Result flag 1 and close.
    void accept();
    // Every customer's rows of the range.
    void showAll();
    // Lets the user choose a customer and lists that customer's rows of the range; nothing changes
    // when no customer is chosen.
    void showCustomer();
    // The rows of the range of that customer, or of every customer when the number is empty.
    void loadRows(const vokString& customerNumber);
    // Asks, deletes the current row from the table and works its customer's balance out again.
    void deleteSelected();
    void printCheck();

    const AccountHistoryDefinition& getDefinition() const { return m_definition; }
    vokTable& getGrid() { return m_grid; }
    vokVerticalCalendar& getStartCalendar() { return m_startCalendar; }
    vokVerticalCalendar& getEndCalendar() { return m_endCalendar; }
    // The button of that command; the Done button for one that is not placed.
    vokButton& getButton(int command);
    int getResult() const { return m_result; }

protected:
    explicit AccountHistoryDialog(const AccountHistoryDefinition& definition);

private:
    const AccountHistoryDefinition& m_definition;
    vokTable m_grid;
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokVerticalCalendar m_startCalendar;
    vokVerticalCalendar m_endCalendar;
    vokButton m_allButton;
    vokButton m_customerButton;
    vokButton m_deleteButton;
    vokButton m_printCheckButton;
    vokButton m_doneButton;
    int m_result { 0 };
    // The customer whose rows the grid shows; empty for every customer's.
    vokString m_customer;
};
