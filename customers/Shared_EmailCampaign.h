#pragma once

// One plain message, the same subject and body, to every customer of the filtered list who has an
// e-mail address, through the mail server of the e-mail setup.

#include "customers/CustomerFilter.h"
#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class Shared_EmailCampaign : public vokDialog {
public:
    static constexpr int kEmailCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kFilterCommand = 3;
    static constexpr int kBrowseCommand = 4;
    static constexpr int kServerSetupCommand = 5;
    static constexpr int kMaximumBodyLength = 10000;

    Shared_EmailCampaign();
    ~Shared_EmailCampaign() override;

    void buildUI(WindowEvent& event) override;
    // Done, unless a message is typed: Escape never drops it (Done and the close box do).
    void onCancelKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Refills the list from the filter as it stands.
    void refill();
    void chooseMessageFile();
    // Sends one message per listed customer with an address; the number of messages handed to
    // the mail client, or -1 when a check stopped the run.
    int sendCampaign();

    CustomerFilterInputs& getFilter() { return m_filter; }
    vokTable& getGrid() { return m_grid; }
    vokTextField& getSubjectField() { return m_subjectField; }
    vokTextField& getMessageFileField() { return m_messageFileField; }
    vokButton& getButton(int command);

private:
    CustomerFilterInputs m_filter;
    vokLabel m_subjectLabel;
    vokLabel m_messageFileLabel;
    vokTable m_grid;
    vokButton m_filterButton;
    vokTextField m_subjectField;
    vokTextField m_messageFileField;
    vokButton m_serverSetupButton;
    vokButton m_browseButton;
    vokButton m_emailButton;
    vokButton m_doneButton;
};
