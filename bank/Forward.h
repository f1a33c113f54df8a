#pragma once

// Names of the bank's types, for headers that only pass pointers or references.

class BANKPROFILE;
class Shared_AccountInformation;
class Shared_BankAccountsList;
class Shared_BankDebit;
class Shared_BankDeposit;
class Shared_BankEntryDialog;
class WBANKTRANSACTION;

struct BankCategory;
struct RegisterTotals;
