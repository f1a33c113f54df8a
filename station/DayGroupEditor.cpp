#include "station/DayGroupEditor.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "station/StationInternal.h"

#include <vector>

namespace {

constexpr int kAddCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kRightAligned = 2;

bool passes(const DayGroupCheck& check, const vokString& text, FieldFailure& failure)
{
    if (check.kind)
        return checkField(FieldRule(check.name, *check.kind), text, failure);
    return checkTextFits(check.name, text, check.width, failure);
}

}

DayGroupEditor::DayGroupEditor(const DayGroupDescription& description)
    : DayClosingPanel(description.table, description.title)
    , m_description(description)
    , m_captions(std::make_unique<vokLabel[]>(description.fields.size()))
    , m_fields(std::make_unique<vokTextField[]>(description.fields.size()))
{
    auto place = [this](vokComponent& component, const PanelCell& cell) {
        add(&component, cell.column, cell.row, cell.columns, cell.rows, 0);
    };
    int formRow = theApplication.getRowHeight();
    for (int width : description.columnWidths)
        addColumn(width);
    for (int height : description.rowHeights)
        addRow(height == kFormRowHeight ? formRow : height);

    add(&m_title, 0, 0, static_cast<int>(description.columnWidths.size()), 1, 0);
    const DayGroupChooser& chooser = description.chooser;
    setUpCaption(m_choiceCaption, chooser.caption, kRightAligned);
    place(m_choiceCaption, chooser.captionCell);
    m_choiceField.setListHandler(this);
    m_choiceField.setPlusVisible(1);
    place(m_choiceField, chooser.fieldCell);
    place(m_dateLabel, chooser.dateCell);
    for (std::size_t i = 0; i < description.fields.size(); ++i) {
        const DayGroupField& field = description.fields[i];
        setUpCaption(m_captions[i], field.caption, kRightAligned);
        place(m_captions[i], field.captionCell);
        place(m_fields[i], field.fieldCell);
        if (!field.column) {
            setUpComputedCaption(m_captions[i]);
            m_fields[i].setEnabled(0);
        } else if (description.figures) {
            m_fields[i].setDataChangeHandler(this);
        }
    }
    setUpButton(m_addButton, description.add.text, kAddCommand, u"\\button_add.gif", this);
    place(m_addButton, description.add.cell);

    m_list.setTitle(description.listTitle);
    for (const StationGridColumn& column : description.listColumns)
        addGridColumn(m_list, column.field, column.title, column.width, column.alignment, 0, column.type,
            column.scratchWidth);
    place(m_list, description.listCell);
    setUpButton(m_deleteButton, description.remove.text, kDeleteCommand, u"\\button_delete.gif", this);
    place(m_deleteButton, description.remove.cell);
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
    if (!m_description.figures)
        return;
    for (std::size_t i = 0; i < m_description.fields.size(); ++i) {
        if (m_description.fields[i].column && event.sourceId == m_fields[i].getId()) {
            m_description.figures(*this);
            return;
        }
    }
}

void DayGroupEditor::plusButtonPressed(vokComponent* source)
{
    DayGroupChoice choice;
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
    if (m_description.chooser.priceField >= 0)
        getField(m_description.chooser.priceField).setText(choice.price);
}

void DayGroupEditor::clear()
{
    for (int field : m_description.clearOrder)
        getField(field).setText(vokString());
}

void DayGroupEditor::openList()
{
    // The records' names are read with every load, so that one added since shows by name.
    const DayGroupChooser& chooser = m_description.chooser;
    (void)m_list.setColumnLookup(chooser.column, chooser.lookupTable, chooser.lookupKey, chooser.lookupName, 1);
    DayClosingPanel::openList();
}

void DayGroupEditor::addEntry()
{
    vokString chosenName;
    vokString chosen;
    (void)m_choiceField.getValue(chosenName, chosen);
    std::vector<vokString> texts;
    for (std::size_t i = 0; i < m_description.fields.size(); ++i)
        texts.push_back(m_fields[i].getText());
    // Empty and too small figures have their own messages below; a text that is no figure of its
    // field at all is refused by name first.
    for (const DayGroupCheck& check : m_description.checks) {
        FieldFailure failure;
        if (chosen.length() != 0 && !passes(check, texts[static_cast<std::size_t>(check.field)], failure)) {
            showFieldFailure(*this, failure);
            return;
        }
    }
    if (std::optional<DayGroupRefusal> refusal = m_description.rule(chosen, texts)) {
        showError(refusal->text, refusal->caption, 0);
        return;
    }
    CellValues values = { { u"sdate", m_date } };
    if (m_description.employeeColumn)
        values.push_back({ m_description.employeeColumn, theApplication.getEmployeeNumber() });
    values.push_back({ m_description.chooser.column, chosen });
    for (std::size_t i = 0; i < m_description.fields.size(); ++i) {
        if (const char16_t* column = m_description.fields[i].column)
            values.push_back({ column, texts[i] });
    }
    if (!m_list.addRow() || !writeCurrentRow(m_list, values)) {
        showWriteError(m_description.saveFailure);
        return;
    }
    clear();
}

void DayGroupEditor::deleteEntry()
{
    deleteCurrentRow(m_description.deleteFailure);
}
