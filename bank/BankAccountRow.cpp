/*
 * Looks up one active account by its key and copies the row into texts that outlive the recordset.
 * A caller tells the outcomes apart by the returned status, by found, and by the separate status
 * kept in read.password.
 */
#include "bank/BankAccountRow.h"

#include "bank/BankPassword.h"
#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

Status readActiveBankAccount(vokDatabase* database, const vokString& key, BankAccountRow& read, bool& found)
{
    // Cleared first, so that a struct used a second time does not keep the texts or the password
    // of the account read before.
    read = BankAccountRow();
    found = false;
    ScopedRecordset account(database);
    Status status;
    if (!(status = account.created())
        || !(status = account.addFilter(u"identityaccountno", u"=", key, ScopedRecordset::Compare::AsNumber))
        || !(status = account.addFilter(u"isActive", u"<>", u"N")) || !(status = account.open(u"bank")))
        return status;
    if (!account.moveFirst())
        return {};
    read.key = account.field(u"identityaccountno");
    read.accountNo = account.field(u"accountno");
    read.bankName = account.field(u"bankname");
    read.address = account.field(u"address");
    read.city = account.field(u"city");
    read.state = account.field(u"state");
    read.zipcode = account.field(u"zipcode");
    read.telephone = account.field(u"telephone");
    read.accountName = account.field(u"accountname");
    read.accountAddress = account.field(u"accountaddress");
    read.accountCity = account.field(u"accountcity");
    read.accountState = account.field(u"accountstate");
    read.accountZip = account.field(u"accountzipcode");
    // A password that cannot be read is no password: the caller keeps the account closed. The
    // reason is taken while the recordset is open.
    if (!account.getField(kBankPasswordHashColumn, read.passwordHash)
        || !account.getField(u"userpassword", read.olderPassword))
        read.password = databaseError(database);
    // Unreadable password columns do not fail the read: it still returns success with found true,
    // so a caller has to look at read.password before using the two password texts.
    found = true;
    return {};
}
