#include "bank/vokBankStatement.h"

#include "bank/BankCategories.h"
#include "bank/RegisterRows.h"
#include "common/FieldCheck.h"
#include "framework/DateHelpers.h"
#include "framework/MoneyText.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kStatementType = 42;
constexpr char16_t kRegisterTable[] = u"bank_transactions";
constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;

constexpr int kTextKind = 1;
constexpr int kChoiceKind = 2;
constexpr int kMaskKind = 3;
constexpr int kToggleKind = 4;
constexpr int kDecimalKind = 6;

struct RegisterColumn {
    const char16_t* title;
    int share; // percent of the width; 0 for the rest
    int kind;
};

constexpr RegisterColumn kColumns[vokBankStatement::kColumnCount] = {
    { u"Date", 10, kMaskKind },
    { u"Trans#", 10, kTextKind },
    { u"Posted", 10, kToggleKind },
    { u"Trans Type", 10, kChoiceKind },
    { u"Description", 25, kTextKind },
    { u"Category", 20, kChoiceKind },
    { u"Amount", 0, kDecimalKind },
};

vokString yesNo(int flag)
{
    return flag ? vokString(u"Y") : vokString(u"N");
}

WBANKTRANSACTION rowOf(const vokString& type, const vokString& transNo, const vokString& date, const vokString& paidTo,
    const vokString& description, const vokString& amount, const vokString& category, int posted)
{
    WBANKTRANSACTION row;
    row.transDate = date;
    row.transNo = transNo;
    row.transType = type;
    row.paidTo = paidTo;
    row.description = description;
    row.amount = amount;
    row.category = category;
    row.posted = yesNo(posted);
    return row;
}

// The date cell's mask, in the general setup's date order as the cell shows the date.
vokString dateCellMask()
{
    vokString mask = getDateFormatPattern();
    for (int index = 0; index < mask.length(); ++index) {
        if (mask.charAt(index) != u'/')
            mask.setCharAt(index, u'#');
    }
    return mask;
}

void applicationFont(vokDrawable* graphics, int bold)
{
    graphics->setFont(getApplicationFontName(), getApplicationFontSize(), bold, 0, 0);
}

}

vokBankStatement::vokBankStatement()
{
    m_type = kStatementType;
}

vokBankStatement::~vokBankStatement() = default;

vokDatabase* vokBankStatement::database() const
{
    return theApplication.getDatabase();
}

void vokBankStatement::setAccountHeader(const vokString& accountNo, const vokString& bankName,
    const vokString& bankAddress, const vokString& bankCity, const vokString& bankState, const vokString& bankZip,
    const vokString& bankPhone, const vokString& accountName, const vokString& accountAddress,
    const vokString& accountCity, const vokString& accountState, const vokString& accountZip,
    const vokString& accountPhone)
{
    m_accountNumberText = accountNo;
    m_bankNameText = bankName;
    m_bankAddressText = bankAddress;
    m_bankPhoneText = bankPhone;
    m_accountNameText = accountName;
    m_accountAddressText = accountAddress;
    m_accountPhoneText = accountPhone;
    m_bankCityLine = bankCity + u", " + bankState + u" " + bankZip;
    m_accountCityLine = accountCity + u", " + accountState + u" " + accountZip;
    repaint();
}

void vokBankStatement::setFromDateText(const vokString& text)
{
    m_fromDateText = text;
    repaint();
}

void vokBankStatement::setToDateText(const vokString& text)
{
    m_toDateText = text;
    repaint();
}

#define VOK_COLUMN_SETTER(operation, member)               \
    int vokBankStatement::operation(const vokString& name) \
    {                                                      \
        m_columnNames.member = name;                       \
        return 1;                                          \
    }

