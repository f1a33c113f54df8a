/*
 * Edits the fuel price changes of a date through one set of fields and a list of the saved
 * changes. Save checks the clock fields and the twenty prices, finds the row to write by its time,
 * and clears the form after a successful write. Edit Selection copies the selected row into the
 * fields and remembers its time, which is how a later save finds that row again even under a new
 * time. The editing flag, the loaded time and the loaded texts together tell a new entry from an
 * edit and an edit from an untouched load.
 */
#include "station/Shared_GasStationWizard_GradePrices.h"

#include "common/FieldCheck.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "station/StationInternal.h"

#include <utility>

namespace {

constexpr int kSaveCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kEditCommand = 3;
constexpr int kRightAligned = 2;
constexpr int kCentred = 4;
constexpr int kTextColumn = 1;
constexpr int kHourField = 0;
constexpr int kMinuteField = 1;
// Hour and minute take the first two places of m_fields, so price 7 is m_fields[9].
constexpr int kFirstPriceField = 2;

// The grade of each price row, and the layout row it stands in.
constexpr const char16_t* kGradeCaptions[5] = { u"Regular:", u"Plus:", u"Super:", u"Diesel:", u"Propane:" };
// Row 9 is a narrow gap that sets Propane apart from the four grades above it, hence the jump from
// 8 to 10.
constexpr int kGradeRows[5] = { 5, 6, 7, 8, 10 };

}

Shared_GasStationWizard_GradePrices::Shared_GasStationWizard_GradePrices()
    : DayClosingPanel(u"fuel_prices", u"FUEL PRICES")
{
    int formRow = theApplication.getRowHeight();
    addColumn(140);
    for (int column = 0; column < 5; ++column)
        addColumn(kFillSize);
    addColumn(100);
    // The list spans rows 14 to 17, and row 17 is the fill row that lets it grow with the panel.
    // The row numbers used below and in kGradeRows count from this sequence.
    for (int height : { 28, 5, formRow, formRow, 5, formRow, formRow, formRow, formRow, 5, formRow, 5, formRow, 10,
             formRow, 20, formRow, kFillSize, 5, formRow })
        addRow(height);

    add(&m_title, 0, 0, 7, 1, 0);
    setUpCaption(m_selfServiceCaption, u"Self Services", kCentred);
    setUpCaption(m_fullServiceCaption, u"Full Service", kCentred);
    add(&m_selfServiceCaption, 1, 2, 2, 1, 0);
    add(&m_fullServiceCaption, 3, 2, 2, 1, 0);
    add(&m_dateLabel, 5, 2, 2, 1, 0);
    vokLabel* kinds[] = { &m_selfCashCaption, &m_selfCreditCaption, &m_fullCashCaption, &m_fullCreditCaption };
    for (int kind = 0; kind < 4; ++kind) {
        setUpCaption(*kinds[kind], kind % 2 == 0 ? u"Cash" : u"Credit", kCentred);
        add(kinds[kind], 1 + kind, 3, 1, 1, 0);
    }
    for (int grade = 0; grade < 5; ++grade) {
        setUpCaption(m_gradeCaptions[grade], kGradeCaptions[grade], kRightAligned);
        add(&m_gradeCaptions[grade], 0, kGradeRows[grade], 1, 1, 0);
        // Prices run by grade, then by kind: Super is grade 2 and full service credit is kind 3,
        // so that field is price 11. savePriceChange undoes this with a division and remainder by
        // 4.
        for (int kind = 0; kind < 4; ++kind)
            add(&getPriceField(grade * 4 + kind), 1 + kind, kGradeRows[grade], 1, 1, 0);
    }
    setUpButton(m_saveButton, u"Save", kSaveCommand, u"\\button_save.gif", this);
    add(&m_saveButton, 6, 5, 1, 1, 0);
    setUpCaption(m_hourCaption, u"Price Change Hour:", kRightAligned);
    setUpCaption(m_minuteCaption, u"Minute:", kRightAligned);
    add(&m_hourCaption, 0, 12, 1, 1, 0);
    add(&m_fields[kHourField], 1, 12, 1, 1, 0);
    add(&m_minuteCaption, 2, 12, 1, 1, 0);
    add(&m_fields[kMinuteField], 3, 12, 1, 1, 0);

    m_list.setTitle(u"Day's Price Changes");
    // The list has one price column per grade, the self service cash one; the other fifteen prices
    // of a change come into view through Edit Selection.
    addGridColumn(m_list, u"stime", u"Price Change\nTime", 1, kCentred, 0, kTextColumn, 4);
    addGridColumn(m_list, u"regselfcash", u"Regular\nSelf Cash", 1, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"plusselfcash", u"Plus\nSelf Cash", 1, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"superselfcash", u"Super\nSelf Cash", 1, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"dieselselfcash", u"Diesel\nSelf Cash", 1, kCentred, 0, kTextColumn, 15);
    addGridColumn(m_list, u"propaneselfcash", u"Propane\nSelf Cash", 1, kCentred, 0, kTextColumn, 15);
    add(&m_list, 0, 14, 7, 4, 0);
    setUpButton(m_editButton, u"Edit Selection", kEditCommand, u"\\button_edit.gif", this);
    setUpButton(m_deleteButton, u"Delete", kDeleteCommand, u"\\button_delete.gif", this);
    add(&m_editButton, 0, 19, 1, 1, 0);
    add(&m_deleteButton, 6, 19, 1, 1, 0);
}

