#pragma once

// One house-account sale of a day view: the customer (chosen from the customers setup), the item
// description, the buyer's name, the amount and who entered it. The caller presets the chosen
// customer and the fields, runs the dialog modally and reads them back when accepted is 1.

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <array>

class Shared_NonDetailedAccountSale : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kSelectCustomerCommand = 3;

    Shared_NonDetailedAccountSale();
    ~Shared_NonDetailedAccountSale() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    // OK: a description and an amount are needed; the customer is not.
    void validate();
    // Lets the user choose the customer from the customers setup.
    void selectCustomer();

    vokButton& getButton(int command);

private:
    std::array<vokLabel, 5> m_labels;
    vokButton m_okButton;
    vokButton m_cancelButton;
    vokButton m_selectCustomerButton;

public:
    vokString chosenCustomer;
    vokTextField customerField;
    vokTextField descriptionField;
    vokTextField buyerField;
    vokTextField enteredByField;
    vokTextField amountField;
    int accepted { 0 };
};