VOK_COLUMN_SETTER(setTransTypeColumn, type)
VOK_COLUMN_SETTER(setTransDateColumn, date)
VOK_COLUMN_SETTER(setTransNoColumn, number)
VOK_COLUMN_SETTER(setPaidToColumn, payee)
VOK_COLUMN_SETTER(setDescriptionColumn, description)
VOK_COLUMN_SETTER(setAmountColumn, amount)
VOK_COLUMN_SETTER(setCategoryColumn, category)
VOK_COLUMN_SETTER(setPostedColumn, posted)
VOK_COLUMN_SETTER(setAccountNoColumn, account)

#undef VOK_COLUMN_SETTER

int vokBankStatement::bindRecordset(int recordsetId)
{
    // What an open editor holds belongs to a row of the rows bound before: it is dropped, and the
    // editor opens again on the new selection.
    const bool editing = getEditor().open != 0;
    closeCellEditor();
    m_bound = 1;
    m_recordsetId = recordsetId;
    m_rows.clear();
    loadBankCategories();
    recalculateTotals();
    scrollToTop();
    if (editing)
        openCellEditor();
    return 1;
}

void vokBankStatement::editorFollowsSelection()
{
    if (getEditor().open)
        openCellEditor();
}

int vokBankStatement::getRowCount()
{
    // Rows that cannot be counted show as none.
    int count = static_cast<int>(m_rows.size());
    if (m_bound && !recordsetRowCount(database(), m_recordsetId, count))
        count = 0;
    return count;
}

RegisterRows vokBankStatement::boundRows() const
{
    return RegisterRows(database(), m_recordsetId);
}

bool vokBankStatement::readRow(int index, WBANKTRANSACTION& row)
{
    if (m_bound)
        return readRecordsetRow(database(), m_recordsetId, index, m_columnNames, row);
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    row = m_rows[static_cast<std::size_t>(index)];
    return true;
}

bool vokBankStatement::readRows(std::vector<WBANKTRANSACTION>& rows)
{
    rows.clear();
    if (!m_bound) {
        rows = m_rows;
        return true;
    }
    int count = 0;
    if (!recordsetRowCount(database(), m_recordsetId, count))
        return false;
    for (int index = 0; index < count; ++index) {
        WBANKTRANSACTION row;
        if (!readRow(index, row))
            return false;
        rows.push_back(row);
    }
    return true;
}

void vokBankStatement::recalculateTotals()
{
    m_totals = m_bound ? readRecordsetTotals(database(), m_recordsetId, m_columnNames) : totalsOf(m_rows);
}

int vokBankStatement::appendRow(const vokString& type, const vokString& transNo, const vokString& date,
    const vokString& paidTo, const vokString& description, const vokString& amount, const vokString& category,
    int posted)
{
    const WBANKTRANSACTION row = rowOf(type, transNo, date, paidTo, description, amount, category, posted);
    editorFollowsSelection();
    if (m_bound) {
        // A row the recordset refused is no row: nothing is counted and nothing selected.
        if (!boundRows().addRow(m_columnNames, row))
            return 0;
    } else {
        m_rows.push_back(row);
    }
    followCategory(row);
    // Only the new row changes the totals, and a new row counts as not posted for the posted
    // balance until the totals are computed again.
    WBANKTRANSACTION counted;
    counted.transType = type;
    counted.amount = amount;
    RegisterTotals added;
    addToTotals(added, counted);
    m_totals.totalDeposits += added.totalDeposits;
    m_totals.totalWithdrawals += added.totalWithdrawals;
    m_totals.currentBalance += added.currentBalance;
    selectLastRow(1);
    editorFollowsSelection();
    return 1;
}

int vokBankStatement::addDeposit(const vokString& transNo, const vokString& date, const vokString& description,
    const vokString& amount, const vokString& category, int posted)
{
    return appendRow(u"D", transNo, date, vokString(), description, amount, category, posted);
}

int vokBankStatement::addWithdrawal(const vokString& transNo, const vokString& date, const vokString& paidTo,
    const vokString& description, const vokString& amount, const vokString& category, int posted)
{
    return appendRow(u"W", transNo, date, paidTo, description, amount, category, posted);
}

