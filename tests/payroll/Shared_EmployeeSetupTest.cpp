/*
 * Drives the employee setup dialog as a user would and compares the outcome with the rows in the
 * database. The fixture empties and refills the employee, role, title and state tables before a
 * test, so the tests rely on fixed numbers: employees 7 and 9 are listed, 8 is inactive. A test
 * passes runDialog a list of steps, which press buttons and fill fields; message boxes are
 * answered from a queue filled beforehand and read back with boxes(). Checks of stored data go
 * through rows() or stored(), often after the database is reopened. The suite runs once for each
 * engine that allEngines() returns.
 */
#include "payroll/Shared_EmployeeSetup.h"

#include "common/EMPLOYEEINFO.h"
#include "common/PictureStep.h"
#include "common/UserPasswordEncoding.h"
#include "common/UserPasswords.h"
#include "framework/Event.h"
#include "framework/ScopedRecordset.h"
#include "payroll/Shared_EmploymentPositions.h"
#include "payroll/Shared_PayrollCycleReport.h"
#include "support/NewRecordForm.h"
#include "support/SetupScreenSupport.h"
#include "support/TestSupport.h"
#include "widgets/vokGetStringDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

using namespace setup_test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Form = Shared_EmployeeSetupForm;
using List = Shared_EmployeeSetupList;

// The text fields of the form with the text typed into each and the text the table then holds.
struct Typed {
    // Serves both as the key for findField() and, turned into UTF-8, as the key in the map that
    // stored() returns.
    const char16_t* column;
    const char16_t* typed;
    // Also the text the form must show when the employee is opened again, so the stored form and
    // the displayed form of a field have to agree.
    const char* stored;
};
// Most texts are stored as typed. Two are reshaped: the telephone loses its punctuation, "(918)
// 555-0100" becoming "9185550100", and the ssn gains dashes, "123456789" becoming "123-45-6789".
// The apostrophes in the two names show that a quote in a text survives the write.
const Typed kTyped[] = {
    { u"firstname", u"Maria", "Maria" },
    { u"lastname", u"O'Neil", "O'Neil" },
    { u"telephone", u"(918) 555-0100", "9185550100" },
    { u"cellphone", u"9185550101", "9185550101" },
    { u"dob", u"19800214", "19800214" },
    { u"ssn", u"123456789", "123-45-6789" },
    { u"username", u"MARIA", "MARIA" },
    { u"payrate", u"12.50", "12.50" },
    { u"number_of_allowances", u"2", "2" },
    { u"additional_withholding", u"15.00", "15.00" },
    { u"hiredate", u"20200301", "20200301" },
    { u"terminationdate", u"20240131", "20240131" },
    { u"manager", u"Ann Lee", "Ann Lee" },
    { u"employeestanding", u"Good", "Good" },
    { u"address", u"5 Main St", "5 Main St" },
    { u"zipcode", u"74103", "74103" },
    { u"city", u"Tulsa", "Tulsa" },
    { u"contactname", u"Jon O'Neil", "Jon O'Neil" },
    { u"contactaddress", u"7 Elm St", "7 Elm St" },
    { u"contactzipcode", u"12207", "12207" },
    { u"contactcity", u"Albany", "Albany" },
    { u"contactphone", u"5185550111", "5185550111" },
    { u"relationtoemployee", u"Brother", "Brother" },
};

// Every column the screen writes, then the two password columns.
const std::vector<const char16_t*> kStoredColumns = { u"identityemployeeno", u"employeeid", u"firstname", u"lastname",
    u"ssn", u"dob", u"gender", u"address", u"city", u"state", u"zipcode", u"telephone", u"cellphone", u"workposition",
    u"manager", u"hiredate", u"terminationdate", u"username", u"employeestanding", u"identityroleid", u"contactname",
    u"contactaddress", u"contactcity", u"contactstate", u"contactzipcode", u"contactphone", u"contactcellphone",
    u"relationtoemployee", u"worksoncommission", u"overrideitemcommission", u"commissionrate", u"commissionMethod",
    u"picturefilename", u"number_of_allowances", u"additional_withholding", u"marital_status", u"payrate",
    u"userpassword", u"passwordhash", u"isActive" };

