/*
 * Fills a maximized dialog with the mail merge and connects it to the active customers. buildUI
 * lays out the buttons, tells m_letters which customer column feeds each part of the address,
 * gives it the company as sender and last hands it the id of the recordset. That recordset belongs
 * to m_customers and has to stay open while letters are read from it, so it is closed only by Done
 * or with the dialog itself. The letter text is loaded separately, when the user picks a file.
 */
#include "customers/Shared_CustomerMailMerge.h"

#include "common/COMPANYPROFILE.h"
#include "common/DatabaseErrorText.h"
#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"
#include "widgets/chooseFiles.h"

#include <vector>

Shared_CustomerMailMerge::Shared_CustomerMailMerge()
{
    // Done serves as both the default and the cancel button, so both ways out of the dialog use
    // the same button.
    setDefaultButton(m_doneButton);
    setCancelButton(m_doneButton);
}

Shared_CustomerMailMerge::~Shared_CustomerMailMerge()
{
    // Covers a dialog that goes away without Done. After Done it changes nothing, since closing
    // customers that are already closed only resets an empty pointer.
    closeCustomers();
}

vokButton& Shared_CustomerMailMerge::getButton(int command)
{
    switch (command) {
    case kPrintCustomerCommand:
        return m_printCustomerButton;
    case kSetLetterTextCommand:
        return m_setLetterTextButton;
    case kPrintAllCommand:
        return m_printAllButton;
    // Takes kDoneCommand as well as a number that is no command.
    default:
        return m_doneButton;
    }
}

void Shared_CustomerMailMerge::buildUI(WindowEvent&)
{
    setMaximized();
    setTitle(u"LBL_Mail_Merge");
    setUpButton(m_setLetterTextButton, this, u"LBL_Set_Letter_Text", kSetLetterTextCommand, u"\\button_load.gif");
    setUpButton(m_printAllButton, this, u"LBL_Print_All_Customers", kPrintAllCommand, u"\\button_print.gif");
    setUpButton(m_printCustomerButton, this, u"LBL_Print_Customer", kPrintCustomerCommand, u"\\button_print.gif");
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 160, 180, 160, vokTablePanel::kFillSize, 140 }, { vokTablePanel::kFillSize, 10, 30 });
    pane->add(&m_letters, 0, 0, 5, 1, 0);
    pane->add(&m_setLetterTextButton, 0, 2, 1, 1, 0);
    pane->add(&m_printAllButton, 1, 2, 1, 1, 0);
    pane->add(&m_printCustomerButton, 2, 2, 1, 1, 0);
    pane->add(&m_doneButton, 4, 2, 1, 1, 0);

    vokDatabase* database = theApplication.getDatabase();
    // Without a database the dialog still shows its buttons, but the letters get no columns, no
    // sender and no customers.
    if (!database)
        return;
    m_letters.setTitleColumn(u"customername");
    m_letters.setFirstNameColumn(u"customerfirstname");
    m_letters.setLastNameColumn(u"customerlastname");
    m_letters.setStreetColumn(u"customeraddress");
    m_letters.setCityColumn(u"customercity");
    m_letters.setStateColumn(u"customerstate");
    m_letters.setZipcodeColumn(u"customerzipcode");
    m_letters.setTelephoneColumn(u"customertelephone");
    m_letters.setFaxColumn(u"customerfax");
    m_letters.setEmailColumn(u"email");
    COMPANYPROFILE company;
    loadCompanyProfile(database, &company);
    // The contact line of the sender block is the company's name as well.
    m_letters.setSender(company.companyname, company.companyname, company.companyaddress, company.companycity,
        company.companystate, company.companyzipcode, company.companytelephone, company.companyfax, company.companyemail);
    // When this fails the dialog stays up after the message, with m_letters never given a
    // recordset id.
    if (Status status = m_customers.open(database); !status) {
        showError(failureText(u"The customers could not be read.", status), u"Database Error", 0);
        return;
    }
    m_letters.setRecordset(m_customers.id());
}

void Shared_CustomerMailMerge::closeCustomers()
{
    m_customers.close();
}

void Shared_CustomerMailMerge::done()
{
    closeCustomers();
    closeWindow();
}

void Shared_CustomerMailMerge::chooseLetterFile()
{
    std::vector<vokString> paths;
    // An empty list is treated like a cancelled choice, because the code below takes the first
    // path without looking again.
    if (chooseFiles(paths, 1, vokString(), 0, 0, 0, 0) != 1 || paths.empty())
        return;
    plat::HANDLE handle = plat::INVALID_HANDLE_VALUE;
    // This is only a trial: nothing is read through the handle. A file that cannot be opened is
    // reported here, and the letter text loaded before stays as it was.
    if (openFileExclusive(&handle, paths.front(), 0) != 1) {
        showWarning(u"Cannot open the selected file.", u"File Open Error", 0);
        return;
    }
    // Closed before loadTemplate, which is given the path and not the handle, so that the
    // exclusive open does not stand in its way.
    closeFile(handle);
    m_letters.loadTemplate(paths.front());
}

void Shared_CustomerMailMerge::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kPrintCustomerCommand:
        m_letters.printLetter();
        return;
    case kDoneCommand:
        done();
        return;
    case kSetLetterTextCommand:
        chooseLetterFile();
        return;
    case kPrintAllCommand:
        m_letters.printAllLetters();
        return;
    default:
        return;
    }
}
