#pragma once

// The fuel price changes of one date (table fuel_prices, one row per date and time of day): the
// twenty prices of a change and its hour and minute are typed into the fields and saved at
// once; Edit Selection loads a listed change back into the fields, and saving it then rewrites
// that row, also under a new time; Delete removes the selected change. The list shows the
// date's rows as the database holds them: a save or delete that fails shows the database's
// error, keeps the fields and shows the rows again.

#include "station/DayClosingPanel.h"
#include "station/PriceChangeTime.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_GasStationWizard_GradePrices : public DayClosingPanel {
public:
    Shared_GasStationWizard_GradePrices();
    ~Shared_GasStationWizard_GradePrices() override;

    void actionPerformed(ActionEvent& event) override;

    void savePriceChange();
    void deleteSelected();
    void editSelection();
    void clear() override;
    bool holdsTypedEntry() override;
    void saveTypedEntry() override;

    int isEditing() const { return m_editing; }
    vokString getLoadedTime() const { return m_loadedTime; }
    vokTextField& getHourField() { return m_fields[0]; }
    vokTextField& getMinuteField() { return m_fields[1]; }
    // A price field in the order of gradePriceColumn.
    vokTextField& getPriceField(int price);
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getDeleteButton() { return m_deleteButton; }
    vokButton& getEditButton() { return m_editButton; }

private:
    // The first listed row whose time is the text, or -1.
    int findTime(const vokString& time);
    // The fields' texts, trimmed.
    vokString entries();

    int m_editing { 0 };
    vokString m_loadedTime;
    // The fields as Edit Selection filled them.
    vokString m_loadedEntries;
    vokLabel m_selfServiceCaption;
    vokLabel m_fullServiceCaption;
    vokLabel m_selfCashCaption;
    vokLabel m_selfCreditCaption;
    vokLabel m_fullCashCaption;
    vokLabel m_fullCreditCaption;
    vokLabel m_gradeCaptions[5];
    vokLabel m_hourCaption;
    vokLabel m_minuteCaption;
    // Hour, minute, then the twenty prices.
    vokTextField m_fields[2 + kGradePriceCount];
    vokButton m_saveButton;
    vokButton m_deleteButton;
    vokButton m_editButton;
};