Shared_GasStationWizard_GradePrices::~Shared_GasStationWizard_GradePrices() = default;

vokTextField& Shared_GasStationWizard_GradePrices::getPriceField(int price)
{
    // An index out of range gives the first price field instead of reaching past the array.
    if (price < 0 || price >= kGradePriceCount)
        price = 0;
    return m_fields[kFirstPriceField + price];
}

void Shared_GasStationWizard_GradePrices::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        savePriceChange();
        break;
    case kDeleteCommand:
        deleteSelected();
        break;
    case kEditCommand:
        editSelection();
        break;
    default:
        break;
    }
}

void Shared_GasStationWizard_GradePrices::clear()
{
    for (vokTextField& field : m_fields)
        field.setText(vokString());
    // Clearing also ends an edit, so the next save is looked up by its typed time. m_loadedEntries
    // can stay, since it is read only while m_editing is set and editSelection fills it anew.
    m_editing = 0;
    m_loadedTime = vokString();
}

vokString Shared_GasStationWizard_GradePrices::entries()
{
    vokString text;
    // The line break keeps neighbouring fields apart: without it, "1" and "23" would compare equal
    // to "12" and "3".
    for (vokTextField& field : m_fields)
        text += trimmed(field.getText()) + u"\n";
    return text;
}

// A change loaded by Edit Selection is unsaved work only once a field differs from what it loaded.
bool Shared_GasStationWizard_GradePrices::holdsTypedEntry()
{
    if (m_editing)
        return !entries().equals(m_loadedEntries);
    for (vokTextField& field : m_fields)
        if (trimmed(field.getText()).length() > 0)
            return true;
    return false;
}

void Shared_GasStationWizard_GradePrices::saveTypedEntry()
{
    savePriceChange();
}

int Shared_GasStationWizard_GradePrices::findTime(const vokString& time)
{
    int rows = m_list.getRowCount();
    for (int row = 0; row < rows; ++row) {
        vokString stored;
        if (m_list.getCellValue(row, u"stime", stored) && stored.equals(time))
            return row;
    }
    return -1;
}

