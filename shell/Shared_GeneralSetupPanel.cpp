/*
 * Edits the settings row of generalsetup through a set of widgets: construction lays them out and
 * ends by reading the row, so a new panel already shows the stored values. A save checks the
 * entries in a fixed order, stops at the first failure and writes nothing until all checks have
 * passed. Reading and a successful save each keep a snapshot of the entries as one text. Unsaved
 * typing is any difference between the widgets and that snapshot.
 */
#include "shell/Shared_GeneralSetupPanel.h"

#include "common/DatabaseErrorText.h"
#include "common/FieldCheck.h"
#include "common/SettingsRow.h"
#include "framework/vokApplication.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr char16_t kGeneralSetupTable[] = u"generalsetup";
// Used twice in load(): as the value that stands when no row is read, and in place of a stored
// mask that is empty.
constexpr char16_t kDefaultTelephoneFormat[] = u"(###) ###-####";
constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kCentred = 4;

void setLabel(vokLabel& label, const char16_t* text, int alignment)
{
    label.setText(text);
    label.setAlignment(alignment);
}

// The second argument is the value that load() selects by and save() writes; the first is the
// caption. Emptying the box first keeps a repeated call from doubling the choices.
void fillDateParts(vokComboBox& box)
{
    box.removeAllItems();
    box.addItem(u"Year", u"YEAR", 1);
    box.addItem(u"Month", u"MONTH", 1);
    box.addItem(u"Day", u"DAY", 1);
}

// An empty value, as left when no row was read, counts as no.
bool isYes(const vokString& flag)
{
    return flag.compare(u"Y") == 0;
}
}

Shared_GeneralSetupPanel::Shared_GeneralSetupPanel()
{
    build();
}

Shared_GeneralSetupPanel::~Shared_GeneralSetupPanel() = default;

void Shared_GeneralSetupPanel::build()
{
    const int rowHeight = theApplication.getRowHeight();

    setInsets(20, 20, 20, 20);
    addColumn(kFillSize);
    addColumn(100);
    addRow(4 * rowHeight);
    addRow(10);
    addRow(8 * rowHeight);
    addRow(10);
    addRow(30);
    // Rows 1 and 3 of the grid are 10-high gaps, so the visible parts sit in rows 0, 2 and 4.
    add(&m_hoursPanel, 0, 0, 2, 1, 0);
    add(&m_localePanel, 0, 2, 2, 1, 0);
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_ok.gif");
    add(&m_saveButton, 1, 4, 1, 1, 0);

    m_hoursPanel.setTitle(u"Business Hours");
    for (int width : { 140, 50, 10, 50, 60 })
        m_hoursPanel.addColumn(width);
    m_hoursPanel.addRow(rowHeight);
    m_hoursPanel.addRow(rowHeight);
    // The members are references, so the loop below sets up the panel's own widgets and not copies
    // of them.
    struct TimeRow {
        vokLabel& label;
        const char16_t* text;
        vokTextField& hour;
        vokLabel& colon;
        vokTextField& minute;
        vokLabel& hint;
    };
    TimeRow timeRows[] = {
        { m_startTimeLabel, u"LBL_Start_Time:", m_startHour, m_startColon, m_startMinute, m_startHint },
        { m_endTimeLabel, u"LBL_End_Time:", m_endHour, m_endColon, m_endMinute, m_endHint },
    };
    for (int row = 0; row < 2; ++row) {
        TimeRow& time = timeRows[row];
        setLabel(time.label, time.text, kRight);
        setLabel(time.colon, u":", kCentred);
        setLabel(time.hint, u"(HH:MM)", kRight);
        m_hoursPanel.add(&time.label, 0, row, 1, 1, 0);
        m_hoursPanel.add(&time.hour, 1, row, 1, 1, 0);
        m_hoursPanel.add(&time.colon, 2, row, 1, 1, 0);
        m_hoursPanel.add(&time.minute, 3, row, 1, 1, 0);
        m_hoursPanel.add(&time.hint, 4, row, 1, 1, 0);
    }

    m_localePanel.setTitle(u"Locale Setup");
    // Column 0 is a margin. The date parts take the 80-wide columns 1, 3 and 5 and the slashes the
    // 10-wide columns between them, so a span of 5 from column 1 covers 80 + 10 + 80 + 10 + 80 =
    // 260.
    for (int width : { 80, 80, 10, 80, 10, 80, kFillSize })
        m_localePanel.addColumn(width);
    // The filling rows 0 and 6 take up the spare height around the five entry rows 1 to 5.
    m_localePanel.addRow(kFillSize);
    for (int row = 0; row < 5; ++row)
        m_localePanel.addRow(rowHeight);
    m_localePanel.addRow(kFillSize);
    setLabel(m_dateFormatLabel, u"LBL_Date_Format:", kLeft);
    setLabel(m_firstSlash, u"/", kCentred);
    setLabel(m_secondSlash, u"/", kCentred);
    setLabel(m_telephoneFormatLabel, u"LBL_Telephone_Format:", kLeft);
    setLabel(m_telephoneExample, u"Ex. (###) ###-####", kLeft);
    setLabel(m_telephoneHint, u"Use # to indicate a digit, anything else will be treated as a mask character.", kLeft);
    m_localePanel.add(&m_dateFormatLabel, 1, 1, 5, 1, 0);
    m_localePanel.add(&m_datePart1, 1, 2, 1, 1, 0);
    m_localePanel.add(&m_firstSlash, 2, 2, 1, 1, 0);
    m_localePanel.add(&m_datePart2, 3, 2, 1, 1, 0);
    m_localePanel.add(&m_secondSlash, 4, 2, 1, 1, 0);
    m_localePanel.add(&m_datePart3, 5, 2, 1, 1, 0);
    m_localePanel.add(&m_telephoneFormatLabel, 1, 3, 5, 1, 0);
    m_localePanel.add(&m_telephoneFormat, 1, 4, 5, 1, 0);
    m_localePanel.add(&m_telephoneExample, 6, 4, 1, 1, 0);
    m_localePanel.add(&m_telephoneHint, 1, 5, 6, 1, 0);
    // The choices must be in place before load() runs at the end of build(), because it selects
    // the stored parts by value.
    fillDateParts(m_datePart1);
    fillDateParts(m_datePart2);
    fillDateParts(m_datePart3);

    // Although it has no place in the layout, the box carries the stored flag from load() to
    // save(), so that a stored Y is still Y after a save.
    m_autoShip.setText(u"LBL_Automatically_ship_invoices_when_saved");
    load();
}