bool vokBankStatement::selectionInRange()
{
    int row = getSelectedRow();
    return row >= 0 && row < getRowCount();
}

int vokBankStatement::getSelectedTransaction(int& isDeposit, vokString& transNo, vokString& date,
    vokString& paidTo, vokString& description, vokString& amount, vokString& category, int& posted)
{
    if (!selectionInRange())
        return 0;
    WBANKTRANSACTION row;
    if (!readRow(getSelectedRow(), row))
        return 0;
    transNo = row.transNo;
    paidTo = row.paidTo;
    description = row.description;
    amount = row.amount;
    category = row.category;
    date = row.transDate;
    isDeposit = row.transType.equals(u"D") ? 1 : 0;
    posted = row.posted.equals(u"Y") ? 1 : 0;
    return 1;
}

int vokBankStatement::updateSelectedTransaction(int isDeposit, const vokString& transNo, const vokString& date,
    const vokString& paidTo, const vokString& description, const vokString& amount, const vokString& category,
    int posted)
{
    if (!selectionInRange())
        return 0;
    const WBANKTRANSACTION row = rowOf(isDeposit ? vokString(u"D") : vokString(u"W"), transNo, date, paidTo,
        description, amount, category, posted);
    editorFollowsSelection();
    if (m_bound) {
        RegisterRows rows = boundRows();
        if (!rows.moveTo(getSelectedRow()) || !rows.writeCurrentRow(m_columnNames, row))
            return 0;
    } else {
        m_rows[static_cast<std::size_t>(getSelectedRow())] = row;
    }
    followCategory(row);
    recalculateTotals();
    // The editor shows the values just written, not those it opened with.
    editorFollowsSelection();
    repaint();
    return 1;
}

int vokBankStatement::deleteSelectedTransaction()
{
    if (getRowCount() < 1 || !selectionInRange())
        return 0;
    editorFollowsSelection();
    int result = 1;
    if (m_bound) {
        RegisterRows rows = boundRows();
        if (!rows.moveTo(getSelectedRow()) || !rows.deleteCurrentRow())
            return 0;
        // The row has left the recordset even when the table refuses the deletion; it stays
        // pending there, so the register shows what the recordset holds.
        if (!rows.update())
            result = 0;
    } else {
        m_rows.erase(m_rows.begin() + getSelectedRow());
    }
    recalculateTotals();
    refreshRowRange();
    editorFollowsSelection();
    return result;
}

void vokBankStatement::loadBankCategories()
{
    m_bankCategories.clear();
    std::vector<BankCategory> categories;
    if (!readBankCategories(database(), categories))
        return;
    for (const BankCategory& category : categories) {
        CPairValue pair;
        pair.value = category.number;
        pair.text = category.name;
        m_bankCategories.push_back(pair);
    }
}

void vokBankStatement::ensureCategories()
{
    if (m_bankCategories.empty())
        loadBankCategories();
}

const CPairValue* vokBankStatement::findCategory(const vokString& number) const
{
    for (const CPairValue& category : m_bankCategories) {
        if (category.value.equals(number))
            return &category;
    }
    return nullptr;
}

void vokBankStatement::followCategory(const WBANKTRANSACTION& row)
{
    if (row.category.length() > 0 && !findCategory(row.category))
        loadBankCategories();
}

int vokBankStatement::getCategoryName(const vokString& number, vokString& name)
{
    ensureCategories();
    const CPairValue* category = findCategory(number);
    if (!category)
        return 0;
    name = category->text;
    return 1;
}

vokString vokBankStatement::categoryNameOf(const vokString& number) const
{
    const CPairValue* category = findCategory(number);
    return category ? category->text : vokString();
}

int vokBankStatement::selectionChanged(int, int)
{
    return 0;
}

void vokBankStatement::rowDoubleClicked(MouseEvent&, int)
{
}

int vokBankStatement::getCellEditor(int, int column, int& editable, int& kind, vokString& mask)
{
    if (column < 0 || column >= kColumnCount)
        return 1;
    editable = 1;
    kind = kColumns[column].kind;
    mask = column == kDateColumn ? dateCellMask() : vokString();
    return 1;
}

