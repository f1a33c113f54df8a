#pragma once

// One row of a bank register: the eight values of a row of table bank_transactions, as texts,
// and the tests and text forms that every user of a row applies to them.

#include "framework/vokString.h"

class WBANKTRANSACTION {
public:
    WBANKTRANSACTION();
    WBANKTRANSACTION(const WBANKTRANSACTION& other);
    WBANKTRANSACTION& operator=(const WBANKTRANSACTION& other);
    virtual ~WBANKTRANSACTION();

    vokString transDate; // YYYYMMDD
    vokString transNo;
    vokString transType; // "D" deposit, "W" withdrawal
    vokString paidTo;
    vokString description;
    vokString category; // identitycategoryno of a BANK category; empty for none
    vokString amount { u"0" };
    vokString posted { u"N" };
};

// The amount as a number: leading blanks skipped, the number ends where the text stops being
// one, 0 for text that is no number or for an infinite or undefined value.
double bankAmountValue(const vokString& amount);
// The amount with two decimals, no width, no separators: 12.5 gives "12.50".
vokString bankAmountText(const vokString& amount);
// The totals' test: the type, trimmed, is "W" in any case. Everything else counts as a deposit.
bool countsAsWithdrawal(const vokString& transType);
// The display's test: the type is "D" in any case, untrimmed.
bool showsAsDeposit(const vokString& transType);
// "DEPOSIT" or "DEBIT".
vokString transactionTypeText(const vokString& transType);
// The posted tests: "Y" in any case; the totals trim first, the display does not.
bool countsAsPosted(const vokString& posted);
bool showsAsPosted(const vokString& posted);