// A missing row or a failed read leaves the defaults: empty times, Month / Day / Year and the
// standard telephone mask.
void Shared_GeneralSetupPanel::load()
{
    SettingsValue values[] = {
        { u"starthour", vokString() },
        { u"endhour", vokString() },
        { u"startminute", vokString() },
        { u"endminute", vokString() },
        { u"autoshipinvoices", vokString() },
        { u"dateformatpart1", u"MONTH" },
        { u"dateformatpart2", u"DAY" },
        { u"dateformatpart3", u"YEAR" },
        { u"telephoneformat", kDefaultTelephoneFormat },
    };
    readSettingsRow(theApplication.getDatabase(), kGeneralSetupTable, values);
    // The names bind by position. A different number of entries does not compile, but two entries
    // swapped in the table above would compile and put values into the wrong fields.
    auto& [startHour, endHour, startMinute, endMinute, autoShip, part1, part2, part3, mask] = values;
    // One empty part replaces all three. Filling just the gap could repeat a part: DAY, empty,
    // YEAR would become DAY, DAY, YEAR, which save() refuses.
    if (part1.value.length() == 0 || part2.value.length() == 0 || part3.value.length() == 0) {
        part1.value = u"MONTH";
        part2.value = u"DAY";
        part3.value = u"YEAR";
    }
    if (mask.value.length() == 0)
        mask.value = kDefaultTelephoneFormat;

    m_startHour.setText(startHour.value);
    m_endHour.setText(endHour.value);
    m_startMinute.setText(startMinute.value);
    m_endMinute.setText(endMinute.value);
    m_datePart1.selectValue(part1.value);
    m_datePart2.selectValue(part2.value);
    m_datePart3.selectValue(part3.value);
    m_telephoneFormat.setText(mask.value);
    m_autoShip.setChecked(isYes(autoShip.value) ? 1 : 0);
    // Taken from the widgets and not from the values read, so that a value a widget shows
    // differently does not count as typing straight away.
    m_savedEntries = entries();
}

