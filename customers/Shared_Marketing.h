#pragma once

// Address labels for the customers on the mailing list, 30 to a sheet, narrowed by the customer
// filter.

#include "customers/CustomerFilter.h"
#include "framework/vokDialog.h"
#include "reports/vokMailingLabels.h"
#include "widgets/vokButton.h"

class Shared_Marketing : public vokDialog {
public:
    static constexpr int kPrintCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kFilterCommand = 3;

    Shared_Marketing();
    ~Shared_Marketing() override;

    void buildUI(WindowEvent& event) override;
    bool canClose(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void fillLabels();
    void printLabels();

    CustomerFilterInputs& getFilter() { return m_filter; }
    vokMailingLabels& getSheet() { return m_sheet; }
    vokButton& getFilterButton() { return m_filterButton; }
    vokButton& getPrintButton() { return m_printButton; }

private:
    CustomerFilterInputs m_filter;
    vokMailingLabels m_sheet;
    vokButton m_filterButton;
    vokButton m_printButton;
    vokButton m_doneButton;
};
