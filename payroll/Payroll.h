#pragma once

// The payroll code lists: pay types, deduction types, benefit types and payroll taxes, each a
// table of its own. Every entry is numbered from the one counter "IDENTITYPAYROLLCODENO", so a
// code is unique across the four lists. A code is used up when it is drawn, also when the row
// is not written afterwards.

#include "framework/vokString.h"

#include <vector>

struct PAYTYPEINFO {
    vokString code;
    vokString name;
};

struct DEDUCTIONTYPEINFO {
    vokString code;
    vokString name;
    int beforeTax { 0 }; // non-zero when IsBeforeTax is "Y"
};

struct BENEFITTYPEINFO {
    vokString code;
    vokString name;
};

struct TAXTYPEINFO {
    vokString code;
    vokString name;
    double rate { 0.0 };
    double capAmount { 0.0 }; // -1 when there is no cap
};

// The whole number of a number column's text, a plain decimal ("7", or "7.0" as a server may
// read it), blanks around it allowed: true with the value, false for any other text.
bool readWholeNumber(const vokString& text, long& value);

// The code lists in table order. Each answers 1 with what could be read: a table that cannot be
// read leaves its list empty (the database keeps the error).
int loadPayTypes(std::vector<PAYTYPEINFO>& list);
int loadDeductionTypes(std::vector<DEDUCTIONTYPEINFO>& list);
int loadBenefitTypes(std::vector<BENEFITTYPEINFO>& list);
int loadTaxTypes(std::vector<TAXTYPEINFO>& list);

// The add operations work on the application's database, show no message and answer 1 when the
// row was written, else 0 (the database keeps the error). The name is stored as given.
class Payroll {
public:
    Payroll() = default;
    virtual ~Payroll();

    // 1 with the next code as decimal text, else 0 with code unchanged.
    static int getNextPayrollCode(vokString& code);

    static int addPayType(const vokString& name);
    static int addDeductionType(const vokString& name, const int& beforeTax);
    static int addBenefitType(const vokString& name);
    // The rate and the cap are stored with two decimals.
    static int addTaxType(const vokString& name, double rate, double capAmount);

private:
    vokString m_name;
};