// The seeded rows, the readers of stored data and the small helpers that work the screen. Expected
// counts in the tests follow from what SetUp adds, so another seeded employee, role or title
// changes many of them.
class Shared_EmployeeSetupTest : public SetupScreenTest {
protected:
    // Leaves three employees with different gaps: 7 carries values for the edit tests, 8 is
    // inactive, 9 has little more than a name.
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        // An ASSERT or a skip in the base SetUp returns from that function only. Without this test
        // the seeding would go on without the set-up it depends on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The user decides the rights: as ADMIN the tests may add titles and roles, and the tests
        // of a refusal switch to MARIA for a moment.
        theApplication.setUserName(u"ADMIN");
        clearTable(u"employee");
        clearTable(u"employment_positions");
        clearTable(u"userroles");
        clearTable(u"states");
        for (auto [code, name] : { std::pair { u"OK", u"Oklahoma" }, std::pair { u"NY", u"New York" } })
            addRow(u"states", { { u"abbreviation", code }, { u"statename", name } });
        // The form shows the role name but stores the number: picking "Manager" must write 4.
        addRow(u"userroles", { { u"identityroleid", u"3" }, { u"rolename", u"Cashier" } });
        addRow(u"userroles", { { u"identityroleid", u"4" }, { u"rolename", u"Manager" } });
        for (const char16_t* title : { u"Clerk", u"Attendant" })
            addRow(u"employment_positions", { { u"position", title } });
        // Encoded in place, so the variable holds the stored form of the password from the next
        // line on. Employee 7 thus starts with a filled userpassword column and no hash.
        vokString scrambled = u"oldpass";
        encodeUserPassword(scrambled);
        // The codes a, y and m are in lower case on purpose: a save must write them back as A, Y
        // and M. ytd_income is a column the form does not carry, there to show that a save leaves
        // it alone. No isActive is given, and the employee is listed all the same.
        addRow(u"employee",
            { { u"identityemployeeno", u"7" }, { u"employeeid", u"E-7" }, { u"firstname", u"Sam" },
                { u"lastname", u"Stone" }, { u"workposition", u"Clerk" }, { u"identityroleid", u"3" },
                { u"contactcellphone", u"9185550199" }, { u"commissionrate", u"2.5" }, { u"commissionMethod", u"a" },
                { u"overrideitemcommission", u"y" }, { u"marital_status", u"m" }, { u"userpassword", scrambled },
                { u"loggedin", u"N" }, { u"ytd_income", u"1000.00" } });
        // Marked inactive, so the list leaves it out while rows() still returns it. Counts of the
        // table are therefore one higher than counts of the list.
        addRow(u"employee", { { u"identityemployeeno", u"8" }, { u"firstname", u"Gone" }, { u"lastname", u"Away" }, { u"isActive", u"N" } });
        // Has no payroll rows, role, title or picture; the tests of deletion, roles and pictures
        // start from these gaps.
        addRow(u"employee", { { u"identityemployeeno", u"9" }, { u"firstname", u"Lee" }, { u"lastname", u"Park" } });
        // Read last, so that whatever the seeding did to the counter is already in it.
        m_numberBefore = counter();
    }
    // Clears the user set in SetUp, or by a test since then, before the base class takes down the
    // rest.
    void TearDown() override
    {
        theApplication.clearCurrentUser();
        SetupScreenTest::TearDown();
    }

    // The last employee number drawn, as text, from the row of identitykeys under the employee
    // key. It is empty when no such row exists, so a comparison with m_numberBefore also works if
    // the first save creates the row.
    std::string counter()
    {
        for (const auto& row : rows(u"identitykeys", { u"keyname", u"keyvalue" }))
            if (row[0] == "IDENTITYEMPLOYEENO")
                return row[1];
        return "";
    }
    // The stored row of that number, by column.
    std::map<std::string, std::string> stored(const std::string& number)
    {
        // Reads the whole table and picks the row by its first value, which is the number because
        // kStoredColumns begins with identityemployeeno. A column added in front of it would break
        // the lookup.
        for (const auto& row : rows(u"employee", kStoredColumns)) {
            if (row[0] != number)
                continue;
            std::map<std::string, std::string> values;
            for (std::size_t i = 0; i < kStoredColumns.size(); ++i)
                values[vokString(kStoredColumns[i]).toUtf8()] = row[i];
            return values;
        }
        // No such row. Indexing the empty map yields "" for any column, so a test that expects
        // empty values has to check empty() first, or a lost row would pass.
        return {};
    }
    // The numbers in the grid at this moment, sorted as text so that a test need not know the
    // grid's order. As text "10" comes before "7", which matters once an expected list holds
    // numbers of different lengths.
    static std::vector<std::string> listed(Shared_EmployeeSetup& setup)
    {
        std::vector<std::string> out;
        vokTable& grid = setup.getList().getGrid();
        for (int row = 0; row < grid.getRowCount(); ++row) {
            vokString number;
            (void)grid.getCellValue(row, u"identityemployeeno", number);
            out.push_back(number.toUtf8());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The card on view tells whether a save went through: "ListView" after success, "FormView"
    // while the entries are still open.
    static std::string card(Shared_EmployeeSetup& setup) { return setup.getController().getCurrentCardName().toUtf8(); }
    // Fires the button's action directly, without a mouse click. Whether a button is visible or
    // enabled is therefore checked separately where it matters.
    static void press(List& list, int command) { list.getButton(command).fireAction(); }
    static void press(Form& form, int command) { form.getButton(command).fireAction(); }
    // Looks the field up by its column. For an unknown column the test fails but goes on with a
    // dummy field, so the reference returned is valid either way. The dummy is static and keeps
    // what earlier calls wrote to it.
    static vokTextField& field(Form& form, const char16_t* column)
    {
        vokTextField* found = form.findField(column);
        EXPECT_NE(found, nullptr) << vokString(column).toUtf8();
        static vokTextField none;
        return found ? *found : none;
    }
    // Opens the employee of that number in the form. The row has to be found first, since the Edit
    // button takes no number and works on the list's current row. A failed ASSERT leaves this
    // helper only; the calling step carries on.
    static void edit(Shared_EmployeeSetup& setup, const char16_t* number)
    {
        ASSERT_EQ(setup.getList().getGrid().findRow(u"identityemployeeno", number, 1), 1);
        press(setup.getList(), List::kEditCommand);
    }
    // A step that answers the open text prompt with the text, or cancels it for null.
    std::function<void()> answerPrompt(const char16_t* answer)
    {
        // The lambda runs later and keeps only the pointer, so the text must live until runDialog
        // returns. The prompt has to be open by then, which is why this step always follows one
        // that opens it.
        return [this, answer] {
            vokGetStringDialog* prompt = openDialog<vokGetStringDialog>();
            ASSERT_NE(prompt, nullptr) << "no prompt is open";
            if (!answer) {
                m_driver.pressKey(plat::VK_ESCAPE);
                return;
            }
            // The text is set in the field directly, but the prompt is confirmed with the Return
            // key through the driver.
            prompt->getField().setText(answer);
            m_driver.pressKey(plat::VK_RETURN);
        };
    }

    // The counter as it stood after seeding; equal to counter() as long as no employee number has
    // been drawn.
    std::string m_numberBefore;
};

// Two dialogs in a row: the first creates an employee with nearly everything filled in, the second
// opens the stored row, compares the form with it, and saves a few changes.
TEST_P(Shared_EmployeeSetupTest, ANewEmployeeAndAnEditRoundTripEveryFieldAndThePasswordOnlyAsAHash)
{
    // Declared outside the first dialog because the number is known only after the save and is
    // needed by all later checks.
    std::string number;
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        EXPECT_EQ(utf8(setup.getTitle()), "LBL_Employee_Setup");
        // Compared inside the dialog, before New is pressed: 7 and 9 without the inactive 8.
        EXPECT_EQ(listed(setup), (std::vector<std::string> { "7", "9" })) << "inactive employees are not listed";
        EXPECT_FALSE(setup.getList().getButton(List::kSelectCommand).isVisible());
        press(setup.getList(), List::kNewCommand);
        Form& form = setup.getForm();
        EXPECT_EQ(card(setup), "FormView");
        // A picture file is named after the employee number, which does not exist until the record
        // has been saved.
        EXPECT_FALSE(form.getButton(Form::kImportPictureCommand).isEnabled()) << "no picture before the first save";
        EXPECT_FALSE(form.getButton(Form::kScanPictureCommand).isEnabled());
        for (const Typed& typed : kTyped)
            field(form, typed.column).setText(typed.typed);
        field(form, u"userpassword").setText(u"s3cret");
        // The combos report 1 when the entry was found and selected. ASSERT stops the step here,
        // since a save with an unselected combo would only fail later and less clearly.
        ASSERT_EQ(form.getGenderCombo().selectText(u"F"), 1);
        ASSERT_EQ(form.getMaritalCombo().selectText(u"Married Filing Status"), 1);
        ASSERT_EQ(form.getRoleCombo().selectText(u"Manager"), 1);
        ASSERT_EQ(form.getTitleCombo().selectText(u"Attendant"), 1);
        // States are picked by their code, the value that is stored, and not by the name in the
        // list.
        ASSERT_EQ(form.getStateCombo().selectValue(u"OK"), 1);
        ASSERT_EQ(form.getContactStateCombo().selectValue(u"NY"), 1);
        form.getCommissionBox().setChecked(1);
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(setup), "ListView");
        // The two listed before and the new one.
        EXPECT_EQ(listed(setup).size(), 3u);
        press(setup.getList(), List::kDoneCommand);
    } });
    EXPECT_EQ(boxes(), std::vector<std::string> {});
    // The save drew the number from the counter, so the counter's present value identifies the new
    // row.
    number = counter();
    ASSERT_NE(number, m_numberBefore) << "the number comes from the counter";
    // Reopening first means the checks below read what reached the database and not something held
    // by the old connection.
    ASSERT_TRUE(m_database->reopen());
    std::map<std::string, std::string> row = stored(number);
    ASSERT_FALSE(row.empty());
    for (const Typed& typed : kTyped) {
        SCOPED_TRACE(vokString(typed.column).toUtf8());
        EXPECT_EQ(row[vokString(typed.column).toUtf8()], typed.stored);
    }
    // Values that do not appear as typed text: codes behind the combos and boxes, and defaults for
    // what was left alone. "Married Filing Status" becomes M, "Manager" becomes 4, an unticked
    // override box becomes N, and the commission method falls back to P. A picture name is formed
    // from the number even though no picture was taken.
    const std::pair<const char*, std::string> fixed[] = { { "employeeid", "" }, { "gender", "F" },
        { "marital_status", "M" }, { "identityroleid", "4" }, { "workposition", "Attendant" }, { "state", "OK" },
        { "contactstate", "NY" }, { "worksoncommission", "Y" }, { "overrideitemcommission", "N" },
        { "commissionMethod", "P" }, { "commissionrate", "" }, { "contactcellphone", "" },
        { "picturefilename", "emp" + number + ".bmp" }, { "userpassword", "" }, { "isActive", "" } };
    for (const auto& [column, value] : fixed) {
        SCOPED_TRACE(column);
        // isActive may hold anything but N for a new employee, hence the second half of the
        // condition; the other columns must match exactly.
        EXPECT_TRUE(row[column] == value || (std::string(column) == "isActive" && row[column] != "N")) << row[column];
    }
    // The typed password must not appear inside the hash column, and the plain column was required
    // to be empty above. The check that follows proves that the hash still accepts it.
    EXPECT_EQ(row["passwordhash"].find("s3cret"), std::string::npos);
    EXPECT_EQ(checkEmployeePassword(database(), vokString(number.c_str()), u"s3cret"), PasswordCheck::Match);
    // Kept to show after the second save that the hash has not been computed again or cleared.
    std::string hash = row["passwordhash"];

    // Opened again, the form shows every field but the password; a save that changes the names
    // and sets no password keeps the hash.
    Shared_EmployeeSetup again(0);
    runDialog(again, { [&] {
        // The temporary vokString lives until the end of the full statement, so the buffer handed
        // to edit() is valid for the whole call.
        edit(again, vokString(number.c_str()).getBuffer());
        Form& form = again.getForm();
        for (const Typed& typed : kTyped) {
            SCOPED_TRACE(vokString(typed.column).toUtf8());
            EXPECT_EQ(utf8(field(form, typed.column).getText()), typed.stored);
        }
        EXPECT_EQ(utf8(field(form, u"userpassword").getText()), "");
        EXPECT_EQ(utf8(field(form, u"identityemployeeno").getText()), number);
        EXPECT_EQ(utf8(form.getRoleCombo().getSelectedText()), "Manager");
        EXPECT_EQ(utf8(form.getTitleCombo().getSelectedText()), "Attendant");
        EXPECT_EQ(utf8(form.getMaritalCombo().getSelectedText()), "Married Filing Status");
        EXPECT_TRUE(form.getButton(Form::kImportPictureCommand).isEnabled());
        // Three kinds of change in one save: a text replaced, a combo emptied, a box cleared. The
        // last name is not touched and must come back as it was.
        field(form, u"firstname").setText(u"Marie");
        (void)form.getMaritalCombo().selectIndex(-1);
        form.getCommissionBox().setChecked(0);
        press(form, Form::kSaveCommand);
        EXPECT_EQ(card(again), "ListView");
    } });
    EXPECT_EQ(boxes(), std::vector<std::string> {});
    row = stored(number);
    EXPECT_EQ(row["firstname"], "Marie");
    EXPECT_EQ(row["marital_status"], "S") << "no marital status is saved as single";
    EXPECT_EQ(row["worksoncommission"], "N");
    EXPECT_EQ(row["lastname"], "O'Neil");
    EXPECT_EQ(row["passwordhash"], hash) << "an empty password field keeps the stored password";
    // Only a new employee draws a number; after an edit the counter still shows the one drawn by
    // the first save.
    EXPECT_EQ(counter(), number) << "an edit takes no number";
}

