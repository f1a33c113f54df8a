#pragma once

// The "Company Profile" tab of the system setup: the station's name and address, shown
// read-only once the profile has a company name, and the telephone, fax and e-mail contact.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class vokDatabase;

class Shared_CompanyProfilePanel : public vokTablePanel, public vokActionHandler {
public:
    static constexpr int kSaveCommand = 2;

    Shared_CompanyProfilePanel();
    ~Shared_CompanyProfilePanel() override;

    void actionPerformed(ActionEvent& event) override;

    // Writes the profile when a field changed: 1 when written or nothing changed, 0 after a
    // failure, which shows the database's error and keeps what the panel shows. A text longer
    // than its column is named and nothing is written.
    int save();
    // Whether an entry differs from what was read or last saved.
    bool holdsUnsavedTyping();

    vokTextField& getName() { return m_name; }
    vokTextField& getAddress() { return m_address; }
    vokTextField& getCity() { return m_city; }
    vokTextField& getState() { return m_state; }
    vokTextField& getZipCode() { return m_zipCode; }
    vokTextField& getTelephone() { return m_telephone; }
    vokTextField& getFax() { return m_fax; }
    vokTextField& getEmail() { return m_email; }
    vokButton& getSaveButton() { return m_saveButton; }

private:
    void build();
    void load();
    vokString entries();
    // The name and address fields take input only while the profile has no company name.
    void setAddressEditable(int flag);
    // False, with the field named in a box, when a text the save writes is longer than its column.
    bool textsFit(vokDatabase* database);

    vokString m_loadedTelephone;
    vokString m_loadedFax;
    vokString m_loadedEmail;
    int m_addressEditable { 0 };
    vokLabel m_nameLabel;
    vokLabel m_addressLabel;
    vokLabel m_cityLabel;
    vokLabel m_stateLabel;
    vokLabel m_zipCodeLabel;
    vokLabel m_telephoneLabel;
    vokLabel m_faxLabel;
    vokLabel m_emailLabel;
    vokTextField m_name;
    vokTextField m_address;
    vokTextField m_city;
    vokTextField m_state;
    vokTextField m_zipCode;
    vokTextField m_telephone;
    vokTextField m_fax;
    vokTextField m_email;
    vokButton m_saveButton;
    vokString m_savedEntries;
};
