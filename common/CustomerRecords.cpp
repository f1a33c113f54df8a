/*
 * Stores a customer, either as a new row or over the existing one, and translates price level
 * texts to codes and back. writeCustomer chooses the path by the record's number; both paths send
 * the plain columns through setColumns and handle the number and the balance themselves. A step
 * that fails ends the call through failed, which builds the text to show. The caller's record
 * changes only after the row's update has succeeded.
 */
#include "common/CustomerRecords.h"

#include "common/CUSTOMERINFO.h"
#include "common/CustomerBalance.h"
#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "common/RecordsetInternal.h"
#include "framework/MoneyText.h"

namespace {

// Paired with kCodes by index: index 1 joins "PRICE LEVEL2" and "2". The loops below stop at 3, so
// a further level needs an entry in both arrays and a higher bound.
constexpr const char16_t* kLevels[] = { u"PRICE LEVEL1", u"PRICE LEVEL2", u"PRICE LEVEL3" };
constexpr const char16_t* kCodes[] = { u"1", u"2", u"3" };

// The order matters: setColumns skips the first two entries by position, so a column moved up
// there would no longer be written by it.
constexpr CustomerColumn kColumns[] = {
    { u"identitycustomerno", &CUSTOMERINFO::identitycustomerno },
    { u"customerbalance", &CUSTOMERINFO::customerbalance },
    { u"customername", &CUSTOMERINFO::customername },
    { u"customerfirstname", &CUSTOMERINFO::customerfirstname },
    { u"customerlastname", &CUSTOMERINFO::customerlastname },
    { u"customeraddress", &CUSTOMERINFO::customeraddress },
    { u"customercity", &CUSTOMERINFO::customercity },
    { u"customerstate", &CUSTOMERINFO::customerstate },
    { u"customerzipcode", &CUSTOMERINFO::customerzipcode },
    { u"customertelephone", &CUSTOMERINFO::customertelephone },
    { u"customerfax", &CUSTOMERINFO::customerfax },
    { u"email", &CUSTOMERINFO::email },
    { u"initialbalance", &CUSTOMERINFO::initialbalance },
    { u"max_allowable_balance", &CUSTOMERINFO::max_allowable_balance },
    { u"shiptoaddress", &CUSTOMERINFO::shiptoaddress },
    { u"shiptocity", &CUSTOMERINFO::shiptocity },
    { u"shiptostate", &CUSTOMERINFO::shiptostate },
    { u"shiptozipcode", &CUSTOMERINFO::shiptozipcode },
    { u"dateofbirth", &CUSTOMERINFO::dateofbirth },
    { u"contactname", &CUSTOMERINFO::contactname },
    { u"contactphone", &CUSTOMERINFO::contactphone },
    { u"contactextension", &CUSTOMERINFO::contactextension },
    { u"contactemail", &CUSTOMERINFO::contactemail },
    { u"paymentterm", &CUSTOMERINFO::paymentterm },
    { u"customersince", &CUSTOMERINFO::customersince },
    { u"creditcardno", &CUSTOMERINFO::creditcardno },
    { u"credittype", &CUSTOMERINFO::credittype },
    { u"creditexpdate", &CUSTOMERINFO::creditexpdate },
    { u"creditcardowner", &CUSTOMERINFO::creditcardowner },
    { u"customernote", &CUSTOMERINFO::customernote },
    { u"discountlevel", &CUSTOMERINFO::discountlevel },
    { u"tax_exempt", &CUSTOMERINFO::tax_exempt },
    { u"tax_exempt_reason", &CUSTOMERINFO::tax_exempt_reason },
    { u"includeinmailinglist", &CUSTOMERINFO::includeinmailinglist },
    { u"picturefilename", &CUSTOMERINFO::picturefilename },
};

// Every column but the number and the balance.
Status setColumns(ScopedRecordset& row, const CUSTOMERINFO& record)
{
    // Starts at customername. The number and the balance are left to writeCustomer, because an
    // update must not take them from the record. The first column that cannot be set ends the
    // loop.
    for (const CustomerColumn& column : std::span(kColumns).subspan(2)) {
        if (Status status = row.setField(column.column, record.*column.field); !status)
            return status;
    }
    return Status();
}

// What failed, and why: the failure's text, else the database's.
Status failed(const Status& failure, const vokString& what)
{
    // writeCustomer passes a failure with an empty text when no number could be generated; the
    // database's last error then supplies the reason.
    return Status::failure(failureText(what, failure.text().length() > 0 ? failure : databaseError()));
}

}