// Employee 7 is saved twice: first with one field changed and no password typed, then with only a
// password typed.
TEST_P(Shared_EmployeeSetupTest, AnEditKeepsTheUnseenValuesAndThePasswordColumnsOrReplacesThePasswordWhenOneIsTyped)
{
    // Taken before any dialog opens, since the encoded password has to be compared with itself
    // after the save.
    std::map<std::string, std::string> before = stored("7");
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        edit(setup, u"7");
        Form& form = setup.getForm();
        EXPECT_EQ(utf8(field(form, u"userpassword").getText()), "") << "the stored password is never shown";
        // The seeded code is a lower-case a, so the combo must recognise it regardless of case.
        EXPECT_EQ(utf8(form.getCommissionMethodCombo().getSelectedText()), "By Amount");
        EXPECT_TRUE(form.getOverrideBox().isChecked());
        // The single change of this save. Whatever else differs afterwards was altered by the
        // screen itself.
        field(form, u"manager").setText(u"Ann");
        press(form, Form::kSaveCommand);
    } });
    std::map<std::string, std::string> after = stored("7");
    struct Case {
        const char* column;
        std::string value;
    };
    // Three groups: values that must survive although this test never touches them, such as
    // employeeid and contactcellphone; codes raised to upper case, a to A, y to Y and m to M; and
    // empty columns that must stay empty. Unlike a new employee, an edited one without a picture
    // gets no picture name.
    const Case cases[] = {
        { "employeeid", "E-7" },
        { "contactcellphone", "9185550199" },
        { "commissionrate", "2.5" },
        { "commissionMethod", "A" },
        { "overrideitemcommission", "Y" },
        { "marital_status", "M" },
        { "workposition", "Clerk" },
        { "identityroleid", "3" },
        { "manager", "Ann" },
        { "telephone", "" },
        { "dob", "" },
        { "ssn", "" },
        { "picturefilename", "" },
        { "userpassword", before["userpassword"] },
        { "passwordhash", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(after[c.column], c.value);
    }
    // Guards the comparison above: had the seeded password been empty, an emptied column would
    // have looked like a kept one.
    EXPECT_FALSE(before["userpassword"].empty());
    // ytd_income is not among the columns that stored() reads, so the row is fetched here on its
    // own, with the number compared as a number.
    ScopedRecordset untouched(&database());
    ASSERT_TRUE(untouched.addFilter(u"identityemployeeno", u"=", u"7", ScopedRecordset::Compare::AsNumber));
    ASSERT_TRUE(untouched.open(u"employee") && untouched.moveFirst());
    EXPECT_EQ(utf8(untouched.field(u"ytd_income")), "1000.00") << "columns the screen does not carry stay";

    // A typed password replaces the old one, as a hash only.
    Shared_EmployeeSetup reset(0);
    runDialog(reset, { [&] {
        edit(reset, u"7");
        field(reset.getForm(), u"userpassword").setText(u"n3w");
        press(reset.getForm(), Form::kSaveCommand);
        // The form must not hold on to a password once it has been saved.
        EXPECT_EQ(utf8(field(reset.getForm(), u"userpassword").getText()), "");
    } });
    after = stored("7");
    // The old encoded value has to go when a hash is written; otherwise the row would still carry
    // the former password.
    EXPECT_EQ(after["userpassword"], "");
    EXPECT_NE(after["passwordhash"], "");
    EXPECT_EQ(checkEmployeePassword(database(), u"7", u"n3w"), PasswordCheck::Match);
    // The new password matching is not enough: the one it replaced must also stop working.
    EXPECT_EQ(checkEmployeePassword(database(), u"7", u"oldpass"), PasswordCheck::Mismatch);
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

// Goes through refused and accepted saves of new employees in one dialog, then shows that the
// namesake question belongs to new employees and not to edits.
TEST_P(Shared_EmployeeSetupTest, NamesAreRequiredAndANewNamesakeIsAskedAbout)
{
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        struct Case {
            const char16_t* first;
            const char16_t* last;
            int answer; // to the namesake question; 0: none asked
            std::vector<std::string> shown;
            const char* cardAfter;
        };
        // Each refusal is said once; the answer No says nothing more.
        const Case cases[] = {
            { u"", u"Park", 0, { "Error: Please enter a first name" }, "FormView" },
            { u"Lee", u"", 0, { "Error: Please enter a last name" }, "FormView" },
            { u"Lee", u"Park", plat::IDNO,
                { "Duplicate name found: Another employee with the same first and last name already exists, add this "
                  "employee anyway?" },
                "FormView" },
            { u"Lee", u"Park", plat::IDYES,
                { "Duplicate name found: Another employee with the same first and last name already exists, add this "
                  "employee anyway?" },
                "ListView" },
            { u" ", u" ", 0, { "Error: Please enter a first name" }, "FormView" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(vokString(c.first).toUtf8() + "/" + vokString(c.last).toUtf8());
            m_boxes.clear();
            // After a refusal the form is still open, so New is pressed from there and has to
            // start over with a fresh record.
            press(setup.getList(), List::kNewCommand);
            field(form, u"firstname").setText(c.first);
            field(form, u"lastname").setText(c.last);
            // The answer must be waiting before Save is pressed, because the question comes up
            // during the save. Where no question is expected none is queued.
            if (c.answer)
                m_boxes.pushAnswer(c.answer);
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(), c.shown);
            EXPECT_EQ(card(setup), c.cardAfter);
            if (card(setup) == "FormView") {
                EXPECT_EQ(utf8(field(form, u"lastname").getText()), utf8(c.last)) << "the form keeps the entries";
            }
        }
        // Editing into a namesake is not questioned; the list refuses a record without names.
        press(form, Form::kCancelCommand);
        // Drops the boxes of the last case so that the edit below is judged on its own.
        m_boxes.clear();
        edit(setup, u"7");
        field(form, u"firstname").setText(u"Lee");
        field(form, u"lastname").setText(u"Park");
        press(form, Form::kSaveCommand);
        EXPECT_EQ(boxes(), std::vector<std::string> {});
        EMPLOYEEINFO nameless;
        // Calls the list's save directly, past the checks the form makes. A result of 0 means
        // refused; a null record is refused as well, and the two calls together show a single
        // message.
        EXPECT_EQ(setup.getList().saveRecord(&nameless), 0);
        EXPECT_EQ(setup.getList().saveRecord(nullptr), 0);
        EXPECT_EQ(boxes(), std::vector<std::string> { "Error: Please enter a first and a last name" });
    } });
    // Three seeded rows, the inactive one included, plus the namesake accepted with Yes.
    EXPECT_EQ(rows(u"employee", { u"firstname" }).size(), 4u) << "names of blanks only are none";
}

