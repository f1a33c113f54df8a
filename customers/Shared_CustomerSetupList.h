#pragma once

// The customer list of the customers setup: a grid of the active customers over New, Edit,
// Delete, Print Consent Form, Select (in selection mode) and Done. It writes the customer that
// the form hands over and records the customer's addresses in the address book. A write that
// fails shows the database's reason and answers 0, so that the form keeps what was typed.

#include "common/SetupListPanel.h"

class Shared_CustomerSetupList : public SetupListPanel {
public:
    static constexpr int kConsentFormCommand = 6;

    Shared_CustomerSetupList();
    ~Shared_CustomerSetupList() override;

    // 1 when the customer (a CUSTOMERINFO) was written; a new one gets its number in the record.
    int saveRecord(void* record) override;
    void editRecord() override;
    void deleteRecord() override;
    void actionPerformed(ActionEvent& event) override;
    void printConsentForm();

    vokButton& getConsentButton() { return m_consentButton; }

private:
    void openGrid();
    vokString currentText(const char16_t* column);

    vokButton m_consentButton;
    // The consent button's cell: it fills the list's free column, and keeps the window from
    // being made too narrow for the caption.
    vokTablePanel m_consentCell;
};