std::span<const CustomerColumn> customerColumns()
{
    return kColumns;
}

vokString discountLevelText(const vokString& code)
{
    // Trimmed on a copy because a stored code may carry blanks: " 2 " gives "PRICE LEVEL2", while
    // "" and "0" give "NONE".
    vokString trimmed = code;
    trimmed.trim();
    for (int level = 0; level < 3; ++level) {
        if (trimmed.compare(kCodes[level]) == 0)
            return kLevels[level];
    }
    return u"NONE";
}

vokString discountLevelCode(const vokString& text)
{
    for (int level = 0; level < 3; ++level) {
        if (text.equals(kLevels[level]))
            return kCodes[level];
    }
    // "NONE" ends here too, and discountLevelText turns "0" back into "NONE", so a customer
    // without a level survives the round trip.
    return u"0";
}

Status writeCustomer(vokDatabase* database, CUSTOMERINFO& record)
{
    ScopedRecordset row(database);
    // An empty number or "0" takes the adding path.
    if (!common_internal::isPositiveWholeNumber(record.identitycustomerno)) {
        vokString number;
        if (getNextIdentityKey(database, u"IDENTITYCUSTOMERNO", number) != 1)
            return failed(Status::failure(vokString()), u"Error generating a new customer#");
        // The new number, balance and picture name go into a copy, so a failure in a later step
        // leaves the caller's record without a number and a second try adds the customer again.
        CUSTOMERINFO added = record;
        added.identitycustomerno = number;
        // Nothing is posted to a new customer yet: it owes what it starts with.
        added.customerbalance = moneyText(record.initialbalance.toDouble());
        added.picturefilename = vokString(u"cust") + number + u".bmp";
        Status status;
        // The chain runs left to right and stops at the first failure, which status then holds.
        // The update comes last, so it is not reached when a field could not be set.
        if (!(status = row.openEmpty(u"customers")) || !(status = row.addRow())
            || !(status = row.setField(u"identitycustomerno", number))
            || !(status = row.setField(u"customerbalance", added.customerbalance)) || !(status = setColumns(row, added))
            || !(status = row.update()))
            return failed(status, u"The customer could not be added.");
        record = added;
        return Status();
    }

    if (Status status = row.openActiveRow(u"customers", u"identitycustomerno", record.identitycustomerno); !status)
        return failed(status, u"The customer is no longer in the list; it may have been deleted.");
    // Locked before the two stored amounts are read, because the new balance is worked out from
    // them and written back; a posting made in between would otherwise be lost.
    if (Status status = row.lockCurrentRow(); !status)
        return failed(status, u"The customer's record is in use; please try again.");
    // The stored balance carries every posting made since the form was filled; only the change
    // of the initial balance is added to it.
    vokString storedInitial = row.field(u"initialbalance");
    vokString balance = row.field(u"customerbalance");
    // With a stored initial balance of 100, a stored balance of 250 and 130 in the record, the
    // result is 250 - 100 + 130 = 280. The comparison is by text: "100" against "100.00" enters
    // the branch too, but the amount stays the same.
    if (storedInitial.compare(record.initialbalance) != 0)
        balance = moneyText(balance.toDouble() - storedInitial.toDouble() + record.initialbalance.toDouble());
    Status status;
    if (!(status = setColumns(row, record)) || !(status = row.setField(u"customerbalance", balance))
        || !(status = row.update()))
        return failed(status, u"The customer could not be saved.");
    // Replaces the balance the caller brought, which played no part in the calculation, with the
    // one now stored.
    record.customerbalance = balance;
    return Status();
}
