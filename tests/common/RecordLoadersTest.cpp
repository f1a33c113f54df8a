// The loaders of the records that every screen passes around: suppliers, customers and
// employees, and the lookups of tax code rates and states.

#include "CommonTestSupport.h"
#include "common/CUSTOMERINFO.h"
#include "common/CustomerLoader.h"
#include "common/EMPLOYEEINFO.h"
#include "common/EmployeeLoader.h"
#include "common/SUPPLIERINFO.h"
#include "common/StateLookup.h"
#include "common/SupplierLoader.h"
#include "common/TaxCodeLookup.h"
#include "common/UserPasswordEncoding.h"
#include "widgets/vokComboBox.h"

namespace {

// Each test runs once per engine and fills its own database. The fixture holds that database until
// the test ends, since db() hands out a reference into it.
class RecordLoadersTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }
    std::unique_ptr<BusinessDatabase> m_database;
};

// Has to come first in a test body, because db() dereferences m_database, which is null until this
// has run. The last line carries no semicolon; the use supplies it.
#define OPEN_DATABASE()                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

// Joins name and value so that a failed vector comparison shows which field is wrong. An empty
// value gives "city=", a form the employee test relies on.
std::string entry(const char* field, const vokString& value)
{
    return std::string(field) + "=" + value.toUtf8();
}

// The order here is the order of the expected list in the supplier test, as the two are compared
// as whole vectors. The member unusedText is left out and is checked on its own.
std::vector<std::string> fieldsOf(const SUPPLIERINFO& s)
{
    return { entry("supplierNumber", s.supplierNumber), entry("name", s.name), entry("address", s.address),
        entry("city", s.city), entry("state", s.state), entry("zipCode", s.zipCode), entry("telephone", s.telephone),
        entry("fax", s.fax), entry("contactName", s.contactName), entry("contactPhone", s.contactPhone),
        entry("contactExtension", s.contactExtension), entry("contactEmail", s.contactEmail) };
}

// Applies X to each listed member, so the printed name and the value read come from one list and
// cannot drift apart. The customer test spells out its expected values in this same order. A new
// member of CUSTOMERINFO goes unchecked until it is added both here and there.
#define CUSTOMER_FIELDS(X)                                                                                              \
    X(identitycustomerno)                                                                                               \
    X(customerbalance)                                                                                                  \
    X(initialbalance)                                                                                                   \
    X(customername) X(customerfirstname) X(customerlastname) X(customeraddress)                                         \
        X(customercity) X(customerstate) X(customerzipcode) X(customertelephone) X(customerfax) X(email) X(dateofbirth) \
            X(shiptoaddress) X(shiptocity) X(shiptostate) X(shiptozipcode) X(contactname) X(contactphone)               \
                X(contactextension) X(contactemail) X(paymentterm) X(customersince) X(creditcardno) X(credittype)       \
                    X(creditexpdate) X(creditcardowner) X(discountlevel) X(customernote) X(tax_exempt)                  \
                        X(tax_exempt_reason) X(picturefilename) X(max_allowable_balance) X(includeinmailinglist)

std::vector<std::string> fieldsOf(const CUSTOMERINFO& c)
{
    std::vector<std::string> fields;
// For customername this becomes fields.push_back(entry("customername", c.customername)); the #
// turns the member's name into text.
#define CUSTOMER_ENTRY(name) fields.push_back(entry(#name, c.name));
    CUSTOMER_FIELDS(CUSTOMER_ENTRY)
#undef CUSTOMER_ENTRY
    return fields;
}

// Works like CUSTOMER_FIELDS, but the names are also looked up as column names in the row of the
// employee test. Each must therefore match its column letter for letter, as commissionMethod does
// with its capital M.
#define EMPLOYEE_FIELDS(X)                                                                                               \
    X(gender)                                                                                                            \
    X(identityemployeeno)                                                                                                \
    X(employeeid)                                                                                                        \
    X(firstname) X(lastname) X(address) X(city) X(state) X(zipcode) X(telephone)                                         \
        X(cellphone) X(ssn) X(dob) X(username) X(userpassword) X(workposition) X(manager) X(hiredate) X(terminationdate) \
            X(payrate) X(employeestanding) X(identityroleid) X(contactname) X(contactaddress) X(contactcity)             \
                X(contactstate) X(contactzipcode) X(contactphone) X(contactcellphone) X(relationtoemployee)              \
                    X(worksoncommission) X(overrideitemcommission) X(commissionrate) X(commissionMethod)                 \
                        X(picturefilename) X(marital_status) X(number_of_allowances) X(additional_withholding)