// Each case spoils one field of an otherwise complete new employee. The message has to name the
// field by its label and state what it accepts.
TEST_P(Shared_EmployeeSetupTest, ADateOrFigureItsFieldCannotHoldIsNamedAndNothingIsWritten)
{
    const std::string money = "takes an amount of money from 0.00 to 999999999.99, with at most two decimals.";
    const std::string day = "takes a real day, typed as MM/DD/YYYY.";
    struct Case {
        const char* name;
        const char16_t* column;
        const char16_t* typed; // a date field gives its day as YYYYMMDD
        std::string shown;
    };
    // One kind of mistake per row. 20230229 has the shape of a date, but 2023 is no leap year;
    // "2024 1 3" has blanks where digits belong; 12.505 has a third decimal; 2.5 is a valid figure
    // but not a whole number.
    const Case cases[] = {
        { "letters before a pay rate", u"payrate", u"ABC12.50", "\"Hourly Pay Rate\" " + money },
        { "a pay rate to the tenth of a cent", u"payrate", u"12.505", "\"Hourly Pay Rate\" " + money },
        { "month 13, day 45", u"dob", u"20201345", "\"Date Of Birth\" " + day },
        { "the 29th of February of a common year", u"hiredate", u"20230229", "\"Hire Date\" " + day },
        { "an unfinished date", u"terminationdate", u"2024 1 3", "\"Termination Date\" " + day },
        { "half an exemption", u"number_of_allowances", u"2.5",
            "\"Total Exemptions\" takes a whole number from 0 to 999999999." },
        { "a negative deduction", u"additional_withholding", u"-15", "\"Additional Deduction Amt\" " + money },
    };
    Shared_EmployeeSetup setup(0);
    // Filled inside the dialog, before the first case, and compared after each refusal.
    std::size_t listedBefore = 0;
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        listedBefore = listed(setup).size();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            press(setup.getList(), List::kNewCommand);
            field(form, u"firstname").setText(u"Ada");
            field(form, u"lastname").setText(u"Quinn");
            field(form, c.column).setText(c.typed);
            press(form, Form::kSaveCommand);
            // Exactly one box, so a refusal must not be followed by a second message from the
            // write.
            EXPECT_EQ(boxes(), std::vector<std::string> { "Invalid entry: The field " + c.shown });
            EXPECT_EQ(card(setup), "FormView") << "the form stays with the entries";
            EXPECT_EQ(utf8(field(form, u"lastname").getText()), "Quinn");
            EXPECT_EQ(listed(setup).size(), listedBefore);
            // Discards the refused entries, so that the next New starts from the list.
            press(form, Form::kCancelCommand);
        }
    } });
    // The check of the fields must come before the number is drawn; otherwise each refused save
    // would use one up.
    EXPECT_EQ(counter(), m_numberBefore) << "no number is drawn for a refused employee";
    for (const auto& row : rows(u"employee", { u"lastname" }))
        EXPECT_NE(row[0], "Quinn");
}

