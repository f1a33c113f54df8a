#pragma once

// The form of the states setup: the state code and name, with Save and Cancel.

#include "framework/vokActionHandler.h"
#include "framework/vokFormPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_StatesSetupForm : public vokFormPanel, public vokActionHandler {
public:
    static constexpr int kSaveCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_StatesSetupForm();
    ~Shared_StatesSetupForm() override;

    void clearForm() override;
    void showRecord(void* record) override;
    void actionPerformed(ActionEvent& event) override;

    // Hands the state to the list; the list shows again once it was written.
    void saveForm();

    vokTextField& getCode() { return m_code; }
    vokTextField& getName() { return m_name; }
    vokString getStoredKey() const { return m_storedKey; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void buildPanel();

    vokLabel m_codeLabel;
    vokLabel m_nameLabel;
    vokTextField m_code;
    vokTextField m_name;
    vokString m_storedKey;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
