#pragma once

// The "System Setup" tab of the system setup: the business hours and the locale settings (the
// order of the date parts and the telephone mask) of the one generalsetup row.

#include "framework/vokActionHandler.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class Shared_GeneralSetupPanel : public vokTablePanel, public vokActionHandler {
public:
    static constexpr int kSaveCommand = 1;

    Shared_GeneralSetupPanel();
    ~Shared_GeneralSetupPanel() override;

    void actionPerformed(ActionEvent& event) override;

    // Checks and writes the row: 1 when written. A failed write shows the database's error and
    // keeps what the panel shows.
    int save();
    // Whether an entry differs from what was read or last saved.
    bool holdsUnsavedTyping();

    vokTextField& getStartHour() { return m_startHour; }
    vokTextField& getStartMinute() { return m_startMinute; }
    vokTextField& getEndHour() { return m_endHour; }
    vokTextField& getEndMinute() { return m_endMinute; }
    vokComboBox& getDatePart(int index) { return index == 0 ? m_datePart1 : index == 1 ? m_datePart2 : m_datePart3; }
    vokTextField& getTelephoneFormat() { return m_telephoneFormat; }
    vokCheckBox& getAutoShip() { return m_autoShip; }
    vokButton& getSaveButton() { return m_saveButton; }

private:
    void build();
    void load();
    vokString entries();

    vokTablePanel m_hoursPanel;
    vokTablePanel m_localePanel;
    vokLabel m_startTimeLabel;
    vokLabel m_startColon;
    vokLabel m_startHint;
    vokLabel m_endTimeLabel;
    vokLabel m_endColon;
    vokLabel m_endHint;
    vokLabel m_dateFormatLabel;
    vokLabel m_firstSlash;
    vokLabel m_secondSlash;
    vokLabel m_telephoneFormatLabel;
    vokLabel m_telephoneExample;
    vokLabel m_telephoneHint;
    vokTextField m_startHour;
    vokTextField m_startMinute;
    vokTextField m_endHour;
    vokTextField m_endMinute;
    vokComboBox m_datePart1;
    vokComboBox m_datePart2;
    vokComboBox m_datePart3;
    vokTextField m_telephoneFormat;
    vokCheckBox m_autoShip; // filled and read, never placed: the user does not see it
    vokButton m_saveButton;
    vokString m_savedEntries;
};