// Tries each column with one character too many and then with exactly its width, for instance 11
// and then 10 characters for the username.
TEST_P(Shared_EmployeeSetupTest, ATextLongerThanItsColumnIsNamedAndNothingIsWrittenOneThatFitsIsKeptWhole)
{
    struct Case {
        const char16_t* column;
        int width; // of the column in table employee
        std::string shown;
    };
    // Must stay in the same order as the columns read from the table at the end, since the widths
    // are looked up there by position.
    const Case cases[] = {
        { u"username", 10, "\"Login Username\"" },
        { u"lastname", 40, "\"Last Name\"" },
        { u"address", 60, "\"Employee Address\"" },
        { u"relationtoemployee", 20, "\"Relation to Employee\"" },
        { u"payrate", 10, "\"Hourly Pay Rate\"" },
    };
    // A text of the given length: digits for the pay rate, letters for the others.
    auto text = [](const Case& c, int length) {
        // The comparison through a string view compares the characters; two plain pointers would
        // compare only addresses.
        std::u16string typed(static_cast<std::size_t>(length), c.column == std::u16string_view(u"payrate") ? u'0' : u'x');
        // The last three characters become "9.5" so that the text is still an amount: 10
        // characters give "00000009.5". Its length is then the only thing that can be wrong with
        // it.
        if (c.column == std::u16string_view(u"payrate"))
            typed.replace(typed.size() - 3, 3, u"9.5");
        return vokString(typed.c_str());
    };
    Shared_EmployeeSetup setup(0);
    std::vector<std::string> keptWhole;
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        for (const Case& c : cases) {
            SCOPED_TRACE(vokString(c.column).toUtf8());
            m_boxes.clear();
            press(setup.getList(), List::kNewCommand);
            // A first name of its own, so that no namesake question comes.
            field(form, u"firstname").setText(c.column);
            field(form, u"lastname").setText(u"Quinn");
            // One character over the width. The field itself must take the whole text, as the
            // length check below shows, so that the refusal comes from the save and nothing is cut
            // unnoticed.
            field(form, c.column).setText(text(c, c.width + 1));
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(),
                std::vector<std::string> { "Invalid entry: The field " + c.shown + " takes a text of at most " + std::to_string(c.width)
                    + " characters." });
            EXPECT_EQ(card(setup), "FormView") << "the form stays with the entries";
            EXPECT_EQ(field(form, c.column).getText().length(), c.width + 1);

            m_boxes.clear();
            // The same form is saved again with one character fewer, which also shows that a
            // refusal leaves it usable.
            field(form, c.column).setText(text(c, c.width));
            press(form, Form::kSaveCommand);
            EXPECT_EQ(boxes(), std::vector<std::string> {});
            EXPECT_EQ(card(setup), "ListView");
            keptWhole.push_back(text(c, c.width).toUtf8());
        }
    } });
    // Hides the fixture's stored() for the rest of this test.
    std::vector<std::string> stored;
    for (const auto& row : rows(u"employee", { u"username", u"lastname", u"address", u"relationtoemployee", u"payrate" })) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Collects only texts that fill their column exactly. "Quinn" and the seeded values
            // are shorter and drop out. An overlong text that had been cut to the width would be
            // collected too and make the lists differ.
            if (row[i].size() == static_cast<std::size_t>(cases[i].width))
                stored.push_back(row[i]);
        }
    }
    // The table may return the rows in another order than they were saved, so both lists are
    // sorted before they are compared.
    std::sort(stored.begin(), stored.end());
    std::sort(keptWhole.begin(), keptWhole.end());
    EXPECT_EQ(stored, keptWhole) << "each text that fits its column is stored whole, and no longer one is stored cut";
}

// Employee 9 has no payroll rows, so its deletion removes the row itself.
TEST_P(Shared_EmployeeSetupTest, DeleteAsksAndRemovesTheRowForGood)
{
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        // Found once for both attempts: after the answer No the row must still be the current one,
        // since Delete is pressed again without another search.
        ASSERT_EQ(setup.getList().getGrid().findRow(u"identityemployeeno", u"9", 1), 1);
        m_boxes.pushAnswer(plat::IDNO);
        press(setup.getList(), List::kDeleteCommand);
        EXPECT_EQ(listed(setup), (std::vector<std::string> { "7", "9" }));
        m_boxes.pushAnswer(plat::IDYES);
        press(setup.getList(), List::kDeleteCommand);
        EXPECT_EQ(listed(setup), (std::vector<std::string> { "7" }));
    } });
    ASSERT_TRUE(m_database->reopen());
    EXPECT_TRUE(stored("9").empty());
    // The inactive employee is not on the list, so the table is asked whether it was left alone.
    EXPECT_EQ(stored("8")["isActive"], "N") << "the other rows stay as they were";
    EXPECT_FALSE(stored("7").empty());
}

// The same button has two outcomes: employee 7, with a payroll row, is kept and marked inactive,
// while 9, without one, is removed.
TEST_P(Shared_EmployeeSetupTest, AnEmployeeWithPayrollRowsIsMadeInactiveSoThePayStaysReported)
{
    // Ten an hour for four hours, so the report for cycle 3 must show a gross pay of 40.
    addRow(u"Payroll_Detail",
        { { u"PayrollCycleId", u"3" }, { u"EmployeeId", u"7" }, { u"PayRate", u"10" }, { u"PayHours", u"4" } });
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        // Both employees are answered No first and then Yes, which makes four questions in all.
        for (const char16_t* number : { u"7", u"9" }) {
            ASSERT_EQ(setup.getList().getGrid().findRow(u"identityemployeeno", number, 1), 1);
            m_boxes.pushAnswer(plat::IDNO);
            press(setup.getList(), List::kDeleteCommand);
            m_boxes.pushAnswer(plat::IDYES);
            press(setup.getList(), List::kDeleteCommand);
        }
        // Nothing is left to list: 7 and 8 are inactive and 9 is gone. That alone does not tell
        // the two outcomes apart; the table is read for it below.
        EXPECT_TRUE(listed(setup).empty());
    } });
    EXPECT_EQ(boxes(), std::vector<std::string>(4, "Confirm Deletion: Are you sure you want to delete the selected record?"))
        << "both ask alike; No keeps the row";
    ASSERT_TRUE(m_database->reopen());
    std::map<std::string, std::string> paid = stored("7");
    ASSERT_FALSE(paid.empty()) << "paid: kept";
    EXPECT_EQ(paid["isActive"], "N");
    // The name must stay with the kept row; only the mark has changed.
    EXPECT_EQ(paid["lastname"], "Stone");
    EXPECT_TRUE(stored("9").empty()) << "never paid: deleted";
    PayrollCycleReportResult report = computePayrollCycleTotals(&database(), u"3");
    auto seven = std::find_if(report.rows.begin(), report.rows.end(),
        [](const PayrollCycleTotals& row) { return row.employeeNo.toUtf8() == "7"; });
    // An ASSERT, because the next line reads through the iterator.
    ASSERT_NE(seven, report.rows.end());
    EXPECT_DOUBLE_EQ(seven->grossPay, 40);
}