// Ends each entry with a line break to keep neighbours apart: hour 1 with minute 23 and hour 12
// with minute 3 would otherwise both give 123.
vokString Shared_GeneralSetupPanel::entries()
{
    vokString text;
    for (const vokString& entry : { m_startHour.getText(), m_startMinute.getText(), m_endHour.getText(),
             m_endMinute.getText(), m_datePart1.getSelectedValue(), m_datePart2.getSelectedValue(),
             m_datePart3.getSelectedValue(), m_telephoneFormat.getText(), vokString(m_autoShip.isChecked() ? u"Y" : u"N") })
        text += entry + u"\n";
    return text;
}

// Compares contents, so an entry that is changed and then put back no longer counts as unsaved.
bool Shared_GeneralSetupPanel::holdsUnsavedTyping()
{
    return !entries().equals(m_savedEntries);
}

void Shared_GeneralSetupPanel::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kSaveCommand)
        save();
}

int Shared_GeneralSetupPanel::save()
{
    struct Check {
        bool failed;
        const char16_t* text;
        const char16_t* caption;
    };
    const vokString part1 = m_datePart1.getSelectedValue();
    const vokString part2 = m_datePart2.getSelectedValue();
    const vokString part3 = m_datePart3.getSelectedValue();
    // The selection check comes first, so that a missing part is reported as missing and not as a
    // repeat. The three comparisons cover every pair: MONTH, DAY, MONTH passes the first and fails
    // the second. As there are three choices, parts that pass use year, month and day once each.
    const Check checks[] = {
        { m_datePart1.getSelectedIndex() < 0 || m_datePart2.getSelectedIndex() < 0 || m_datePart3.getSelectedIndex() < 0,
            u"Please select a valid date format", u"Missing date format" },
        { part1.equals(part2), u"Date part1 cannot be the same as date part 2", u"invalid date format" },
        { part1.equals(part3), u"Date part1 cannot be the same as date part 3", u"invalid date format" },
        { part2.equals(part3), u"Date part2 cannot be the same as date part 3", u"invalid date format" },
        { m_telephoneFormat.getText().length() == 0, u"Telephone format is not specified", u"invalid telephone format" },
    };
    for (const Check& check : checks) {
        if (check.failed) {
            showError(check.text, check.caption, 0);
            return 0;
        }
    }
    // The times go to number columns, which hold no other text, and bound the hours of a day.
    const std::pair<FieldRule, vokTextField*> times[] = {
        { FieldRule(u"Start Hour", FieldKind::Hour), &m_startHour },
        { FieldRule(u"Start Minute", FieldKind::Minute), &m_startMinute },
        { FieldRule(u"End Hour", FieldKind::Hour), &m_endHour },
        { FieldRule(u"End Minute", FieldKind::Minute), &m_endMinute },
    };
    FieldFailure failure;
    for (const auto& [rule, field] : times) {
        if (!checkField(rule, field->getText(), failure)) {
            showFieldFailure(*this, failure);
            return 0;
        }
    }
    // A mask cut to its column would format every telephone number with fewer digits.
    ColumnWidths widths(theApplication.getDatabase(), kGeneralSetupTable);
    if (!widths.fits(u"telephoneformat", m_telephoneFormat.getText(), captionFieldName(u"LBL_Telephone_Format:"), failure)) {
        showFieldFailure(*this, failure);
        return 0;
    }

    // These are the nine columns that load() reads. A column added in one place needs adding in
    // the other, or it would be shown and not stored, or stored and not shown.
    const SettingsValue values[] = {
        { u"starthour", m_startHour.getText() },
        { u"endhour", m_endHour.getText() },
        { u"startminute", m_startMinute.getText() },
        { u"endminute", m_endMinute.getText() },
        { u"autoshipinvoices", m_autoShip.isChecked() ? u"Y" : u"N" },
        { u"dateformatpart1", part1 },
        { u"dateformatpart2", part2 },
        { u"dateformatpart3", part3 },
        { u"telephoneformat", m_telephoneFormat.getText() },
    };
    // A failure returns before the snapshot is renewed, so the entries still count as unsaved and
    // can be saved again.
    if (Status status = writeSettingsRow(theApplication.getDatabase(), kGeneralSetupTable, values); !status) {
        showWarning(failureText(u"Error saving information", status), u"Error", 0);
        return 0;
    }
    m_savedEntries = entries();
    showInfo(u"Information Saved!", u"Saved", 0);
    return 1;
}
