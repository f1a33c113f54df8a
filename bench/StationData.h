/*
 * Builds every table in memory as text, then writes it to a database field by field. generate()
 * makes the name tables first and then walks the calendar day by day, taking its varying figures
 * from one number sequence and its invoice numbers from one counter. Its result, a list of tables
 * with their column names, goes to load(), which only appends: the tables must already exist in
 * the database. Since the list is plain data, one generated set can fill several databases, and
 * peers can be compared over equal rows.
 */
#pragma once

// Generated station data for the benches: the same rows every run, day rows of every day table
// over a number of years up to the end of kYear, and their load through the database interface.

#include "framework/DateHelpers.h"
#include "framework/vokDatabase.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace station_data {

constexpr int kYear = 2009;
constexpr int kItems = 200;
constexpr int kDepartments = 20;
constexpr int kPumps = 8;

// Values are matched to columns by position: rows[r][c] belongs to columns[c]. Each row therefore
// needs at least as many values as there are columns, with an empty string holding the place of a
// blank one.
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// Rounds to two decimals and keeps trailing zeros, so 2.5 becomes "2.50".
inline std::string decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// The same rows every run: a small linear congruential sequence.
class Numbers {
public:
    // Returns 0 to below - 1; below must be positive, as zero would divide by zero. The unsigned
    // state wraps at 32 bits by definition, and the shift drops the lowest bits, which repeat
    // after very few steps in such a sequence.
    int next(int below)
    {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(below));
    }

private:
    unsigned m_state { 20090101u };
};

