/*
 * Reads, looks up and adds the bank's transaction categories and offers them in a combo. One
 * shared filter decides for the list and for the name lookup which rows count, so both see the
 * same categories. Adding runs in a fixed order of prompt, trim, width check, lookup and write,
 * and the out texts are set only after the write succeeded. The form with a combo wraps the one
 * without and touches the list last.
 */
#include "bank/BankCategories.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/IdentityKeys.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "framework/vokDatabase.h"
#include "framework/vokWindow.h"
#include "widgets/PromptHelpers.h"
#include "widgets/vokComboBox.h"

namespace {

constexpr char16_t kTable[] = u"categories";
constexpr char16_t kNumber[] = u"identitycategoryno";
constexpr char16_t kName[] = u"categoryname";

// The conditions have to be in place before the table is opened. On false the callers skip the
// open, since a missing condition would let in categories of other types or deactivated ones.
[[nodiscard]] bool filterActiveBank(ScopedRecordset& rows)
{
    return rows.addFilter(u"categorytype", u"=", u"BANK") && rows.addFilter(u"isActive", u"<>", u"N");
}
}

bool readBankCategories(vokDatabase* database, std::vector<BankCategory>& categories)
{
    categories.clear();
    ScopedRecordset rows(database);
    if (!filterActiveBank(rows) || !rows.open(kTable))
        return false;
    // No matching row is a successful read of an empty list. The loop below reads before it moves,
    // so it needs a first row to stand on.
    if (!rows.moveFirst())
        return true;
    do
        categories.push_back({ rows.field(kNumber), rows.field(kName) });
    while (rows.moveNext());
    return true;
}

Status findBankCategoryNumber(vokDatabase* database, const vokString& name, vokString& number, bool& found)
{
    found = false;
    ScopedRecordset rows(database);
    if (!rows.addFilter(kName, u"=", name) || !filterActiveBank(rows) || !rows.open(kTable))
        return databaseError(database);
    if (!rows.moveFirst())
        return {};
    // Read into a local first, so a failed read leaves the caller's number as it was.
    vokString read;
    if (Status status = rows.getField(kNumber, read); !status)
        return status;
    number = read;
    found = true;
    return {};
}

Status writeBankCategory(vokDatabase* database, const vokString& name, vokString& number)
{
    vokString drawn;
    // The drawn number stays in a local until update has stored the row: after a failure the
    // caller's number is unchanged.
    if (getNextIdentityKey(database, u"IDENTITYCATEGORYNO", drawn) != 1)
        return databaseError(database);
    ScopedRecordset row(database);
    if (!row.openEmpty(kTable) || !row.addRow() || !row.setField(kNumber, drawn) || !row.setField(u"categorytype", u"BANK")
        || !row.setField(kName, name) || !row.setField(u"categorydescription", vokString()) || !row.update())
        return databaseError(database);
    number = drawn;
    return {};
}

void fillBankCategoryCombo(vokDatabase* database, vokComboBox& combo, const vokString& selectedNumber)
{
    combo.removeAllItems();
    std::vector<BankCategory> categories;
    if (!readBankCategories(database, categories))
        return;
    // Remembered here and selected after the loop: items go in at sorted positions, so an entry
    // selected earlier could shift under a later insert.
    vokString selectedName;
    for (const BankCategory& category : categories) {
        combo.addItem(category.name, category.number, 1);
        if (selectedNumber.length() > 0 && category.number.equals(selectedNumber))
            selectedName = category.name;
    }
    if (selectedName.length() > 0)
        combo.selectText(selectedName);
}

AddCategoryResult addBankCategory(vokWindow& parent, vokString& number, vokString& name)
{
    vokString typed;
    int password = 0;
    if (promptForString(&parent, u"Please enter the new transaction category:", typed, password, vokString()) != 1)
        return AddCategoryResult::Cancelled;
    // Trimmed before the checks, so that " Food " is looked up and stored as "Food" and a name of
    // blanks only is refused as empty.
    typed.trim();
    if (typed.length() == 0) {
        parent.showWarning(u"Please enter the name of the category.", u"Missing information", 0);
        return AddCategoryResult::Refused;
    }
    vokDatabase* database = theApplication.getDatabase();
    // A name cut to its column would be compared, and stored, as another.
    if (FieldFailure failure; !ColumnWidths(database, kTable).fits(kName, typed, captionFieldName(u"LBL_Category"), failure)) {
        showFieldFailure(parent, failure);
        return AddCategoryResult::Refused;
    }
    vokString drawn;
    bool exists = false;
    // A failed lookup must not pass for a name that is free, or a duplicate could be written.
    if (Status status = findBankCategoryNumber(database, typed, drawn, exists); !status) {
        parent.showWarning(failureText(u"The categories could not be read.", status), u"Error", 0);
        return AddCategoryResult::Refused;
    }
    if (exists) {
        parent.showWarning(u"Category already exists, please select it from the drop down list!", vokString(), 0);
        return AddCategoryResult::Refused;
    }
    if (Status status = writeBankCategory(database, typed, drawn); !status) {
        parent.showWarning(failureText(u"Error adding a new record to the database", status), u"Error", 0);
        return AddCategoryResult::Refused;
    }
    number = drawn;
    name = typed;
    return AddCategoryResult::Added;
}

AddCategoryResult addBankCategory(vokWindow& parent, vokComboBox& combo, vokString& number)
{
    vokString drawn;
    vokString name;
    AddCategoryResult result = addBankCategory(parent, drawn, name);
    if (result != AddCategoryResult::Added)
        return result;
    int index = combo.addItem(name, drawn, 1);
    // With a negative index there is nothing to select. The category is in the table by then, so
    // number is still handed back and the result stays Added.
    if (index >= 0) {
        // An entry inserted before the selection leaves the selected index as it was: clear it
        // first, so that selecting that index takes the new entry.
        combo.selectIndex(-1);
        combo.selectIndex(index);
    }
    number = drawn;
    return AddCategoryResult::Added;
}
