/*
 * Moves the company profile between its settings row and a COMPANYPROFILE record. One table of
 * column names and fields drives both directions: columnsOf turns a record into a list of values,
 * which readSettingsRow fills or writeSettingsRow stores. Printouts take their heading lines from
 * a freshly loaded profile.
 */
#include "common/COMPANYPROFILE.h"

#include "framework/vokApplication.h"

#include <array>

namespace {

constexpr char16_t kCompanyProfileTable[] = u"companyprofile";

struct ProfileField {
    const char16_t* column;
    vokString COMPANYPROFILE::*field;
};

// A column listed here is both read and saved; a field left out of the list would stay empty after
// loading and would not be stored.
constexpr ProfileField kFields[] = {
    { u"companyname", &COMPANYPROFILE::companyname },
    { u"companyaddress", &COMPANYPROFILE::companyaddress },
    { u"companycity", &COMPANYPROFILE::companycity },
    { u"companystate", &COMPANYPROFILE::companystate },
    { u"companyzipcode", &COMPANYPROFILE::companyzipcode },
    { u"companytelephone", &COMPANYPROFILE::companytelephone },
    { u"companyfax", &COMPANYPROFILE::companyfax },
    { u"companyemail", &COMPANYPROFILE::companyemail },
    { u"companywebsite", &COMPANYPROFILE::companywebsite },
};

// The values keep the order of kFields, and readCompanyProfile relies on that when it copies
// values[i] back into the field of kFields[i].
std::array<SettingsValue, std::size(kFields)> columnsOf(const COMPANYPROFILE& record)
{
    std::array<SettingsValue, std::size(kFields)> values;
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        values[i] = { kFields[i].column, record.*kFields[i].field };
    return values;
}

}

COMPANYPROFILE::COMPANYPROFILE() = default;

COMPANYPROFILE::~COMPANYPROFILE() = default;

SettingsRead readCompanyProfile(vokDatabase* database, COMPANYPROFILE& record)
{
    // Emptied before the read, so that nothing of an earlier profile survives when no row is
    // found.
    record = COMPANYPROFILE();
    auto values = columnsOf(record);
    SettingsRead read = readSettingsRow(database, kCompanyProfileTable, values);
    if (read == SettingsRead::Found) {
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            record.*kFields[i].field = values[i].value;
    }
    return read;
}

int loadCompanyProfile(vokDatabase* database, COMPANYPROFILE* record)
{
    if (!record)
        return 0;
    return readCompanyProfile(database, *record) == SettingsRead::Found ? 1 : 0;
}

int saveCompanyProfile(vokDatabase* database, COMPANYPROFILE* record)
{
    if (!record)
        return 0;
    return writeSettingsRow(database, kCompanyProfileTable, columnsOf(*record)) ? 1 : 0;
}

PrintoutHeadings companyPrintoutHeadings()
{
    // Values are passed by position, so their order must match PrintoutHeadings. Fax, email and
    // website are not part of the headings.
    COMPANYPROFILE profile;
    (void)loadCompanyProfile(theApplication.getDatabase(), &profile); // Without a row the lines stay empty.
    return { profile.companyname, profile.companyaddress, profile.companycity, profile.companystate,
        profile.companyzipcode, profile.companytelephone };
}
