#include "bank/WBANKTRANSACTION.h"

#include "framework/MoneyText.h"
#include "framework/StringHelpers.h"

#include <cmath>

WBANKTRANSACTION::WBANKTRANSACTION() = default;
WBANKTRANSACTION::WBANKTRANSACTION(const WBANKTRANSACTION& other) = default;
WBANKTRANSACTION& WBANKTRANSACTION::operator=(const WBANKTRANSACTION& other) = default;
WBANKTRANSACTION::~WBANKTRANSACTION() = default;

double bankAmountValue(const vokString& amount)
{
    // "inf" and "nan" read as numbers too; no amount is either.
    double value = amount.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

vokString bankAmountText(const vokString& amount)
{
    return moneyText(bankAmountValue(amount));
}

bool countsAsWithdrawal(const vokString& transType)
{
    return trimmed(transType).equals(u"W");
}

bool showsAsDeposit(const vokString& transType)
{
    return transType.equals(u"D");
}

vokString transactionTypeText(const vokString& transType)
{
    return showsAsDeposit(transType) ? vokString(u"DEPOSIT") : vokString(u"DEBIT");
}

bool countsAsPosted(const vokString& posted)
{
    return trimmed(posted).equals(u"Y");
}

bool showsAsPosted(const vokString& posted)
{
    return posted.equals(u"Y");
}