int vokBankStatement::getCellChoices(int, int column, std::vector<CPairValue>& choices)
{
    choices.clear();
    if (column == kTypeColumn) {
        CPairValue debit;
        debit.value = u"W";
        debit.text = u"DEBIT";
        CPairValue deposit;
        deposit.value = u"D";
        deposit.text = u"DEPOSIT";
        choices.push_back(debit);
        choices.push_back(deposit);
        return 1;
    }
    if (column == kCategoryColumn) {
        ensureCategories();
        choices = m_bankCategories;
        return 1;
    }
    return 0;
}

int vokBankStatement::getToggleValues(int, int, vokString& on, vokString& off)
{
    on = u"Y";
    off = u"N";
    return 1;
}

int vokBankStatement::getCellText(int row, int column, vokString& text)
{
    if (row < 0 || row >= getRowCount() || column < 0 || column >= kColumnCount)
        return 0;
    WBANKTRANSACTION values;
    if (!readRow(row, values))
        return 0;
    switch (column) {
    case kDateColumn:
        text = formatDisplayDate(values.transDate);
        break;
    case kNumberColumn:
        text = values.transNo;
        break;
    case kPostedColumn:
        text = values.posted;
        break;
    case kTypeColumn:
        text = values.transType;
        break;
    case kDescriptionColumn:
        text = values.description;
        break;
    case kCategoryColumn:
        text = values.category;
        break;
    default:
        text = values.amount;
        break;
    }
    return 1;
}

void vokBankStatement::reportRefusedCell(const vokString& text, const vokString& caption, int error)
{
    // The box takes the focus, and losing it stores the open cell once more: that second
    // failure is the same one and is not shown again.
    if (m_reportingFailure)
        return;
    struct Reporting {
        int& flag;
        explicit Reporting(int& reporting)
            : flag(reporting)
        {
            flag = 1;
        }
        ~Reporting() { flag = 0; }
    } reporting(m_reportingFailure);
    if (error)
        showError(text, caption, 0);
    else
        showWarning(text, caption, 0);
}

void vokBankStatement::reportFailedWrite(const Status& failure)
{
    const vokString& reason = failure.text();
    reportRefusedCell(reason.length() > 0 ? reason : vokString(u"The change could not be saved."), u"Database Error", 0);
}

int vokBankStatement::setCellText(int row, int column, vokString text)
{
    if (row < 0 || row >= getRowCount() || column < 0 || column >= kColumnCount)
        return 0;
    const bool changesTotals = column == kPostedColumn || column == kTypeColumn || column == kAmountColumn;
    vokString stored = text;
    if (column == kDateColumn) {
        // A date that names no day would drop the row out of every range the register retrieves.
        FieldValue day;
        FieldFailure failure;
        if (!checkField(FieldRule(kColumns[kDateColumn].title, FieldKind::Date, FieldEntry::Required), text, day, failure)) {
            reportRefusedCell(failure.text(), kFieldFailureCaption, 1);
            return 0;
        }
        stored = day.text;
    }
    if (m_bound && column == kAmountColumn) {
        // The decimal editor takes any number of digits; the table takes an amount of money, as
        // the transaction dialogs do.
        FieldFailure failure;
        if (!checkField(FieldRule(kColumns[kAmountColumn].title, FieldKind::Money), text, failure)) {
            reportRefusedCell(failure.text(), kFieldFailureCaption, 1);
            return 0;
        }
    }
    if (m_bound && (column == kNumberColumn || column == kDescriptionColumn)) {
        // A back end cuts a text longer than its column.
        FieldFailure failure;
        const vokString& name = column == kNumberColumn ? m_columnNames.number : m_columnNames.description;
        if (!ColumnWidths(database(), kRegisterTable).fits(name, text, kColumns[column].title, failure)) {
            reportRefusedCell(failure.text(), kFieldFailureCaption, 1);
            return 0;
        }
    }
    if (m_bound) {
        RegisterRows rows = boundRows();
        if (!rows.moveTo(row))
            return 0;
        const vokString* names[kColumnCount] = { &m_columnNames.date, &m_columnNames.number, &m_columnNames.posted,
            &m_columnNames.type, &m_columnNames.description, &m_columnNames.category, &m_columnNames.amount };
        if (Status status = rows.setColumn(*names[column], stored); !status) {
            reportFailedWrite(status);
            return 0;
        }
        if (changesTotals)
            recalculateTotals();
        // The edit reaches the table at once. A refused write stays pending in the recordset, so
        // the next save of the screen sends it again; the user learns why it failed.
        if (Status status = rows.update(); !status) {
            reportFailedWrite(status);
            return 0;
        }
        return 1;
    }
    WBANKTRANSACTION& values = m_rows[static_cast<std::size_t>(row)];
    vokString* fields[kColumnCount] = { &values.transDate, &values.transNo, &values.posted, &values.transType,
        &values.description, &values.category, &values.amount };
    *fields[column] = stored;
    if (changesTotals)
        recalculateTotals();
    return 1;
}

