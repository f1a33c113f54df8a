#include "bank/BankAccountRow.h"

#include "bank/BankPassword.h"
#include "common/DatabaseErrorText.h"
#include "framework/ScopedRecordset.h"

bool readActiveBankAccount(vokDatabase* database, const vokString& key, BankAccountRow& read)
{
    read = BankAccountRow();
    ScopedRecordset account(database);
    if (!account.created() || !account.addFilter(u"identityaccountno", u"=", key, ScopedRecordset::Compare::AsNumber)
        || !account.addFilter(u"isActive", u"<>", u"N") || !account.open(u"bank") || !account.moveFirst())
        return false;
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
    read.passwordRead = account.getField(kBankPasswordHashColumn, read.passwordHash)
        && account.getField(u"userpassword", read.olderPassword);
    if (!read.passwordRead)
        read.passwordError = databaseError(database).text();
    return true;
}