// The checks come before the list is touched, so a refused entry changes no row and the typed
// fields remain for correction.
void Shared_GasStationWizard_GradePrices::savePriceChange()
{
    // The time is read as numbers: a text that is none would be read as part of itself.
    const std::pair<FieldRule, vokString> clock[] = {
        { FieldRule(u"Price Change Hour", FieldKind::Hour), m_fields[kHourField].getText() },
        { FieldRule(u"Price Change Minute", FieldKind::Minute), m_fields[kMinuteField].getText() },
    };
    for (const auto& [rule, text] : clock) {
        if (FieldFailure failure; !checkField(rule, text, failure)) {
            showFieldFailure(*this, failure);
            return;
        }
    }
    PriceChangeTime time = computePriceChangeTime(m_fields[kHourField].getText(), m_fields[kMinuteField].getText());
    if (!time.valid) {
        showError(u"The price change time is invalid!", u"Please enter a valid price change time", 0);
        return;
    }
    const char16_t* kinds[] = { u" Self Service Cash", u" Self Service Credit", u" Full Service Cash",
        u" Full Service Credit" };
    for (int price = 0; price < kGradePriceCount; ++price) {
        vokString grade = kGradeCaptions[price / 4];
        // Drops the colon of the caption so it can be used in a message: price 6 is grade 1, kind
        // 2, and becomes "Plus Full Service Cash Price".
        grade.truncate(grade.length() - 1);
        // A price per gallon: money that may carry tenths of a cent.
        FieldRule rule(grade + kinds[price % 4] + u" Price", FieldKind::Money);
        rule.bounds = { 0, 99999.9999, 4 };
        FieldFailure failure;
        if (!checkField(rule, getPriceField(price).getText(), failure)) {
            showFieldFailure(*this, failure);
            return;
        }
    }
    // An edit is found by the time it was loaded with, a new entry by the time typed. A new entry
    // at a time already listed therefore rewrites that row instead of adding a second one.
    int row = findTime(m_editing ? m_loadedTime : time.text);
    if (m_editing && !time.text.equals(m_loadedTime)) {
        // The time tells the date's changes apart: an edited change cannot take the time of
        // another one.
        int other = findTime(time.text);
        // Changing 0600 to 0730 is refused when another row holds 0730. If 0730 is free, the row
        // found under 0600 is rewritten with the new time.
        if (other >= 0 && other != row) {
            showError(vokString(u"Another price change of this date is already saved at ") + time.text.left(2) + u":"
                    + time.text.right(2) + u". Change that one, or choose another time.",
                u"Price change time already used", 0);
            return;
        }
    }
    // writeCurrentRow works on the current row, so the target must be selected or added first. An
    // edit whose loaded time is no longer listed is added as a new row.
    if (row >= 0) {
        m_list.selectRow(row);
    } else if (!m_list.addRow()) {
        showWriteError(u"Error saving the price change.");
        return;
    }
    CellValues values = { { u"sdate", m_date }, { u"stime", time.text },
        { u"identityemployeeno", theApplication.getEmployeeNumber() } };
    for (int price = 0; price < kGradePriceCount; ++price)
        values.push_back({ gradePriceColumn(price), getPriceField(price).getText() });
    // A failed write returns before clear, so the fields and the editing state survive for another
    // try.
    if (!writeCurrentRow(m_list, values)) {
        showWriteError(u"Error saving the price change.");
        return;
    }
    clear();
}

void Shared_GasStationWizard_GradePrices::editSelection()
{
    int row = 0;
    if (!m_list.getCurrentRow(row))
        return;
    // Clearing first removes leftovers of an earlier entry. It must come before m_editing and
    // m_loadedTime are set, because it resets both.
    clear();
    vokString time;
    m_list.getCurrentRowValue(u"stime", time);
    m_editing = 1;
    m_loadedTime = time;
    // A stored time is two digits of hour and two of minute: "0730" fills 07 and 30. A time of
    // another length leaves both fields empty, to be typed before saving.
    if (time.length() == 4) {
        m_fields[kHourField].setText(time.left(2));
        m_fields[kMinuteField].setText(time.right(2));
    }
    for (int price = 0; price < kGradePriceCount; ++price) {
        vokString value;
        m_list.getCurrentRowValue(gradePriceColumn(price), value);
        getPriceField(price).setText(value);
    }
    // Taken after the last field is filled, so that holdsTypedEntry compares against exactly what
    // the fields showed after loading.
    m_loadedEntries = entries();
}

void Shared_GasStationWizard_GradePrices::deleteSelected()
{
    deleteCurrentRow(u"Error deleting the price change.");
}
