#pragma once

// The BANK transaction categories: the rows of table categories of type "BANK" that are not
// deactivated. A transaction stores the category's identitycategoryno; lists show its name.

#include "framework/Status.h"
#include "framework/vokString.h"

#include <vector>

class vokComboBox;
class vokDatabase;
class vokWindow;

struct BankCategory {
    vokString number;
    vokString name;
};

// The active BANK categories in table order; false (with the list empty) when the table cannot
// be read.
[[nodiscard]] bool readBankCategories(vokDatabase* database, std::vector<BankCategory>& categories);

// The number of the active BANK category of that name (compared as text), with found true; found
// false, and the number unchanged, when there is none.
[[nodiscard]] Status findBankCategoryNumber(vokDatabase* database, const vokString& name, vokString& number, bool& found);

// Writes an active BANK category of that name under the next "IDENTITYCATEGORYNO" number.
[[nodiscard]] Status writeBankCategory(vokDatabase* database, const vokString& name, vokString& number);

// Fills the combo with the names in sorted position and selects the one whose number is given;
// nothing is selected when none has it. An unreadable table leaves the combo empty.
void fillBankCategoryCombo(vokDatabase* database, vokComboBox& combo, const vokString& selectedNumber);

enum class AddCategoryResult {
    Added,
    Cancelled,
    // Shown to the user already: an empty name, a name in use or a write that failed.
    Refused,
};

// Asks for the name of a new BANK category over the parent and writes it to table categories at
// once. The name is trimmed; an empty name and the name of an active BANK category are refused
// with a message, and so is a write that failed, with the database's reason. On success the name
// is added to the combo in sorted position and selected, and number holds the new category's.
AddCategoryResult addBankCategory(vokWindow& parent, vokComboBox& combo, vokString& number);
// The same for a screen without a combo: on success number and name hold the new category's.
AddCategoryResult addBankCategory(vokWindow& parent, vokString& number, vokString& name);
