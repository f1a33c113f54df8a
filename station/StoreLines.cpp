#include "station/StoreLines.h"

#include "common/FieldCheck.h"
#include "framework/MoneyText.h"
#include "framework/PlainDecimal.h"
#include "framework/vokComponent.h"
#include "station/StationInternal.h"
#include "widgets/vokGroupItemControl.h"

bool readWholeQuantity(const vokString& text, int& quantity)
{
    long long value = 0;
    bool whole = readPlainWholeNumber(text, fieldKindBounds(FieldKind::Quantity), value);
    quantity = whole ? static_cast<int>(value) : 0;
    return whole;
}

void fillStoreGrid(vokDatabase* database, vokGroupItemControl& grid, StoreGridValues values)
{
    {
        ScopedRecordset departments(database);
        if (departments.addFilter(u"isActive", u"<>", u"N") && departments.open(u"department")) {
            for (bool more = departments.moveFirst(); more; more = departments.moveNext()) {
                vokString key = departments.field(u"identitydeptno");
                grid.addGroup(key, departments.field(u"deptdescription"));
                if (values == StoreGridValues::Stock)
                    grid.setGroupValue(key, u"Amount", departments.field(u"amount"));
            }
        }
    }
    ScopedRecordset items(database);
    if (!items.addFilter(u"isActive", u"<>", u"N") || !items.open(u"inventory"))
        return;
    for (bool more = items.moveFirst(); more; more = items.moveNext()) {
        vokString key = items.field(u"identityitemno");
        if (!grid.addItem(items.field(u"identitydeptno"), key, items.field(u"itemdescription")))
            continue;
        if (values == StoreGridValues::Stock) {
            grid.setItemValue(key, u"UnitPrice", items.field(u"unitprice"));
            grid.setItemValue(key, u"Quantity", items.field(u"currentinventory"));
        }
    }
}

std::vector<StoreGridRow> readStoreGrid(vokGroupItemControl& grid)
{
    std::vector<StoreGridRow> rows;
    int count = grid.getRowCount();
    for (int index = 0; index < count; ++index) {
        const vokGroupItemControl::GroupItem& item = grid.getGroupItem(index);
        StoreGridRow row;
        row.key = item.key;
        row.label = item.description;
        row.isDepartment = item.isGroup != 0;
        row.hasItems = item.hasItems != 0;
        row.quantity = item.quantity;
        row.unitPrice = item.unitPrice;
        row.amount = item.amount;
        rows.push_back(row);
    }
    return rows;
}

bool checkStoreGridRows(const std::vector<StoreGridRow>& rows, FieldFailure& failure)
{
    for (const StoreGridRow& row : rows) {
        if (row.isDepartment) {
            // A department with items takes no amount of its own.
            if (!row.hasItems
                && !checkField(FieldRule(vokString(u"Amount of ") + row.label, FieldKind::Money), row.amount, failure))
                return false;
            continue;
        }
        // The line stores its unit price with two decimals: one of more decimals would be rounded.
        if (!checkField(FieldRule(vokString(u"Quantity of ") + row.label, FieldKind::Quantity), row.quantity, failure)
            || !checkField(FieldRule(vokString(u"Unit Price of ") + row.label, FieldKind::Money), row.unitPrice, failure))
            return false;
    }
    return true;
}

StoreLines computeStoreLines(const std::vector<StoreGridRow>& rows)
{
    StoreLines result;
    auto refuse = [&result](StoreLineProblem problem, const vokString& label) {
        result.problem = problem;
        result.problemLabel = label;
        result.lines.clear();
        return result;
    };
    for (const StoreGridRow& row : rows) {
        if (row.isDepartment) {
            double amount = row.amount.toDouble();
            if (amount > 0.0) {
                StoreLine line;
                line.isDepartment = true;
                line.key = row.key;
                line.amount = moneyText(amount);
                result.lines.push_back(line);
            }
            continue;
        }
        int quantity = 0;
        if (!readWholeQuantity(row.quantity, quantity))
            return refuse(StoreLineProblem::QuantityNotWhole, row.label);
        double unitPrice = row.unitPrice.toDouble();
        if (quantity <= 0) {
            if (unitPrice > 0.0)
                return refuse(StoreLineProblem::QuantityMissing, row.label);
            continue;
        }
        if (unitPrice <= 0.0)
            return refuse(StoreLineProblem::UnitPriceMissing, row.label);
        StoreLine line;
        line.key = row.key;
        line.quantity = quantity;
        line.unitPrice = moneyText(unitPrice);
        line.amount = moneyText(quantity * line.unitPrice.toDouble());
        result.lines.push_back(line);
    }
    return result;
}

void describeStoreLineProblem(const StoreLines& lines, vokString& text, vokString& caption)
{
    caption = u"Missing value";
    switch (lines.problem) {
    case StoreLineProblem::None:
        text = vokString();
        caption = vokString();
        return;
    case StoreLineProblem::QuantityNotWhole:
        text = u"The quantity must be a whole number for item ";
        caption = u"Invalid value";
        break;
    case StoreLineProblem::UnitPriceMissing:
        text = u"The unit price is missing for item ";
        break;
    case StoreLineProblem::QuantityMissing:
        text = u"The quantity is missing for item ";
        break;
    }
    text += lines.problemLabel;
}

bool showStoreLineProblem(vokComponent& owner, const StoreLines& lines)
{
    if (lines.problem == StoreLineProblem::None)
        return false;
    vokString text;
    vokString caption;
    describeStoreLineProblem(lines, text, caption);
    owner.showError(text, caption, 0);
    return true;
}

bool readStoreLines(vokComponent& owner, vokGroupItemControl& grid, StoreLines& lines)
{
    std::vector<StoreGridRow> rows = readStoreGrid(grid);
    FieldFailure failure;
    if (!checkStoreGridRows(rows, failure)) {
        showFieldFailure(owner, failure);
        return false;
    }
    lines = computeStoreLines(rows);
    return !showStoreLineProblem(owner, lines);
}

void showStoredLines(vokGroupItemControl& grid, const std::vector<StoredStoreLine>& lines)
{
    for (const StoredStoreLine& line : lines) {
        if (line.isDepartment) {
            grid.setGroupValue(line.key, u"Amount", line.amount);
        } else {
            grid.setItemValue(line.key, u"Quantity", line.quantity);
            grid.setItemValue(line.key, u"UnitPrice", line.unitPrice);
        }
    }
}
