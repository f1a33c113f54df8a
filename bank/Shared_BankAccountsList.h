#pragma once

// The station's bank accounts in a grid bound to table bank, with Add, Modify and Delete through
// the account detail dialog. New and changed rows wait in the grid until OK, Enter or Escape
// saves them after a question, or a Delete saves them with the deactivated row; the close box
// asks the same question. Rows are never removed: Delete sets
// isActive to "N". Modify and Delete ask first for the password of an account that has one.

#include "framework/vokDialog.h"
#include "framework/vokMouseHandler.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class BANKPROFILE;

class Shared_BankAccountsList : public vokDialog, public vokMouseHandler {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kAddCommand = 2;
    static constexpr int kModifyCommand = 3;
    static constexpr int kDeleteCommand = 4;

    Shared_BankAccountsList();
    ~Shared_BankAccountsList() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void onCancelKey() override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    void loadAccounts();
    void saveAndClose();
    void addAccount();
    void modifyAccount();
    void deleteAccount();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);

private:
    // Writes the record into the current row; the password as its hash, never as typed.
    void writeRecord(const BANKPROFILE& record);
    // Asks for the password of the current row's account when it has one (see
    // confirmBankPassword); true when it has none or the typed one matches, which then goes to
    // typed when given.
    bool confirmCurrentPassword(vokString* typed = nullptr);
    // Saves the grid; on a failure shows the database's reason and keeps the changes pending.
    bool saveGrid();

    vokTable m_grid;
    vokButton m_okButton;
    vokButton m_addButton;
    vokButton m_modifyButton;
    vokButton m_deleteButton;
};
