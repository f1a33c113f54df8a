#pragma once

// The day-closing editors of a date's rows that each name a chosen record (the price adjustments
// of store items, the paid-outs to vendors). The record is chosen in a lookup field, from a list
// (the lookup button) or in its setup (the plus button, where a missing one can be added first);
// a few figures are typed, and Add checks them and adds them as one row at once; the list shows
// the date's rows as the database holds them, the records by name, and Delete removes the
// selected one. A write that fails shows the database's error, keeps the fields and shows the
// rows again. Each editor is a description (DayGroupDescription): its table, layout, fields,
// checks and texts.

#include "framework/vokDataChangeHandler.h"
#include "framework/vokListHandler.h"
#include "station/DayClosingPanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokLookupField.h"
#include "widgets/vokTextField.h"

#include <memory>

struct DayGroupChoice;
struct DayGroupDescription;

class DayGroupEditor : public DayClosingPanel, public vokDataChangeHandler, public vokListHandler {
public:
    ~DayGroupEditor() override;

    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void plusButtonPressed(vokComponent* source) override;
    void listNotification(vokComponent* source) override;
    void lookupButtonPressed(vokComponent* source) override;

    void addEntry();
    void deleteEntry();
    // Empties the typed fields; the chosen record and the computed figures stay.
    void clear() override;
    // The typed fields are what clear empties; their save is Add.
    bool holdsTypedEntry() override;
    void saveTypedEntry() override;

    vokLookupField& getChoiceField() { return m_choiceField; }
    // A figure field, in the order the description lists them.
    vokTextField& getField(int index) { return m_fields[static_cast<std::size_t>(index)]; }
    vokButton& getAddButton() { return m_addButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }

protected:
    // The description outlives the editor: each editor's is a constant of its own.
    explicit DayGroupEditor(const DayGroupDescription& description);

private:
    void openList() override;
    void take(const DayGroupChoice& choice);

    const DayGroupDescription& m_description;
    vokLabel m_choiceCaption;
    vokLookupField m_choiceField;
    std::unique_ptr<vokLabel[]> m_captions;
    std::unique_ptr<vokTextField[]> m_fields;
    vokButton m_deleteButton;
    vokButton m_addButton;
};