int vokBankStatement::getRowAt(int x, int y)
{
    for (std::size_t slot = 0; slot < m_rowRects.size(); ++slot) {
        const vokRect& rect = m_rowRects[slot];
        if (rect.width == 0 || rect.height == 0)
            continue;
        if (x >= rect.x && x <= rect.getRight() && y >= rect.y && y <= rect.getBottom()) {
            int row = getFirstVisibleRow() + static_cast<int>(slot);
            return row < getRowCount() ? row : -1;
        }
    }
    return -1;
}

int vokBankStatement::getColumnAt(int x, int y)
{
    if (getRowAt(x, y) < 0)
        return -1;
    for (int column = 0; column < kColumnCount; ++column) {
        const vokRect& rect = m_columnRects[static_cast<std::size_t>(column)];
        if (x >= rect.x && x <= rect.getRight())
            return column;
    }
    return -1;
}

int vokBankStatement::getCellRect(int row, int column, vokRect& rect)
{
    int slot = row - getFirstVisibleRow();
    if (row < getFirstVisibleRow() || row > getLastVisibleRow() || slot >= static_cast<int>(m_rowRects.size()))
        return 0;
    const vokRect& line = m_rowRects[static_cast<std::size_t>(slot)];
    rect.y = line.y;
    rect.height = line.height;
    if (column >= 0 && column < kColumnCount) {
        rect.x = m_columnRects[static_cast<std::size_t>(column)].x;
        rect.width = m_columnRects[static_cast<std::size_t>(column)].width;
    } else {
        rect.x = 0;
        rect.width = 0;
    }
    return 1;
}

void vokBankStatement::layoutStatement(vokDrawable* graphics, vokRect body)
{
    applicationFont(graphics, 1);
    const int boldHeight = graphics->getTextHeight(u"AAA");
    const int line = boldHeight + 2;
    m_accountNumberLine = vokRect(body.x, body.y, body.width, line + 4);
    m_bankBox = vokRect(body.x + 10, m_accountNumberLine.getBottom() + 10, body.width / 2, 5 * line);
    const int accountX = m_bankBox.getRight() + 20;
    m_accountBox = vokRect(accountX, m_bankBox.y, body.getRight() - accountX - 9, 5 * line);

    const int headerY = m_bankBox.getBottom() + 10;
    const int headerHeight = boldHeight + 8;
    int x = body.x;
    for (int column = 0; column < kColumnCount; ++column) {
        vokRect& rect = m_columnRects[static_cast<std::size_t>(column)];
        int width = kColumns[column].share > 0 ? static_cast<int>(body.width * kColumns[column].share / 100.0)
                                               : body.getRight() - x + 1;
        rect = vokRect(x, headerY, width, headerHeight);
        x = rect.getRight();
    }

    const vokRect& amount = m_columnRects[kAmountColumn];
    const int boxHeight = boldHeight + 4;
    int y = body.getBottom() - boxHeight;
    for (int box = kPostedBox; box >= kDepositsBox; --box) {
        m_totalsBoxes[static_cast<std::size_t>(box)] = vokRect(amount.x, y, amount.width, boxHeight);
        y = y - boxHeight + 1;
    }
    m_rowsTop = headerY + headerHeight - 1 + 1;
    m_rowsBottom = m_totalsBoxes[kDepositsBox].y;
}