std::vector<std::string> fieldsOf(const EMPLOYEEINFO& e)
{
    std::vector<std::string> fields;
#define EMPLOYEE_ENTRY(name) fields.push_back(entry(#name, e.name));
    EMPLOYEE_FIELDS(EMPLOYEE_ENTRY)
#undef EMPLOYEE_ENTRY
    return fields;
}

TEST_P(RecordLoadersTest, SuppliersLoadEveryField)
{
    OPEN_DATABASE();
    // The apostrophe in the name has to survive both storing and loading. The payment term is
    // stored too, though no entry of fieldsOf shows it.
    ASSERT_TRUE(addRow(db(), u"suppliers",
        { { u"identitysupplierno", u"1" }, { u"suppliername", u"Smith's Fuel" }, { u"supplieraddress", u"9 Depot Rd" },
            { u"suppliercity", u"Tulsa" }, { u"supplierstate", u"OK" }, { u"supplierzipcode", u"74101" },
            { u"suppliertelephone", u"9185550100" }, { u"supplierfax", u"9185550199" }, { u"contactname", u"Dana" },
            { u"contactphone", u"9185550101" }, { u"contactextension", u"204" }, { u"contactemail", u"dana@example.com" },
            { u"paymentterm", u"NET30" } }));
    ASSERT_TRUE(addRow(db(), u"suppliers", { { u"identitysupplierno", u"2" }, { u"suppliername", u"Gone" }, { u"isActive", u"N" } }));

    SUPPLIERINFO supplier;
    // A marker set before the load: it must still be there afterwards, which shows that the loader
    // fills single members and does not reset the whole record.
    supplier.unusedText = u"caller's";
    ASSERT_EQ(loadSupplier(u"1", supplier), 1);
    EXPECT_EQ(fieldsOf(supplier),
        (std::vector<std::string> { "supplierNumber=1", "name=Smith's Fuel", "address=9 Depot Rd", "city=Tulsa",
            "state=OK", "zipCode=74101", "telephone=9185550100", "fax=9185550199", "contactName=Dana",
            "contactPhone=9185550101", "contactExtension=204", "contactEmail=dana@example.com" }));
    EXPECT_EQ(supplier.unusedText.toUtf8(), "caller's");
    // The lambda brings the loader into the form the helper takes, a number and a record by
    // reference. The customer and employee tests do the same for loaders that want a pointer. The
    // record handed over still holds the values just loaded, so a change to it can be seen.
    expectAbsentKeysLeave(
        supplier, [](const vokString& number, SUPPLIERINFO& record) { return loadSupplier(number, record); }, fieldsOf);
}

