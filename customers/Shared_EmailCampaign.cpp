#include "customers/Shared_EmailCampaign.h"

#include "common/DatabaseErrorText.h"
#include "common/Shared_EmailSetup.h"
#include "customers/CampaignMailServer.h"
#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "reports/vokSmtpClient.h"
#include "widgets/StockDialogParts.h"
#include "widgets/vokFileDialog.h"

#include <vector>

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kText = 1;
constexpr char16_t kMissingMessage[] = u"Missing email message";

}

Shared_EmailCampaign::Shared_EmailCampaign()
{
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
}

Shared_EmailCampaign::~Shared_EmailCampaign() = default;

void Shared_EmailCampaign::onCancelKey()
{
    if (!getChanged())
        vokDialog::onCancelKey();
}

vokButton& Shared_EmailCampaign::getButton(int command)
{
    switch (command) {
    case kEmailCommand:
        return m_emailButton;
    case kFilterCommand:
        return m_filterButton;
    case kBrowseCommand:
        return m_browseButton;
    case kServerSetupCommand:
        return m_serverSetupButton;
    default:
        return m_doneButton;
    }
}

void Shared_EmailCampaign::buildUI(WindowEvent&)
{
    setMaximized();
    setTitle(u"LBL_Customer_Email_Campaign");
    m_filter.setUp(this);
    for (auto [label, text] : { std::pair { &m_subjectLabel, u"LBL_Email_Subject:" },
             std::pair { &m_messageFileLabel, u"LBL_Message_File:" } }) {
        label->setText(text);
        label->setAlignment(kRight);
    }
    setUpButton(m_emailButton, this, u"LBL_Email", kEmailCommand, u"\\button_email.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_filterButton, this, u"LBL_Filter", kFilterCommand, u"\\button_filter.gif");
    setUpButton(m_browseButton, this, u"LBL_Browse", kBrowseCommand, u"\\button_load.gif");
    setUpButton(m_serverSetupButton, this, u"LBL_Email_Server_Setup", kServerSetupCommand, u"\\button_setup.gif");

    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 10, 140, 10, vokTablePanel::kFillSize, vokTablePanel::kFillSize, 90, 140, 10 },
        { 10, 25, 25, 25, 25, 25, 15, 25, 25, 15, vokTablePanel::kFillSize, 10, 30 });
    m_filter.place(*pane);
    pane->add(&m_filterButton, 5, 1, 2, 1, 0);
    pane->add(&m_subjectLabel, 1, 7, 1, 1, 0);
    pane->add(&m_subjectField, 3, 7, 4, 1, 0);
    pane->add(&m_messageFileLabel, 1, 8, 1, 1, 0);
    pane->add(&m_messageFileField, 3, 8, 3, 1, 0);
    pane->add(&m_browseButton, 6, 8, 1, 1, 0);
    pane->add(&m_grid, 0, 10, 8, 1, 0);
    pane->add(&m_emailButton, 0, 12, 2, 1, 0);
    pane->add(&m_serverSetupButton, 3, 12, 2, 1, 0);
    pane->add(&m_doneButton, 6, 12, 2, 1, 0);

    m_grid.setTitle(u"Customers");
    for (auto [field, title] : { std::pair { u"customername", u"Name" }, std::pair { u"email", u"Email" } })
        m_grid.addColumn(field, title, 1, kLeft, 0, kText, vokString(), 0, 0, vokColor::white(), vokColor::black(),
            1, 0, 0, 0, 0, vokString(), vokString(), 0);
    refill();
}

void Shared_EmailCampaign::refill()
{
    m_grid.setPaintEnabled(0);
    m_grid.closeData();
    m_grid.clearFilters();
    m_filter.addGridFilters(m_grid);
    Status status = openCampaignCustomers(m_grid);
    m_grid.setPaintEnabled(1);
    // An empty list would pass for customers that the filter does not take.
    if (!status)
        showError(failureText(u"The customers could not be read.", status), u"Database Error", 0);
}

void Shared_EmailCampaign::chooseMessageFile()
{
    vokFileDialog dialog;
    dialog.setMultiSelect(0);
    dialog.setFolderMode(0);
    dialog.showModal(this);
    std::vector<vokString> paths;
    dialog.getSelectedFiles(paths);
    if (dialog.getResultFlag() == 1 && !paths.empty())
        m_messageFileField.setText(paths.front());
}

int Shared_EmailCampaign::sendCampaign()
{
    vokString file = m_messageFileField.getText();
    if (file.length() == 0) {
        showError(u"Please enter the full path of the file containing the email message text.", kMissingMessage, 0);
        return -1;
    }
    vokString subject = m_subjectField.getText();
    if (subject.length() == 0) {
        showError(u"Please enter the email message subject.", u"Missing email subject line", 0);
        return -1;
    }
    vokString body;
    if (readTextFile(file, body, kMaximumBodyLength) <= 0) {
        showError(u"The specified message file does not contain an text.", kMissingMessage, 0);
        return -1;
    }
    CampaignMailServer settings;
    bool found = false;
    if (Status status = readCampaignMailServer(theApplication.getDatabase(), settings, found); !status) {
        showError(failureText(u"The e-mail settings could not be read.", status), u"Database Error", 0);
        return -1;
    }
    if (!found) {
        // Nothing could go out: say so rather than end as if the campaign had run.
        showError(u"The e-mail server is not set up. Please use Email Server Setup first.", u"Missing email settings", 0);
        return -1;
    }
    vokSmtpClient client;
    client.setAddresses(settings.server, settings.port, settings.account);
    int handed = 0;
    int rows = m_grid.getRowCount();
    for (int row = 0; row < rows; ++row) {
        vokString address;
        if (m_grid.getCellValue(row, u"email", address) != 1 || address.length() == 0)
            continue;
        // A message that cannot go out does not stop the others; the client reports its own failures.
        client.sendMail(settings.account, address, subject, body);
        ++handed;
    }
    return handed;
}

void Shared_EmailCampaign::actionPerformed(ActionEvent& event)
{
    if (m_filter.handleChoice(event.sourceId))
        return;
    switch (event.sourceId) {
    case kEmailCommand:
        sendCampaign();
        return;
    case kDoneCommand:
        closeWindow();
        return;
    case kFilterCommand:
        refill();
        return;
    case kBrowseCommand:
        chooseMessageFile();
        return;
    case kServerSetupCommand: {
        Shared_EmailSetup setup;
        setup.showModal(this);
        return;
    }
    default:
        return;
    }
}