void vokBankStatement::paintBox(vokDrawable* graphics, const vokRect& box, const vokString* lines, int lineHeight)
{
    vokRect outline = box;
    graphics->drawRoundedRect(&outline, vokColor::black());
    int y = box.y + (box.height / 5) / 2;
    for (int index = 0; index < 4; ++index) {
        vokRect rect(box.x + 10, y, box.width - 20, lineHeight);
        graphics->drawText(lines[index], &rect, kCentred, 1, 1);
        y = rect.y + lineHeight - 1;
    }
}

void vokBankStatement::paintRow(vokDrawable* graphics, const WBANKTRANSACTION& row, const vokRect& slot, int lineHeight)
{
    auto cell = [&](int column, int widthLess) {
        const vokRect& rect = m_columnRects[static_cast<std::size_t>(column)];
        return vokRect(rect.x + 2, slot.y, rect.width - widthLess, lineHeight);
    };
    auto draw = [&](int column, const vokString& text, int alignment, int widthLess = 4) {
        vokRect rect = cell(column, widthLess);
        graphics->drawText(text, &rect, alignment, 1, 1);
    };
    draw(kDateColumn, formatDisplayDate(row.transDate), kCentred);
    draw(kNumberColumn, row.transNo, kCentred);

    const vokRect& posted = m_columnRects[kPostedColumn];
    vokRect tick(posted.x + 1, slot.y, posted.width - 2, lineHeight);
    int side = tick.width < lineHeight - 6 ? tick.width - 6 : lineHeight - 6;
    if (side > 0) {
        vokRect box(tick.x + (tick.width - side) / 2 + 1, slot.y + (lineHeight - side) / 2 + 1, side, side);
        graphics->drawCheckMarkBox(&box, 0, showsAsPosted(row.posted) ? 1 : 0, 0, kCentred);
    }

    draw(kTypeColumn, transactionTypeText(row.transType), kCentred);
    draw(kDescriptionColumn, row.description, kLeft);
    draw(kCategoryColumn, categoryNameOf(row.category), kLeft);
    draw(kAmountColumn, bankAmountText(row.amount), kRight, 3);

    for (int column = kDateColumn; column < kAmountColumn; ++column) {
        int right = m_columnRects[static_cast<std::size_t>(column)].getRight();
        graphics->drawLine(right, slot.y, right, slot.getBottom());
    }
}

