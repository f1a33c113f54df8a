#pragma once

// The consent terms that the customer consent form prints (table consentterms). Add, Edit and
// Delete change the list only; Save writes them and closes, Cancel closes without writing. A save
// that fails shows the database's error and keeps the dialog open with its changes. While the
// list holds changes not written, Escape leaves them and the close box asks whether to save them.

#include "framework/vokActionHandler.h"
#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

class Shared_CustomerConsentTermsSetup : public vokDialog {
public:
    static constexpr int kAddCommand = 1;
    static constexpr int kEditCommand = 2;
    static constexpr int kDeleteCommand = 3;
    static constexpr int kSaveCommand = 4;
    static constexpr int kCancelCommand = 5;

    Shared_CustomerConsentTermsSetup();
    ~Shared_CustomerConsentTermsSetup() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;
    bool holdsUnsavedWork() override;
    bool saveUnsavedWork() override;

    void addTerm();
    void editTerm();
    void deleteTerm();
    void cancel();

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command);

    // 1 after a successful save, 0 when opened or cancelled.
    int saved { 0 };

private:
    vokTable m_grid;
    vokButton m_addButton;
    vokButton m_editButton;
    vokButton m_deleteButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