// Opens the dialog with 1 instead of 0, which shows the Select button and lets a chosen row close
// the dialog. The double click is tried on a filled list and the button on an empty one.
TEST_P(Shared_EmployeeSetupTest, InSelectionModeSelectOrADoubleClickHandsBackTheNumber)
{
    vokString chosen;
    {
        Shared_EmployeeSetup setup(1);
        runDialog(setup, { [&] {
            EXPECT_TRUE(setup.getList().getButton(List::kSelectCommand).isVisible());
            ASSERT_EQ(setup.getList().getGrid().findRow(u"identityemployeeno", u"9", 1), 1);
            // The event is handed to the list directly, and only its click count is set; the row
            // comes from the search above and not from a mouse position.
            MouseEvent click;
            click.clickCount = 2;
            setup.getList().mouseClicked(click);
            EXPECT_TRUE(setup.isClosed());
        } });
        // Asked after the dialog has closed, so the choice must outlast the closing.
        setup.getSelectedKey(chosen);
    }
    EXPECT_EQ(utf8(chosen), "9");
    // An empty table leaves nothing to select. The first dialog has already been destroyed at the
    // end of its block.
    clearTable(u"employee");
    Shared_EmployeeSetup empty(1);
    runDialog(empty, { [&] {
        press(empty.getList(), List::kSelectCommand);
        // Select without a row must warn and leave the dialog open; Done then closes it, and the
        // key handed back is empty.
        EXPECT_FALSE(empty.isClosed());
        press(empty.getList(), List::kDoneCommand);
    } });
    vokString none;
    empty.getSelectedKey(none);
    EXPECT_EQ(utf8(none), "");
    EXPECT_EQ(boxes(), std::vector<std::string> { "No record selected: Please select a record first!" });
}

// Each case is saved twice from the same form: once while the table refuses writes, and again once
// it takes them.
TEST_P(Shared_EmployeeSetupTest, AFailedWriteShowsTheDatabaseErrorAndKeepsTheFormWithTheEntries)
{
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        struct Case {
            const char* name;
            const char16_t* number; // null: a new employee
            const char16_t* lastName;
            std::size_t listedMeanwhile; // rows: 7, 9 and the new employee once it is saved
        };
        // The second count depends on the first case. At the first failure 7 and 9 are listed; its
        // retry adds the new employee, so at the second failure there are three.
        const Case cases[] = { { "a new employee", nullptr, u"Newman", 2 }, { "an edited employee", u"7", u"Stoner", 3 } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_boxes.clear();
            if (c.number)
                edit(setup, c.number);
            else
                press(setup.getList(), List::kNewCommand);
            field(form, u"firstname").setText(u"Pat");
            field(form, u"lastname").setText(c.lastName);
            field(form, u"userpassword").setText(u"pw");
            {
                // Refuses writes to the employee table for as long as it lives. The block ends
                // right after the save, so the retry further down reaches a working table.
                WriteFault fault(*m_database, "employee");
                press(form, Form::kSaveCommand);
            }
            EXPECT_EQ(card(setup), "FormView");
            EXPECT_EQ(utf8(field(form, u"lastname").getText()), utf8(c.lastName));
            // The password stays too; if the form cleared it on failure, the retry would save the
            // employee without it.
            EXPECT_EQ(utf8(field(form, u"userpassword").getText()), "pw");
            EXPECT_EQ(listed(setup).size(), c.listedMeanwhile);
            std::vector<std::string> shown = boxes();
            // An ASSERT, because the first message is read right after it.
            ASSERT_EQ(shown.size(), 1u) << "the failure is told once";
            // The file engine refuses the number's write before the row's.
            std::string what = c.number || m_database->engine() == Engine::Postgres
                ? "Database Error: The employee could not be saved.\n\n"
                : "Database error: Error generating a new employee#\n\n";
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. The rest of the message is the database's own text, which differs between
            // engines.
            EXPECT_EQ(shown[0].rfind(what, 0), 0u) << shown[0];
            EXPECT_GT(shown[0].size(), what.size()) << "the database's reason is shown";
            // Saved again once the database takes writes.
            press(form, Form::kSaveCommand);
            EXPECT_EQ(card(setup), "ListView");
        }
    } });
    ASSERT_TRUE(m_database->reopen());
    EXPECT_EQ(stored("7")["lastname"], "Stoner");
    EXPECT_EQ(checkEmployeePassword(database(), u"7", u"pw"), PasswordCheck::Match);
    Rows newmen;
    for (const auto& row : rows(u"employee", { u"lastname" }))
        if (row[0] == "Newman")
            newmen.push_back(row);
    // One row and not two: the failed attempt must not have left a row behind that the retry then
    // doubled.
    EXPECT_EQ(newmen.size(), 1u) << "the failed write left no row";
}

// Follows the title editor through two visits, one left by the close box and one by Save, and
// compares the form's combo after each.
TEST_P(Shared_EmployeeSetupTest, TheTitlesEditorAddsAndDeletesAtOnceAndSaveReloadsTheFormsTitles)
{
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    // Looks the editor up anew on each call and gives null when none is open, so no step holds a
    // pointer to an editor that has been closed.
    auto positions = [] { return openDialog<Shared_EmploymentPositions>(); };
    // The work is split into steps because a window opened by one step is handled by the next.
    runDialog(setup,
        { [&] { edit(setup, u"7"); },
            // Added titles, then the close box: they are stored, the combo is not reloaded.
            [&] { form.editPositions(); },
            [&] {
                ASSERT_NE(positions(), nullptr);
                EXPECT_EQ(positions()->getGrid().getRowCount(), 2);
                positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction();
            },
            answerPrompt(u"Cook"), [&] { positions()->close(); },
            [&] {
                // The title was stored at once, but the form learns of it only through Save, so
                // the combo still lacks it and keeps its selection.
                EXPECT_EQ(form.getTitleCombo().findText(u"Cook"), -1);
                EXPECT_EQ(utf8(form.getTitleCombo().getSelectedText()), "Clerk");
            },
            // Two added, one deleted (No, then Yes), then Save: the combo is reloaded with the
            // second added title selected.
            [&] { form.editPositions(); },
            [&] { positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction(); }, answerPrompt(u"Baker"),
            [&] { positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction(); }, answerPrompt(u"Mechanic"),
            [&] {
                ASSERT_EQ(positions()->getGrid().findRow(u"position", u"Attendant", 1), 1);
                m_boxes.pushAnswer(plat::IDNO);
                positions()->getButton(Shared_EmploymentPositions::kDeleteCommand).fireAction();
                // Two seeded titles, one from the first visit and two from this one; the answer No
                // must keep all five.
                EXPECT_EQ(positions()->getGrid().getRowCount(), 5);
                m_boxes.pushAnswer(plat::IDYES);
                positions()->getButton(Shared_EmploymentPositions::kDeleteCommand).fireAction();
                EXPECT_EQ(positions()->getGrid().getRowCount(), 4);
                positions()->getButton(Shared_EmploymentPositions::kSaveCommand).fireAction();
            },
            [&] {
                EXPECT_EQ(positions(), nullptr);
                // The combo is compared without sorting, so the titles must come in alphabetical
                // order. "Attendant" is missing because it was deleted.
                std::vector<std::string> titles;
                for (int i = 0; i < form.getTitleCombo().getItemCount(); ++i)
                    titles.push_back(utf8(form.getTitleCombo().getItem(i)->text));
                EXPECT_EQ(titles, (std::vector<std::string> { "Baker", "Clerk", "Cook", "Mechanic" }));
                EXPECT_EQ(utf8(form.getTitleCombo().getSelectedText()), "Mechanic");
                // Without the right the editor does not open.
                theApplication.setUserName(u"MARIA");
                form.editPositions();
                EXPECT_EQ(positions(), nullptr);
                // Saved while MARIA is still the user: the missing right bars the editor, not the
                // saving of the employee with the newly picked title.
                press(form, Form::kSaveCommand);
            } });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Delete Confirmation: Are you sure you want to delete the selected title?", "Delete Confirmation: Are you sure you want to delete the selected title?", "Insufficient Privileges: You do not have sufficient rights to add employment positions." }));
    Rows titles = rows(u"employment_positions", { u"position" });
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (Rows { { "Baker" }, { "Clerk" }, { "Cook" }, { "Mechanic" } }));
    EXPECT_EQ(stored("7")["workposition"], "Mechanic");
}

