/*
 * Runs an editor entirely from its DayGroupDescription: the constructor builds captions, fields,
 * buttons and list columns from it, and the handlers look up their callbacks, columns and messages
 * there. A choice from the list or the setup goes through take into the lookup field. Add collects
 * the texts, passes them through the format checks and then the editor's rule, and writes one row.
 * Field numbers in the description, such as those in clearOrder and checks, are indexes into
 * entry.fields, and m_fields and m_captions run parallel to it.
 */
#include "station/DayGroupEditor.h"

#include "common/FieldCheck.h"
#include "framework/StringHelpers.h"
#include "framework/vokApplication.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kAddCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kRightAligned = 2;

// A check with a kind tests the text against the rule of that kind; one without a kind only tests
// that the text fits the check's width.
bool passes(const DayGroupCheck& check, const vokString& text, FieldFailure& failure)
{
    if (check.kind)
        return checkField(FieldRule(check.name, *check.kind), text, failure);
    return checkTextFits(check.name, text, check.width, failure);
}

}

// Both arrays are sized once from the description, so its number of fields must not change while
// the editor exists. The components are members or array elements and are handed to the panel by
// address.
DayGroupEditor::DayGroupEditor(const DayGroupDescription& description)
    : DayClosingPanel(description.panel.table, description.panel.title)
    , m_description(description)
    , m_captions(std::make_unique<vokLabel[]>(description.entry.fields.size()))
    , m_fields(std::make_unique<vokTextField[]>(description.entry.fields.size()))
{
    auto place = [this](vokComponent& component, const PanelCell& cell) {
        add(&component, cell.column, cell.row, cell.columns, cell.rows, 0);
    };
    int formRow = theApplication.getRowHeight();
    for (int width : description.panel.columnWidths)
        addColumn(width);
    // kFormRowHeight is a marker, not a height: a row that carries it gets the application's row
    // height, and other values are used as given.
    for (int height : description.panel.rowHeights)
        addRow(height == kFormRowHeight ? formRow : height);

    add(&m_title, 0, 0, static_cast<int>(description.panel.columnWidths.size()), 1, 0);
    const DayGroupChooser& chooser = description.chooser;
    setUpCaption(m_choiceCaption, chooser.caption, kRightAligned);
    place(m_choiceCaption, chooser.captionCell);
    m_choiceField.setListHandler(this);
    m_choiceField.setPlusVisible(1);
    place(m_choiceField, chooser.fieldCell);
    place(m_dateLabel, chooser.dateCell);
    for (std::size_t i = 0; i < description.entry.fields.size(); ++i) {
        const DayGroupField& field = description.entry.fields[i];
        setUpCaption(m_captions[i], field.caption, kRightAligned);
        place(m_captions[i], field.captionCell);
        place(m_fields[i], field.fieldCell);
        // A field without a table column holds a computed figure: it is disabled and gets no
        // change handler. Fields with a column report their changes only when the description has
        // a figures callback.
        if (!field.column) {
            setUpComputedCaption(m_captions[i]);
            m_fields[i].setEnabled(0);
        } else if (description.entry.figures) {
            m_fields[i].setDataChangeHandler(this);
        }
    }
    setUpButton(m_addButton, description.entry.add.text, kAddCommand, u"\\button_add.gif", this);
    place(m_addButton, description.entry.add.cell);

    m_list.setTitle(description.list.title);
    for (const StationGridColumn& column : description.list.columns)
        addGridColumn(m_list, column.field, column.title, column.width, column.alignment, 0, column.type,
            column.scratchWidth);
    place(m_list, description.list.cell);
    setUpButton(m_deleteButton, description.list.remove.text, kDeleteCommand, u"\\button_delete.gif", this);
    place(m_deleteButton, description.list.remove.cell);
}

DayGroupEditor::~DayGroupEditor() = default;

void DayGroupEditor::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kAddCommand)
        addEntry();
    else if (event.sourceId == kDeleteCommand)
        deleteEntry();
}

