#pragma once

// A bank account as the register opens it: the active row of table bank of that key, with the
// texts of its header and of its password.

#include "framework/vokString.h"

class vokDatabase;

struct BankAccountRow {
    vokString key; // identityaccountno as stored
    vokString accountNo;
    vokString bankName;
    vokString address;
    vokString city;
    vokString state;
    vokString zipcode;
    vokString telephone;
    vokString accountName;
    vokString accountAddress;
    vokString accountCity;
    vokString accountState;
    vokString accountZip;
    // The password's texts: passwordRead is false, with the database's reason in passwordError,
    // when they cannot be read.
    vokString passwordHash;
    vokString olderPassword;
    bool passwordRead { false };
    vokString passwordError;
};

// The active account of that key; false when there is none or it cannot be read.
[[nodiscard]] bool readActiveBankAccount(vokDatabase* database, const vokString& key, BankAccountRow& account);