// The column holds 20 characters. "Assistant Store Manager" has 23 and is refused; "Assistant
// Store Mgr." has exactly 20 and must arrive uncut.
TEST_P(Shared_EmployeeSetupTest, ATitleLongerThanItsColumnIsRefusedAndOneThatFitsIsStoredWholeAndPicked)
{
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    auto positions = [] { return openDialog<Shared_EmploymentPositions>(); };
    int rowsAfterRefusal = 0;
    runDialog(setup,
        { [&] { edit(setup, u"7"); }, [&] { form.editPositions(); },
            [&] { positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction(); },
            answerPrompt(u"Assistant Store Manager"),
            [&] {
                // Counted right after the refused prompt: still the two seeded titles. Add is then
                // pressed again in the same editor.
                rowsAfterRefusal = positions()->getGrid().getRowCount();
                positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction();
            },
            answerPrompt(u"Assistant Store Mgr."),
            [&] { positions()->getButton(Shared_EmploymentPositions::kSaveCommand).fireAction(); },
            [&] {
                EXPECT_EQ(utf8(form.getTitleCombo().getSelectedText()), "Assistant Store Mgr.");
                press(form, Form::kSaveCommand);
            } });
    EXPECT_EQ(rowsAfterRefusal, 2) << "the refused title adds no row";
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: The field \"Title\" takes a text of at most 20 characters." }));
    Rows titles = rows(u"employment_positions", { u"position" });
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (Rows { { "Assistant Store Mgr." }, { "Attendant" }, { "Clerk" } }));
    EXPECT_EQ(stored("7")["workposition"], "Assistant Store Mgr.");
}

// The write fails when the title is added and works again when the editor closes, so a second
// attempt on closing can succeed.
TEST_P(Shared_EmployeeSetupTest, ATitleThatCouldNotBeStoredIsShownAndOfferedAgainWhenTheEditorCloses)
{
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    auto positions = [] { return openDialog<Shared_EmploymentPositions>(); };
    runDialog(setup,
        { [&] { edit(setup, u"7"); }, [&] { form.editPositions(); },
            [&] {
                // Held in a member and not in a block, because the write happens only when the
                // next step answers the prompt. A local fault would have ended with this step.
                m_fault.emplace(*m_database, "employment_positions");
                positions()->getButton(Shared_EmploymentPositions::kAddCommand).fireAction();
            },
            answerPrompt(u"Cook"),
            [&] {
                // Lifted before the editor is closed; otherwise the save offered on closing would
                // fail as well.
                m_fault.reset();
                // Remains empty, as the title did not reach the table, although the grid already
                // shows it as a third row.
                EXPECT_EQ(positions()->lastAddedTitle.length(), 0);
                EXPECT_EQ(positions()->getGrid().getRowCount(), 3) << "the title stays as an unsaved change";
                // Answers the question about unsaved changes that closing brings up.
                m_boxes.pushAnswer(plat::IDYES);
                positions()->close();
            },
            [&] {
                EXPECT_EQ(positions(), nullptr);
                EXPECT_EQ(form.getTitleCombo().findText(u"Cook"), -1) << "closed without Save: no reload";
            } });
    std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Database Error: The title could not be saved.\n\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1], "Save Confirmation: Would you like to save the changes?");
    Rows titles = rows(u"employment_positions", { u"position" });
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (Rows { { "Attendant" }, { "Clerk" }, { "Cook" } }));
}

// Three uses of the plus button: a new name, a name that already exists, and a user without the
// right to add roles.
TEST_P(Shared_EmployeeSetupTest, ARoleIsAddedFromThePlusButtonUnderANewNumber)
{
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    runDialog(setup,
        { [&] { edit(setup, u"9"); }, [&] { form.plusButtonPressed(&form.getRoleCombo()); }, answerPrompt(u"Night Shift"),
            [&] {
                // The added role is selected straight away, without another visit to the combo.
                EXPECT_EQ(utf8(form.getRoleCombo().getSelectedText()), "Night Shift");
                form.plusButtonPressed(&form.getRoleCombo());
            },
            answerPrompt(u"Cashier"),
            [&] {
                // Switched only for the refused attempt and set back before the save.
                theApplication.setUserName(u"MARIA");
                form.plusButtonPressed(&form.getRoleCombo());
                theApplication.setUserName(u"ADMIN");
                press(form, Form::kSaveCommand);
            } });
    // The message about the existing role has no title, so its line begins with the colon.
    EXPECT_EQ(boxes(), (std::vector<std::string> { ": Role already exists!", "Insufficient Privileges: You do not have sufficient rights to add new roles." }));
    // The number given to the role is not known beforehand, so it is looked up by name. The
    // employee must then carry that number, which also shows that the two refused attempts left
    // the selection alone.
    std::string roleId;
    for (const auto& row : rows(u"userroles", { u"identityroleid", u"rolename" }))
        if (row[1] == "Night Shift")
            roleId = row[0];
    EXPECT_FALSE(roleId.empty());
    EXPECT_EQ(stored("9")["identityroleid"], roleId);
}

// The column holds 25 characters, which "Assistant Night Shift Mgr" fills exactly; the added s
// makes 26.
TEST_P(Shared_EmployeeSetupTest, ARoleNameLongerThanItsColumnIsRefusedAndOneThatFitsIsAddedWhole)
{
    const std::u16string fits = u"Assistant Night Shift Mgr";
    const std::u16string tooLong = fits + u"s";
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    std::string selected;
    // The prompts keep plain pointers into the two strings, which therefore have to outlive
    // runDialog.
    runDialog(setup,
        { [&] { edit(setup, u"9"); }, [&] { form.plusButtonPressed(&form.getRoleCombo()); }, answerPrompt(tooLong.c_str()),
            [&] { form.plusButtonPressed(&form.getRoleCombo()); }, answerPrompt(fits.c_str()),
            [&] { selected = utf8(form.getRoleCombo().getSelectedText()); } });
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Invalid entry: The field \"Role Name\" takes a text of at most 25 characters." }));
    EXPECT_EQ(selected, utf8(fits.c_str()));
    Rows roles = rows(u"userroles", { u"rolename" });
    std::sort(roles.begin(), roles.end());
    // Only the name that fits has joined the two seeded roles; no shortened copy of the longer one
    // is there.
    EXPECT_EQ(roles, (Rows { { utf8(fits.c_str()) }, { "Cashier" }, { "Manager" } }));
}