void vokBankStatement::paintContent(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !isPaintEnabled() || !graphics || !rect || getWidth() == 0 || getHeight() == 0)
        return;
    const vokRect passed = *rect;
    vokRect whole = passed;
    graphics->fillWhite(&whole);
    vokRect inner(passed.x + 4, passed.y + 4, passed.width - 4, passed.height - 4);
    graphics->clearWhite(&inner);

    applicationFont(graphics, 1);
    const int titleHeight = std::max(graphics->getTextHeight(u"AAA"), 25);
    graphics->drawTextCell(vokRect(inner.x, inner.y, inner.width, titleHeight),
        vokString(u"Transactions made between ") + m_fromDateText + u" and " + m_toDateText, kCentred);

    vokRect body(inner.x, inner.y + titleHeight, inner.width, inner.getBottom() + 1 - (inner.y + titleHeight));
    graphics->fillWhite(&body);
    graphics->setForegroundColor(vokColor::black());
    layoutStatement(graphics, body);

    vokRect numberLine = m_accountNumberLine;
    graphics->fillWhite(&numberLine);
    graphics->drawText(m_accountNumberText, &numberLine, kCentred, 1, 1);

    applicationFont(graphics, 0);
    graphics->setForegroundColor(vokColor::black());
    const int regularHeight = graphics->getTextHeight(u"AAA");
    const vokString bankLines[] = { m_bankNameText, m_bankAddressText, m_bankCityLine, m_bankPhoneText };
    paintBox(graphics, m_bankBox, bankLines, regularHeight);
    const vokString accountLines[] = { m_accountNameText, m_accountAddressText, m_accountCityLine, m_accountPhoneText };
    paintBox(graphics, m_accountBox, accountLines, regularHeight);

    applicationFont(graphics, 1);
    const vokRect& first = m_columnRects[kDateColumn];
    const vokRect& last = m_columnRects[kAmountColumn];
    vokRect band(first.x, first.y, last.getRight() - first.x + 1, first.height);
    graphics->drawShadedTitle(&band, vokString(), 0, 0);
    graphics->setForegroundColor(vokColor::black());
    for (int column = 0; column < kColumnCount; ++column) {
        vokRect header = m_columnRects[static_cast<std::size_t>(column)];
        graphics->drawText(kColumns[column].title, &header, kCentred, 1, 1);
    }

    for (const vokRect& column : m_columnRects)
        graphics->drawLine(column.getRight(), first.y, column.getRight(), m_rowsBottom);
    for (int y : { first.y, first.getBottom(), m_rowsBottom })
        graphics->drawLine(inner.x, y, inner.getRight(), y);

    applicationFont(graphics, 0);
    graphics->setForegroundColor(vokColor::black());
    const std::pair<int, std::pair<const char16_t*, double>> totals[] = {
        { kPostedBox, { u"Posted Balance ", m_totals.postedBalance } },
        { kActualBox, { u"Actual Balance ", m_totals.currentBalance } },
        { kDepositsBox, { u"Total Deposits ", m_totals.totalDeposits } },
        { kDebitsBox, { u"Total Debits ", m_totals.totalWithdrawals } },
    };
    for (const auto& [box, labelled] : totals) {
        vokRect value = m_totalsBoxes[static_cast<std::size_t>(box)];
        vokRect label(inner.x, value.y, value.x - inner.x, value.height);
        graphics->drawText(labelled.first, &label, kRight, 1, 1);
        graphics->drawText(moneyText(labelled.second) + u" ", &value, kRight, 1, 1);
        graphics->drawRect(&value);
    }

    const int rowHeight = regularHeight + 2;
    m_visibleRowCount = rowHeight > 0 ? std::max((m_rowsBottom - m_rowsTop) / rowHeight, 0) : 0;
    if (static_cast<int>(m_rowRects.size()) != m_visibleRowCount)
        m_rowRects.assign(static_cast<std::size_t>(m_visibleRowCount), vokRect());
    const int count = getRowCount();
    const int firstRow = getFirstVisibleRow();
    if (m_visibleRowCount > 0 && firstRow >= 0) {
        for (int slot = 0; slot < m_visibleRowCount && firstRow + slot < count; ++slot) {
            vokRect& line = m_rowRects[static_cast<std::size_t>(slot)];
            line = vokRect(inner.x, m_rowsTop + slot * rowHeight, inner.width, rowHeight);
            WBANKTRANSACTION row;
            if (!readRow(firstRow + slot, row))
                break;
            if (isRowSelected(firstRow + slot)) {
                graphics->fillSelectionColor(&line);
                graphics->setForegroundColor(vokColor::white());
            } else {
                graphics->setForegroundColor(vokColor::black());
            }
            paintRow(graphics, row, line, rowHeight);
        }
    }

    vokRect border = passed;
    graphics->drawSunkenBorder(&border);
    graphics->setForegroundColor(vokColor(92, 92, 92));
    graphics->drawRect(&border);
    graphics->setForegroundColor(vokColor::black());
}