TEST_P(RecordLoadersTest, CustomersLoadEveryFieldButTheDateOfBirth)
{
    OPEN_DATABASE();
    // The values include apostrophes and a line break in the note, which have to come back
    // unchanged. The gender column has no entry in CUSTOMER_FIELDS, so nothing compares it.
    ASSERT_TRUE(addRow(db(), u"customers",
        { { u"identitycustomerno", u"7" }, { u"customerbalance", u"12.50" }, { u"initialbalance", u"3.00" },
            { u"customername", u"O'Brien Motors" }, { u"customerfirstname", u"Pat" }, { u"customerlastname", u"O'Brien" },
            { u"customeraddress", u"1 Main St" }, { u"customercity", u"Springfield" }, { u"customerstate", u"IL" },
            { u"customerzipcode", u"62701" }, { u"customertelephone", u"2175550100" }, { u"customerfax", u"2175550101" },
            { u"email", u"pat@example.com" }, { u"dateofbirth", u"19700102" }, { u"shiptoaddress", u"2 Dock Rd" },
            { u"shiptocity", u"Peoria" }, { u"shiptostate", u"IL" }, { u"shiptozipcode", u"61602" },
            { u"contactname", u"Lee" }, { u"contactphone", u"2175550102" }, { u"contactextension", u"12" },
            { u"contactemail", u"lee@example.com" }, { u"paymentterm", u"NET30" }, { u"customersince", u"20200101" },
            { u"creditcardno", u"4111" }, { u"credittype", u"VISA" }, { u"creditexpdate", u"20271231" },
            { u"creditcardowner", u"Pat O'Brien" }, { u"discountlevel", u"2" }, { u"customernote", u"line 1\nline 2" },
            { u"tax_exempt", u"Y" }, { u"tax_exempt_reason", u"EX-1" }, { u"picturefilename", u"pat.jpg" },
            { u"max_allowable_balance", u"500" }, { u"includeinmailinglist", u"N" }, { u"gender", u"M" } }));
    ASSERT_TRUE(addRow(db(), u"customers", { { u"identitycustomerno", u"2" }, { u"customername", u"Gone" }, { u"isActive", u"N" } }));

    CUSTOMERINFO customer;
    // The row does hold a date of birth, 19700102, yet the expected list below has
    // "dateofbirth=caller's": the loader must neither fill nor clear this member.
    customer.dateofbirth = u"caller's";
    ASSERT_EQ(loadCustomer(u"7", &customer), 1);
    EXPECT_EQ(fieldsOf(customer),
        (std::vector<std::string> { "identitycustomerno=7", "customerbalance=12.50", "initialbalance=3.00",
            "customername=O'Brien Motors", "customerfirstname=Pat", "customerlastname=O'Brien",
            "customeraddress=1 Main St", "customercity=Springfield", "customerstate=IL", "customerzipcode=62701",
            "customertelephone=2175550100", "customerfax=2175550101", "email=pat@example.com", "dateofbirth=caller's",
            "shiptoaddress=2 Dock Rd", "shiptocity=Peoria", "shiptostate=IL", "shiptozipcode=61602", "contactname=Lee",
            "contactphone=2175550102", "contactextension=12", "contactemail=lee@example.com", "paymentterm=NET30",
            "customersince=20200101", "creditcardno=4111", "credittype=VISA", "creditexpdate=20271231",
            "creditcardowner=Pat O'Brien", "discountlevel=2", "customernote=line 1\nline 2", "tax_exempt=Y",
            "tax_exempt_reason=EX-1", "picturefilename=pat.jpg", "max_allowable_balance=500",
            "includeinmailinglist=N" }));
    // Only the File engine is asked about a padded number here; for the others the test makes no
    // statement.
    if (GetParam() == Engine::File) {
        CUSTOMERINFO padded;
        EXPECT_EQ(loadCustomer(u"007", &padded), 1) << "the number is compared as a number";
    }
    expectAbsentKeysLeave(
        customer, [](const vokString& number, CUSTOMERINFO& record) { return loadCustomer(number, &record); }, fieldsOf);
    // The key exists, so the 0 can only come from the null record, which must be refused without
    // being written to.
    EXPECT_EQ(loadCustomer(u"7", nullptr), 0);
}