// Replaces the scanner with a function that writes a small file, then follows that file into the
// images folder and the employee's row.
TEST_P(Shared_EmployeeSetupTest, APictureIsScannedIntoTheImagesFolderOnlyForASavedEmployee)
{
    // The folder c under the test root stands for drive C, which is why the path "c:\scans\"
    // handed out by the scanner leads here.
    std::filesystem::path scanFolder = testing_support::testRoot() / "c" / "scans";
    std::filesystem::create_directories(scanFolder);
    std::filesystem::path images = testing_support::testRoot() / "c" / "vokgas" / "images";
    std::filesystem::create_directories(images);
    int scans = 0;
    // Captures local variables by reference, so it has to be taken out again before the test ends.
    // Each call writes a numbered file with its own content, so the two scans can be told apart.
    setPictureScanner([&](vokWindow&, vokString& file) {
        ++scans;
        std::string name = "scan" + std::to_string(scans) + ".png";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its name is handed over.
        std::ofstream(scanFolder / name) << "picture " << scans;
        file = vokString(("c:\\scans\\" + name).c_str());
        return true;
    });
    Shared_EmployeeSetup setup(0);
    Form& form = setup.getForm();
    runDialog(setup, { [&] {
        press(setup.getList(), List::kNewCommand);
        // Called directly, past the disabled button, to show that the method itself refuses while
        // there is no number: the scanner is not even started.
        form.acquirePicture(1);
        EXPECT_EQ(scans, 0) << "a new employee has no number for the picture";
        press(form, Form::kCancelCommand);
        edit(setup, u"9");
        form.acquirePicture(1);
        // A second scan before the save must replace the first, as both end up under the same
        // employee number.
        form.acquirePicture(1);
        EXPECT_EQ(scans, 2);
        press(form, Form::kSaveCommand);
    } });
    // Removes the function above while the variables it refers to still exist.
    setPictureScanner(nullptr);
    std::string picture = stored("9")["picturefilename"];
    // The name is built from the number and keeps the scanned file's extension, .png here. Only a
    // part is compared, since the column may hold more than the bare name.
    EXPECT_NE(picture.find("emp9.png"), std::string::npos) << picture;
    std::ifstream copied(images / "emp9.png");
    std::string content((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "picture 2") << "the second scan is the picture";
    // Both scanned files must be gone from the scan folder, including the one whose picture was
    // replaced.
    EXPECT_FALSE(std::filesystem::exists(scanFolder / "scan1.png"));
    EXPECT_FALSE(std::filesystem::exists(scanFolder / "scan2.png"));
    EXPECT_EQ(boxes(), std::vector<std::string> {});
}

// Writes a small zip-code file and then reports a change of each zip field to the form, which has
// to look the code up.
TEST_P(Shared_EmployeeSetupTest, AKnownZipCodeFillsItsCityAndState)
{
    // The zip-code file of the application folder: records of 120 bytes, city, state and code,
    // sorted by code.
    std::filesystem::path folder = testing_support::testRoot() / "c" / "vokgas";
    std::filesystem::create_directories(folder);
    {
        // The block closes the file, and so writes it out, before the form looks anything up.
        std::ofstream file(folder / "vokzipcodes.sbz", std::ios::binary);
        // Listed in ascending order of the code, since the file has to be sorted by it.
        for (auto [zip, city, state] : { std::tuple { "12207", "Albany", "NY" }, std::tuple { "74103", "Tulsa", "OK" } }) {
            // The record starts as zero bytes. The city goes to offset 0, the state to 100 and the
            // code to 110, so the unused space after each text stays zero.
            std::string bytes(120, '\0');
            std::copy_n(city, std::strlen(city), bytes.begin());
            std::copy_n(state, std::strlen(state), bytes.begin() + 100);
            std::copy_n(zip, std::strlen(zip), bytes.begin() + 110);
            file << bytes;
        }
    }
    Shared_EmployeeSetup setup(0);
    runDialog(setup, { [&] {
        Form& form = setup.getForm();
        press(setup.getList(), List::kNewCommand);
        struct Case {
            const char16_t* zipColumn;
            const char16_t* zip;
            const char16_t* cityColumn;
            // A reference to the combo of the open form, so the table of cases can be built only
            // inside the dialog step.
            vokComboBox& state;
            const char* city;
            const char* stateCode;
        };
        // The last case relies on the first: the unknown code must leave the city and state that
        // 74103 filled in.
        const Case cases[] = {
            { u"zipcode", u"74103", u"city", form.getStateCombo(), "Tulsa", "OK" },
            { u"contactzipcode", u"12207", u"contactcity", form.getContactStateCombo(), "Albany", "NY" },
            // A code the file does not hold changes neither.
            { u"zipcode", u"99999", u"city", form.getStateCombo(), "Tulsa", "OK" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(vokString(c.zip).toUtf8());
            field(form, c.zipColumn).setText(c.zip);
            // The change is reported by hand, as if the user had left the field. The id of the
            // field tells the form which of the two zip codes is meant, and thereby which city and
            // state to fill.
            ChangeEvent left;
            left.sourceId = field(form, c.zipColumn).getId();
            left.newText = c.zip;
            form.dataChanged(left);
            EXPECT_EQ(utf8(field(form, c.cityColumn).getText()), c.city);
            EXPECT_EQ(utf8(c.state.getSelectedValue()), c.stateCode);
        }
        // Checked after the main address was changed once more, to show that this did not spill
        // over into the contact's city.
        EXPECT_EQ(utf8(field(form, u"contactcity").getText()), "Albany") << "each zip code fills its own city";
    } });
}

// A new employee's form opens on its first page with the focus in that page's first field,
// whichever page the last form was left on: what is typed lands there.
TEST_P(Shared_EmployeeSetupTest, ANewEmployeeOpensOnTheFirstPageWithTheFocusInItsFirstField)
{
    // The helper opens a new record, leaves it on another page, cancels and opens a new one again,
    // noting the page and the focus.
    Shared_EmployeeSetup setup(0);
    NewRecordFormSeen seen;
    runDialog(setup, reopenNewRecordForm(m_driver, setup, List::kNewCommand, Form::kCancelCommand, u"ann", seen));
    // The first page, the page moved to, and the first page again after reopening.
    EXPECT_EQ(seen.tabs, (std::vector<int> { 0, 1, 0 }));
    // A focus below 0 would mean that no field had it; without this check two missing focuses
    // would count as equal below.
    EXPECT_GE(seen.firstFocus, 0);
    EXPECT_EQ(seen.secondFocus, seen.firstFocus);
    // The keys go through the driver to whatever has the focus, and the first field turns "ann"
    // into capitals. Text set by setText(), as in the other tests, keeps its case.
    EXPECT_EQ(seen.typed, "ANN");
}

// Runs each test once per engine, with engineName supplying the suffix of the test's name. The
// engine also decides which message the failed-write test expects for a new employee.
INSTANTIATE_TEST_SUITE_P(Engines, Shared_EmployeeSetupTest, testing::ValuesIn(allEngines()), engineName);

}