void DayGroupEditor::dataChanged(ChangeEvent& event)
{
    if (!m_description.entry.figures)
        return;
    // Only a change in a stored field computes the figures again. Passing over the computed ones
    // keeps the callback from being set off by the texts it writes itself.
    for (std::size_t i = 0; i < m_description.entry.fields.size(); ++i) {
        if (m_description.entry.fields[i].column && event.sourceId == m_fields[i].getId()) {
            m_description.entry.figures(*this);
            return;
        }
    }
}

void DayGroupEditor::plusButtonPressed(vokComponent* source)
{
    DayGroupChoice choice;
    // When the callback returns false the earlier choice and its price stay untouched.
    if (source == &m_choiceField && m_description.chooser.fromSetup(getWindow(), choice))
        take(choice);
}

void DayGroupEditor::listNotification(vokComponent*)
{
}

void DayGroupEditor::lookupButtonPressed(vokComponent* source)
{
    DayGroupChoice choice;
    if (source == &m_choiceField && m_description.chooser.fromList(getWindow(), choice))
        take(choice);
}

void DayGroupEditor::take(const DayGroupChoice& choice)
{
    m_choiceField.setValue(choice.name, choice.number);
    // A negative priceField means that the editor has no price to fill in; otherwise it is the
    // index of the field that takes the choice's price.
    if (m_description.chooser.priceField >= 0)
        getField(m_description.chooser.priceField).setText(choice.price);
}

void DayGroupEditor::clear()
{
    for (int field : m_description.entry.clearOrder)
        getField(field).setText(vokString());
}

bool DayGroupEditor::holdsTypedEntry()
{
    // The loop uses the same list as clear, so a successful Add makes this false, which
    // DayClosingDialog::saveUnsavedWork depends on. Blanks alone do not count as typed.
    for (int field : m_description.entry.clearOrder)
        if (trimmed(getField(field).getText()).length() > 0)
            return true;
    return false;
}

void DayGroupEditor::saveTypedEntry()
{
    addEntry();
}

void DayGroupEditor::openList()
{
    // The records' names are read with every load, so that one added since shows by name.
    const DayGroupChooser& chooser = m_description.chooser;
    // The lookup is set before the base class opens the list, so that the rows are loaded with the
    // fresh names.
    m_list.setColumnLookup(chooser.column, chooser.lookupTable, chooser.lookupKey, chooser.lookupName, 1);
    DayClosingPanel::openList();
}

void DayGroupEditor::addEntry()
{
    vokString chosenName;
    vokString chosen;
    m_choiceField.getValue(chosenName, chosen);
    std::vector<vokString> texts;
    for (std::size_t i = 0; i < m_description.entry.fields.size(); ++i)
        texts.push_back(m_fields[i].getText());
    // Empty and too small figures have their own messages below; a text that is no figure of its
    // field at all is refused by name first.
    for (const DayGroupCheck& check : m_description.entry.checks) {
        // Without a chosen record the format checks are passed over, so that the rule below is the
        // one to judge the missing choice.
        FieldFailure failure;
        if (chosen.length() != 0 && !passes(check, texts[static_cast<std::size_t>(check.field)], failure)) {
            showFieldFailure(*this, failure);
            return;
        }
    }
    if (std::optional<DayGroupRefusal> refusal = m_description.entry.rule(chosen, texts)) {
        showError(refusal->text, refusal->caption, 0);
        return;
    }
    // The row gets the date, the employee number if the description names a column for it, the
    // chosen record's number and the stored fields. Computed fields have no column and are left
    // out.
    CellValues values = { { u"sdate", m_date } };
    if (m_description.writes.employeeColumn)
        values.push_back({ m_description.writes.employeeColumn, theApplication.getEmployeeNumber() });
    values.push_back({ m_description.chooser.column, chosen });
    for (std::size_t i = 0; i < m_description.entry.fields.size(); ++i) {
        if (const char16_t* column = m_description.entry.fields[i].column)
            values.push_back({ column, texts[i] });
    }
    // The row is added first because writeCurrentRow fills the list's current row. If either step
    // fails, the return comes before clear, so the typed figures can be tried again.
    if (!m_list.addRow() || !writeCurrentRow(m_list, values)) {
        showWriteError(m_description.writes.saveFailure);
        return;
    }
    clear();
}

void DayGroupEditor::deleteEntry()
{
    deleteCurrentRow(m_description.writes.deleteFailure);
}