TEST_P(RecordLoadersTest, EmployeesLoadEveryFieldAndNeverAPassword)
{
    OPEN_DATABASE();
    // encodeUserPassword changes the text in place, so the row below stores the encoded form and
    // not "secret1".
    vokString stored(u"secret1");
    encodeUserPassword(stored);
    // Kept in a variable because the expected values are read back from it further down. The
    // columns loggedin and punchedin have no entry in EMPLOYEE_FIELDS and so are never looked up.
    const Fields row { { u"identityemployeeno", u"5" }, { u"employeeid", u"E-5" }, { u"firstname", u"Jane" },
        { u"lastname", u"O'Neil" }, { u"ssn", u"123-45-6789" }, { u"dob", u"19800101" }, { u"gender", u"F" },
        { u"address", u"4 Elm St" }, { u"city", u"Austin" }, { u"state", u"TX" }, { u"zipcode", u"73301" },
        { u"telephone", u"5550100" }, { u"cellphone", u"5550101" }, { u"workposition", u"Cashier" },
        { u"manager", u"Ann" }, { u"hiredate", u"20200301" }, { u"terminationdate", u"20240101" },
        { u"username", u"JANE" }, { u"userpassword", stored.getBuffer() }, { u"employeestanding", u"Good" },
        { u"identityroleid", u"3" }, { u"contactname", u"Sam" }, { u"contactaddress", u"5 Oak St" },
        { u"contactcity", u"Waco" }, { u"contactstate", u"TX" }, { u"contactzipcode", u"76701" },
        { u"contactphone", u"5550102" }, { u"contactcellphone", u"5550103" }, { u"relationtoemployee", u"Brother" },
        { u"worksoncommission", u"Y" }, { u"overrideitemcommission", u"N" }, { u"commissionrate", u"2.5" },
        { u"commissionMethod", u"P" }, { u"picturefilename", u"jane.jpg" }, { u"number_of_allowances", u"2" },
        { u"additional_withholding", u"10" }, { u"marital_status", u"S" }, { u"payrate", u"15.25" },
        { u"loggedin", u"Y" }, { u"punchedin", u"Y" } };
    ASSERT_TRUE(addRow(db(), u"employee", row));
    ASSERT_TRUE(addRow(db(), u"employee", { { u"identityemployeeno", u"2" }, { u"lastname", u"Gone" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"employee", { { u"identityemployeeno", u"3" }, { u"lastname", u"Blank" }, { u"isActive", u"" } }));

    EMPLOYEEINFO employee;
    // Unlike the customer's date of birth, this member may not keep what the caller had: the
    // expected list wants it empty after the load, so text typed earlier cannot pass for the
    // employee's stored password.
    employee.userpassword = u"typed before";
    ASSERT_EQ(loadEmployee(u"5", &employee), 1);
    // Finds the value stored under a column name. A member without such a column yields "(no
    // column)", which makes the comparison fail with the member's name in view instead of passing
    // unnoticed.
    auto stored16 = [&](const std::string& field) {
        for (const auto& [column, value] : row) {
            if (vokString(column).toUtf8() == field)
                return vokString(value.c_str()).toUtf8();
        }
        return std::string("(no column)");
    };
    std::vector<std::string> expected;
    // A fresh record has empty members, so each entry is just a name and "=". Cutting the last
    // character of "gender=" leaves "gender", the row gives "F", and "gender=F" is expected. This
    // breaks if a member of EMPLOYEEINFO starts out with text in it.
    for (const std::string& field : fieldsOf(EMPLOYEEINFO())) {
        std::string name = field.substr(0, field.size() - 1);
        // The password is the one exception to the copy from the row: its expected entry is
        // "userpassword=" although the column is filled.
        expected.push_back(name + "=" + (name == "userpassword" ? std::string() : stored16(name)));
    }
    EXPECT_EQ(fieldsOf(employee), expected);
    for (const std::string& field : fieldsOf(employee))
        EXPECT_EQ(field.find("secret1"), std::string::npos) << "the password is never decoded into the record";

    // Employee 3 was stored with an empty isActive. Only "N" may hide a row, so a loader that
    // asked for "Y" would lose this one.
    EMPLOYEEINFO blank;
    EXPECT_EQ(loadEmployee(u"3", &blank), 1) << "an empty isActive is active";
    if (GetParam() == Engine::File) {
        EMPLOYEEINFO padded;
        EXPECT_EQ(loadEmployee(u"005", &padded), 1) << "the number is compared as a number";
    }
    expectAbsentKeysLeave(
        employee, [](const vokString& number, EMPLOYEEINFO& record) { return loadEmployee(number, &record); }, fieldsOf);
    EXPECT_EQ(loadEmployee(u"5", nullptr), 0);
}

// The rate is the sum of the code's active rows with the decimals they are stored with, two at
// least: 8.875 stays 8.875 (a tax of 26.66 on 300.45, where 8.88 would make it 26.68).
TEST_P(RecordLoadersTest, ATaxCodeRateIsTheSumOfItsActiveRowsAsStored)
{
    OPEN_DATABASE();
    // A single row of 7.5 comes out as "7.50", filled up to two decimals.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"1" }, { u"taxpercent", u"7.5" } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"2" }, { u"taxpercent", u"1" } }));
    // Code 2 now has two rows, 1 and 2.25, and the rate is their sum, 3.25.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"2" }, { u"taxpercent", u"2.25" } }));
    // The only row of code 3 is inactive, so there is nothing to add and the rate is "0.00", the
    // same as for an unknown code.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"3" }, { u"taxpercent", u"6" }, { u"isActive", u"N" } }));
    // An empty percentage counts as zero, and so does the unreadable "abc" of code 5; neither
    // makes the lookup fail.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"4" }, { u"taxpercent", u"" } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"5" }, { u"taxpercent", u"abc" } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"6" }, { u"taxpercent", u"8.875" } }));
    // Blanks around a number are ignored. The sum with 4.5 below is 8.5005: the row with the most
    // decimals decides how many the result has.
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"7" }, { u"taxpercent", u" 4.0005 " } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"7" }, { u"taxpercent", u"4.5" } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"8" }, { u"taxpercent", u"0.123456" } }));
    // The closing zero of 8.8750 is kept because the decimals are counted as stored. The second
    // row of code 9 ends in six digits but is no number, so it adds neither to the value nor to
    // the decimals: the rate stays "8.8750", not "8.875000".
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"9" }, { u"taxpercent", u"8.8750" } }));
    ASSERT_TRUE(addRow(db(), u"taxcodes", { { u"identitysalestaxno", u"9" }, { u"taxpercent", u"x.123456" } }));
    struct Case {
        const char16_t* id;
        const char* rate;
    };
    // Blanks around the code are ignored as well. Zero, negative, fractional and empty codes find
    // nothing and give "0.00". The last one has to be treated as plain text: as part of an SQL
    // condition it would match every row, and the sum would not be zero.
    const Case cases[] = {
        { u"1", "7.50" },
        { u" 1 ", "7.50" },
        { u"2", "3.25" },
        { u"3", "0.00" },
        { u"4", "0.00" },
        { u"5", "0.00" },
        { u"6", "8.875" },
        { u"7", "8.5005" },
        { u"8", "0.123456" },
        { u"9", "8.8750" },
        { u"99", "0.00" },
        { u"0", "0.00" },
        { u"", "0.00" },
        { u"-1", "0.00" },
        { u"1.5", "0.00" },
        { u"1' OR '1'='1", "0.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vokString(c.id).toUtf8());
        // The two functions are held to the same answer for each code, so a change in the rounding
        // or parsing of one has to be made in the other.
        EXPECT_EQ(lookupTaxCodeRate(c.id).toUtf8(), c.rate);
        EXPECT_EQ(getTaxCodeRate(c.id).toUtf8(), c.rate);
    }
}

