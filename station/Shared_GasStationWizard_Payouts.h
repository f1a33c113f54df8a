#pragma once

// The paid-outs of one date (table paidouts): money taken from the register to pay a vendor.
// A vendor, a description and an amount are added as one row at once; the list shows the
// date's rows as the database holds them, and Delete Payment removes the selected one. A write
// that fails shows the database's error, keeps the fields and shows the rows again.

#include "framework/vokListHandler.h"
#include "station/DayClosingPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokLookupField.h"
#include "widgets/vokTextField.h"

class Shared_GasStationWizard_Payouts : public DayClosingPanel,
                                        public vokListHandler {
public:
    Shared_GasStationWizard_Payouts();
    ~Shared_GasStationWizard_Payouts() override;

    void actionPerformed(ActionEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;

    void addPayment();
    void deletePayment();
    // Empties the description and the amount; the vendor stays for the next payment.
    void clear() override;

    vokLookupField& getVendorField() { return m_vendorField; }
    vokTextField& getDescriptionField() { return m_descriptionField; }
    vokTextField& getAmountField() { return m_amountField; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }

private:
    void openList() override;

    vokLabel m_vendorCaption;
    vokLabel m_descriptionCaption;
    vokLabel m_amountCaption;
    vokLookupField m_vendorField;
    vokTextField m_descriptionField;
    vokTextField m_amountField;
    vokButton m_deleteButton;
    vokButton m_addButton;
};