// The day rows cover `years` years up to the end of kYear; the reports read kYear.
inline std::vector<TableRows> generate(int years)
{
    // Each call starts the sequence afresh, so equal `years` give equal rows. Every draw moves the
    // ones after it: adding, removing or reordering a next() call changes all later figures. For
    // the same reason the kYear rows of generate(4) are not those of generate(1), as three years
    // of draws come before them.
    Numbers numbers;
    std::vector<TableRows> tables;
    // Room for every table up front: the rows are filled through references into the list.
    tables.reserve(32);
    // The returned reference stays valid only while the list does not reallocate. The 17 tables
    // made here fit the reserved 32; going past that would leave the references and pointers below
    // dangling.
    auto table = [&](const char* name, std::vector<std::string> columns) -> TableRows& {
        tables.push_back(TableRows { name, std::move(columns), {} });
        return tables.back();
    };
    table("fueltypes",
        { "reg_startinginventory", "plus_startinginventory", "super_startinginventory", "diesel_startinginventory",
            "plus_is_blended", "plus_lowgradepercent", "plus_highgradepercent" })
        .rows.push_back({ "20000", "8000", "12000", "10000", "Y", "60", "40" });
    TableRows& inventory = table("inventory", { "identityitemno", "itemdescription", "identitydeptno" });
    // Items are spread evenly over the departments: item 1 goes to department 2, item 19 to 20,
    // item 20 to 1, which gives each department ten items.
    for (int item = 1; item <= kItems; ++item)
        inventory.rows.push_back({ std::to_string(item), "Item " + std::to_string(item), std::to_string(1 + item % kDepartments) });
    TableRows& departments = table("department", { "identitydeptno", "deptdescription", "reportedseparately" });
    for (int department = 1; department <= kDepartments; ++department)
        departments.rows.push_back({ std::to_string(department), "Department " + std::to_string(department), "N" });
    TableRows& taxes = table("taxcodes", { "identitysalestaxno", "taxname" });
    for (int code = 1; code <= 3; ++code)
        taxes.rows.push_back({ std::to_string(code), "Tax " + std::to_string(code) });
    TableRows& suppliers = table("suppliers", { "identitysupplierno", "suppliername" });
    for (int supplier = 1; supplier <= 10; ++supplier)
        suppliers.rows.push_back({ std::to_string(supplier), "Supplier " + std::to_string(supplier) });
    TableRows& assetTypes = table("assettypes", { "identityassetno", "assettype" });
    for (int type = 1; type <= 5; ++type)
        assetTypes.rows.push_back({ std::to_string(type), "Asset " + std::to_string(type) });
    TableRows& customers = table("customers", { "identitycustomerno", "customername" });
    for (int customer = 1; customer <= 50; ++customer)
        customers.rows.push_back({ std::to_string(customer), "Customer " + std::to_string(customer) });

    TableRows* sales = &table("fuel_sales",
        { "sdate", "pumpnumber", "regulargallonssold", "regulardollarssold", "plusgallonssold", "plusdollarssold",
            "supergallonssold", "superdollarssold", "dieselgallonssold", "dieseldollarssold" });
    TableRows* sticks = &table("stickreading",
        { "sdate", "regularstickreading", "plusstickreading", "superstickreading", "dieselstickreading" });
    TableRows* purchases = &table("fuel_purchases",
        { "sdate", "identityinvoiceno", "regnetgallons", "plusnetgallons", "supernetgallons", "dieselnetgallons" });
    TableRows* itemSales = &table("store_item_sales",
        { "sdate", "identityitemno", "quantity", "unitprice", "amount", "identitytaxno", "taxrate" });
    TableRows* departmentSales = &table("store_department_sales", { "sdate", "identitydeptno", "salesamount" });
    TableRows* storePurchases = &table("store_purchases",
        { "sdate", "identityinvoiceno", "identitydeptno", "identityitemno", "quantity", "unitprice", "amount",
            "isDepartment" });
    TableRows* adjustments = &table("price_adjustments",
        { "sdate", "identityitemno", "soldunits", "unitprice", "unitsperpackage", "packageprice" });
    TableRows* paidouts = &table("paidouts", { "sdate", "identityvendorno", "description", "amount" });
    TableRows* assets = &table("assets", { "sdate", "identityassetno", "amount" });
    TableRows* accountSales = &table("account_sales", { "sdate", "identitycustomerno", "itemdescription", "amount" });
    int invoice = 0;
    // With years = 4 the first day is January 1st, 2006, and the loop ends once the text's first
    // four characters pass 2009: 1461 days, one of them a leap day. With zero years the start
    // already lies past kYear and the day tables stay empty.
    for (vokString day = makeDateText(kYear - years + 1, 1, 1); day.left(4).toInt() <= kYear; getNextDay(day)) {
        std::string date = day.toUtf8();
        for (int pump = 1; pump <= kPumps; ++pump) {
            std::vector<std::string> row { date, std::to_string(pump) };
            for (int grade = 0; grade < 4; ++grade) {
                double gallons = 20 + numbers.next(30000) / 100.0;
                row.push_back(decimal(gallons));
                row.push_back(decimal(gallons * 2.5));
            }
            sales->rows.push_back(row);
        }
        sticks->rows.push_back({ date, std::to_string(15000 + numbers.next(3000)), std::to_string(6000 + numbers.next(2000)),
            std::to_string(9000 + numbers.next(2000)), std::to_string(8000 + numbers.next(2000)) });
        // A fuel delivery comes on about one day in three. Its number is taken from the counter
        // that the store purchases also use, so no invoice number serves both.
        if (numbers.next(3) == 0)
            purchases->rows.push_back({ date, std::to_string(++invoice), "8000.5", "3000", "4000", "3500.25" });
        for (int item = 1; item <= kItems; ++item) {
            int quantity = 1 + numbers.next(5);
            double price = 0.5 + numbers.next(500) / 100.0;
            // The code follows from the item alone: item 1 gets code 2 at 8.25, item 2 code 3 at
            // 0, item 3 code 1 at 6. The zero rate gives the reports rows that carry no tax.
            int code = 1 + item % 3;
            itemSales->rows.push_back({ date, std::to_string(item), std::to_string(quantity), decimal(price),
                decimal(quantity * price), std::to_string(code), code == 3 ? "0" : (code == 1 ? "6" : "8.25") });
        }
        for (int department = 1; department <= kDepartments; ++department)
            departmentSales->rows.push_back({ date, std::to_string(department), decimal(10 + numbers.next(20000) / 100.0) });
        ++invoice;
        // One store invoice a day has two kinds of lines. These ten name an item with quantity and
        // price and leave department and amount blank; the five after them name a department and
        // an amount only, marked "Y".
        for (int line = 0; line < 10; ++line) {
            int item = 1 + numbers.next(kItems);
            storePurchases->rows.push_back({ date, std::to_string(invoice), "", std::to_string(item),
                std::to_string(1 + numbers.next(24)), decimal(0.3 + numbers.next(300) / 100.0), "", "N" });
        }
        for (int line = 0; line < 5; ++line)
            storePurchases->rows.push_back({ date, std::to_string(invoice), std::to_string(1 + numbers.next(kDepartments)), "",
                "", "", decimal(numbers.next(50000) / 100.0), "Y" });
        // Units per package may be 0, so a reader has to test it before dividing by it.
        for (int line = 0; line < 5; ++line)
            adjustments->rows.push_back({ date, std::to_string(1 + numbers.next(kItems)), std::to_string(1 + numbers.next(12)),
                "1.25", std::to_string(numbers.next(4)), "4.00" });
        // Vendor numbers run to 12 but only 10 suppliers exist, so some rows find no name; the
        // account sales below do the same with customers 51 to 55.
        for (int line = 0; line < 3; ++line)
            paidouts->rows.push_back({ date, std::to_string(1 + numbers.next(12)), "Paid out", decimal(numbers.next(10000) / 100.0) });
        for (int type = 1; type <= 5; ++type)
            assets->rows.push_back({ date, std::to_string(type), decimal(numbers.next(100000) / 100.0) });
        for (int line = 0; line < 4; ++line)
            accountSales->rows.push_back({ date, std::to_string(1 + numbers.next(55)), "Fuel on account",
                decimal(numbers.next(20000) / 100.0) });
    }
    return tables;
}

// Appends the rows through the database interface, as the entry screens store them.
inline bool load(vokDatabase& database, const std::vector<TableRows>& tables)
{
    for (const TableRows& table : tables) {
        constexpr std::size_t kBatch = 5000;
        // Each batch has its own recordset, which limits how many rows one update carries: 11,688
        // rows go as 5000, 5000 and 1688. A table without rows opens none.
        for (std::size_t start = 0; start < table.rows.size(); start += kBatch) {
            int id = 0;
            if (!database.CreateRecordset(&id))
                return false;
            bool ok = database.RecordsetNew(id, vokString::fromUtf8(table.table)) == 1;
            for (std::size_t r = start; ok && r < std::min(table.rows.size(), start + kBatch); ++r) {
                ok = database.RecordsetAddRow(id, -1) == 1;
                for (std::size_t c = 0; ok && c < table.columns.size(); ++c)
                    ok = database.RecordsetSetFieldValue(id, vokString::fromUtf8(table.columns[c]),
                             vokString::fromUtf8(table.rows[r][c]), -1)
                        == 1;
            }
            // After a failed row the update is skipped, but the recordset is still closed.
            ok = ok && database.RecordsetUpdate(id, -1) == 1;
            (void)database.RecordsetClose(id);
            if (!ok) {
                vokString error;
                (void)database.GetLastErrorText(&error);
                std::cout << "loading " << table.table << " failed: " << error.toUtf8() << "\n";
                return false;
            }
        }
    }
    return true;
}

}