TEST_P(RecordLoadersTest, TheStatesComboListsEveryStateByNameWithItsCodeAsValue)
{
    OPEN_DATABASE();
    vokComboBox combo;
    (void)combo.addItem(u"stale", u"XX", 0);
    fillStatesComboBox(combo);
    EXPECT_EQ(combo.getItemCount(), 51) << "the seeded states";
    EXPECT_EQ(combo.findText(u"stale"), -1);

    // With the table emptied, the 51 entries of the last filling must go too. It also clears the
    // seeded rows out of the way, so that the list below holds just the rows added here.
    ASSERT_TRUE(emptyTable(db(), u"states"));
    fillStatesComboBox(combo);
    EXPECT_EQ(combo.getItemCount(), 0);

    // The rows go in out of order. In the result "alaska" leads because case is ignored; by
    // character code its small "a" would put it after "Wyoming". Quebec is listed although
    // inactive, so this filling, unlike the tax rate, does not look at isActive.
    ASSERT_TRUE(addRow(db(), u"states", { { u"abbreviation", u"WY" }, { u"statename", u"Wyoming" } }));
    ASSERT_TRUE(addRow(db(), u"states", { { u"abbreviation", u"AK" }, { u"statename", u"alaska" } }));
    ASSERT_TRUE(addRow(db(), u"states", { { u"abbreviation", u"QC" }, { u"statename", u"Quebec" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"states", { { u"abbreviation", u"CA" }, { u"statename", u"California" } }));
    fillStatesComboBox(combo);
    std::vector<std::string> entries;
    // The item pointer is fetched anew on each turn, and the null that getItem gives past the last
    // entry ends the loop.
    for (int index = 0; const vokComboBox::vokComboBoxItem* item = combo.getItem(index); ++index)
        entries.push_back(item->text.toUtf8() + "=" + item->value.toUtf8());
    EXPECT_EQ(entries, (std::vector<std::string> { "alaska=AK", "California=CA", "Quebec=QC", "Wyoming=WY" }));
}

// Runs each TEST_P above once for every engine that allEngines() returns, with engineName
// supplying the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, RecordLoadersTest, testing::ValuesIn(allEngines()), engineName);

}
