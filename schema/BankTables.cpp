// The business's bank accounts and their registers.

#include "SchemaInternal.h"

namespace {

// clang-format off
const SchemaColumn kBankColumns[] = {
    // column             type     size  width  key
    { "CreatedDate",       kText,   10,   100,   kNoKey },
    { "identityaccountno", kNumber, 0,    100,   kKey },
    { "accountno",         kText,   25,   100,   kNoKey },
    { "bankname",          kText,   40,   100,   kNoKey },
    { "address",           kText,   60,   100,   kNoKey },
    { "city",              kText,   35,   100,   kNoKey },
    { "state",             kText,   20,   100,   kNoKey },
    { "zipcode",           kText,   15,   100,   kNoKey },
    { "telephone",         kText,   14,   100,   kNoKey },
    { "fax",               kText,   14,   100,   kNoKey },
    { "contactname",       kText,   40,   100,   kNoKey },
    { "accounttype",       kText,   3,    100,   kNoKey },
    { "accountdate",       kText,   10,   100,   kNoKey },
    { "accountname",       kText,   50,   100,   kNoKey },
    { "accountaddress",    kText,   60,   100,   kNoKey },
    { "accountcity",       kText,   35,   100,   kNoKey },
    { "accountstate",      kText,   20,   100,   kNoKey },
    { "accountzipcode",    kText,   15,   100,   kNoKey },
    { "accounttelephone",  kText,   14,   100,   kNoKey },
    { "userpassword",      kText,   10,   100,   kNoKey }, // a password stored as typed by earlier versions
    { "passwordhash",      kText,   128,  100,   kNoKey },
};

// The register's one key column is the account number, the same name as the key of kBankColumns,
// and it ties an entry to its account; transno is plain text and no key. The amount is text too,
// so it has to be converted before adding or comparing: as text, "100.00" sorts before "20.00".
const SchemaColumn kBankTransactionsColumns[] = {
    // column             type     size  width  key
    { "CreatedDate",       kText,   10,   100,   kNoKey },
    { "identityaccountno", kNumber, 0,    100,   kKey },
    { "transno",           kText,   20,   100,   kNoKey },
    { "transdate",         kText,   10,   100,   kNoKey },
    { "transtype",         kText,   3,    100,   kNoKey },
    { "description",       kText,   60,   100,   kNoKey },
    { "transcategory",     kText,   25,   100,   kNoKey },
    { "paidto",            kText,   50,   100,   kNoKey },
    { "fornote",           kText,   50,   100,   kNoKey },
    { "transamount",       kText,   20,   100,   kNoKey },
    { "posted",            kText,   1,    100,   kNoKey },
};
// clang-format on

}

// The column array is private to this file, so other files reach it through this object. A const
// at namespace scope is itself local to its file unless an extern declaration comes before it.
const SchemaTable kBankTable { "Bank", kBankColumns };
// The string is the table's name in the database and is spelled apart from the constant: renaming
// the constant leaves the table alone, while changing the string points to another table.
const SchemaTable kBankTransactionsTable { "Bank_Transactions", kBankTransactionsColumns };
