#pragma once

// Form letters to every active customer: a letter text from a file the user chooses, filled in
// with each customer's name and address under the company's sender block.

#include "customers/MailMergeCustomers.h"
#include "framework/vokDialog.h"
#include "reports/vokMailMerge.h"
#include "widgets/vokButton.h"

class Shared_CustomerMailMerge : public vokDialog {
public:
    static constexpr int kPrintCustomerCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kSetLetterTextCommand = 3;
    static constexpr int kPrintAllCommand = 4;

    Shared_CustomerMailMerge();
    ~Shared_CustomerMailMerge() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void chooseLetterFile();

    vokMailMerge& getLetters() { return m_letters; }
    vokButton& getButton(int command);

private:
    void closeCustomers();
    void done();

    MailMergeCustomers m_customers;
    vokMailMerge m_letters;
    vokButton m_setLetterTextButton;
    vokButton m_printAllButton;
    vokButton m_printCustomerButton;
    vokButton m_doneButton;
};
