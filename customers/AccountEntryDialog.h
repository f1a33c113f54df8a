#pragma once

// What the credit and refund dialogs share: the customer, date, amount and reason fields, OK with
// its checks and posting, Cancel, and the run of a dialog for one customer. A failed posting is
// shown and keeps the dialog open with its entries.

#include "customers/CustomerPostings.h"
#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <functional>
#include <initializer_list>

class AccountEntryDialog : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    ~AccountEntryDialog() override;

    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    // OK: the date and amount are checked, then checkEntries and postEntries run (when set); the
    // dialog closes accepted only when all of them went through.
    void accept();

    vokButton& getButton(int command) { return command == kOkCommand ? m_okButton : m_cancelButton; }

    vokTextField amountField;
    vokTextField dateField;
    vokTextField reasonField;
    vokTextField customerField;
    int accepted { 0 };
    // Further checks of the entries that OK runs after the date and amount, before postEntries.
    std::function<EntryCheck()> checkEntries;
    // A step that OK runs on entries that pass the checks, before the dialog closes: ok when it
    // wrote them; otherwise its failure's text is shown and the dialog stays open with them.
    std::function<Status()> postEntries;

protected:
    explicit AccountEntryDialog(AccountPosting kind);

    struct FormRow {
        vokLabel* label;
        const char16_t* text;
        vokComponent* field;
        int columns;
        int rows;
    };
    // Size, title and buttons, the fields' modes, and each row's right-aligned label in column 0
    // with its field from column 1.
    void setUpForm(int width, int height, const char16_t* title, std::initializer_list<FormRow> rows);

    vokButton m_okButton;
    vokButton m_cancelButton;

private:
    AccountPosting m_kind;
};

// Runs the dialog for the active customer of that number over the parent and posts what it
// accepts, with the further entries that extras adds. 1 with the posted amount, else 0 (no such
// customer, cancelled, or the posting failed and the user gave up).
int runAccountEntry(vokWindow* parent, AccountEntryDialog& dialog, AccountPosting kind, const vokString& customerNumber,
    const std::function<void(AccountEntry&)>& extras, double& amount);
