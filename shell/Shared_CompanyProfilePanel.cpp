#include "shell/Shared_CompanyProfilePanel.h"

#include "common/COMPANYPROFILE.h"
#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;

}

Shared_CompanyProfilePanel::Shared_CompanyProfilePanel()
{
    build();
}

Shared_CompanyProfilePanel::~Shared_CompanyProfilePanel() = default;

void Shared_CompanyProfilePanel::build()
{
    const int rowHeight = theApplication.getRowHeight();
    setInsets(20, 20, 20, 20);
    setTitle(u"Company name and address");
    for (int width : { 140, 100, 100, kFillSize, kFillSize })
        addColumn(width);
    addRow(kFillSize);
    for (int row = 0; row < 5; ++row)
        addRow(rowHeight);
    addRow(20);
    for (int row = 0; row < 3; ++row)
        addRow(rowHeight);
    addRow(10);
    addRow(30);
    addRow(kFillSize);

    struct Line {
        vokLabel& label;
        const char16_t* text;
        vokTextField& field;
        int row;
        int span;
    };
    Line lines[] = {
        { m_nameLabel, u"LBL_Company_Name:", m_name, 1, 3 },
        { m_addressLabel, u"LBL_Address:", m_address, 2, 4 },
        { m_cityLabel, u"LBL_City:", m_city, 3, 2 },
        { m_stateLabel, u"LBL_State:", m_state, 4, 1 },
        { m_zipCodeLabel, u"LBL_Zipcode:", m_zipCode, 5, 1 },
        { m_telephoneLabel, u"LBL_Telephone:", m_telephone, 7, 2 },
        { m_faxLabel, u"LBL_Fax:", m_fax, 8, 2 },
        { m_emailLabel, u"LBL_Email_Address:", m_email, 9, 3 },
    };
    for (Line& line : lines) {
        line.label.setText(line.text);
        line.label.setAlignment(kRight);
        add(&line.label, 0, line.row, 1, 1, 0);
        add(&line.field, 1, line.row, line.span, 1, 0);
    }
    m_telephone.setPhoneMode();
    m_fax.setPhoneMode();
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_ok.gif");
    add(&m_saveButton, 1, 11, 1, 1, 0);
    load();
}

void Shared_CompanyProfilePanel::load()
{
    COMPANYPROFILE profile;
    loadCompanyProfile(theApplication.getDatabase(), &profile);
    m_name.setText(profile.companyname);
    m_address.setText(profile.companyaddress);
    m_city.setText(profile.companycity);
    m_state.setText(profile.companystate);
    m_zipCode.setText(profile.companyzipcode);
    m_telephone.setText(profile.companytelephone);
    m_fax.setText(profile.companyfax);
    m_email.setText(profile.companyemail);
    m_loadedTelephone = m_telephone.getText();
    m_loadedFax = m_fax.getText();
    m_loadedEmail = m_email.getText();
    // Nothing else fills the name and address: they can be typed until the profile has a name.
    setAddressEditable(profile.companyname.length() == 0 ? 1 : 0);
    m_savedEntries = entries();
}

vokString Shared_CompanyProfilePanel::entries()
{
    vokString text;
    for (vokTextField* field : { &m_name, &m_address, &m_city, &m_state, &m_zipCode, &m_telephone, &m_fax, &m_email })
        text += field->getText() + u"\n";
    return text;
}

bool Shared_CompanyProfilePanel::holdsUnsavedTyping()
{
    return !entries().equals(m_savedEntries);
}

void Shared_CompanyProfilePanel::setAddressEditable(int flag)
{
    m_addressEditable = flag;
    for (vokTextField* field : { &m_name, &m_address, &m_city, &m_state, &m_zipCode })
        field->setEnabled(flag);
}

void Shared_CompanyProfilePanel::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kSaveCommand)
        save();
}

// Only the fields the save writes: the name and address stay as stored once they are read-only.
bool Shared_CompanyProfilePanel::textsFit(vokDatabase* database)
{
    const TypedText typed[] = {
        { u"companyname", m_name.getText(), u"LBL_Company_Name:" },
        { u"companyaddress", m_address.getText(), u"LBL_Address:" },
        { u"companycity", m_city.getText(), u"LBL_City:" },
        { u"companystate", m_state.getText(), u"LBL_State:" },
        { u"companyzipcode", m_zipCode.getText(), u"LBL_Zipcode:" },
        { u"companytelephone", m_telephone.getText(), u"LBL_Telephone:" },
        { u"companyfax", m_fax.getText(), u"LBL_Fax:" },
        { u"companyemail", m_email.getText(), u"LBL_Email_Address:" },
    };
    constexpr std::size_t kAddressTexts = 5; // name to zip code, in the order above
    std::span<const TypedText> written(typed);
    if (m_addressEditable == 0)
        written = written.subspan(kAddressTexts);
    if (FieldFailure failure; !typedTextsFit(database, u"companyprofile", written, failure)) {
        showFieldFailure(*this, failure);
        return false;
    }
    return true;
}

int Shared_CompanyProfilePanel::save()
{
    vokString telephone = m_telephone.getText();
    vokString fax = m_fax.getText();
    vokString email = m_email.getText();
    if (!m_addressEditable && telephone.equals(m_loadedTelephone) && fax.equals(m_loadedFax) && email.equals(m_loadedEmail))
        return 1;

    vokDatabase* database = theApplication.getDatabase();
    if (!textsFit(database))
        return 0;
    COMPANYPROFILE profile;
    if (readCompanyProfile(database, profile) == SettingsRead::Failed) {
        showWarning(failureText(u"Error saving the information to the database", databaseError()),
            u"Database error", 0);
        return 0;
    }
    if (m_addressEditable) {
        profile.companyname = m_name.getText();
        profile.companyaddress = m_address.getText();
        profile.companycity = m_city.getText();
        profile.companystate = m_state.getText();
        profile.companyzipcode = m_zipCode.getText();
    }
    profile.companytelephone = telephone;
    profile.companyfax = fax;
    profile.companyemail = email;
    if (saveCompanyProfile(database, &profile) != 1) {
        showWarning(failureText(u"Error saving the information to the database", databaseError()),
            u"Database error", 0);
        return 0;
    }
    if (profile.companyname.length() > 0)
        setAddressEditable(0);
    m_savedEntries = entries();
    showInfo(u"Information saved successfully", u"Saved", 0);
    return 1;
}
