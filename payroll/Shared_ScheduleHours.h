#pragma once

// The time chooser of the schedules: a start and an end time in quarter hours, inside the
// station's business hours (table generalsetup).

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"

class Shared_ScheduleHours : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;

    Shared_ScheduleHours();
    ~Shared_ScheduleHours() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void actionPerformed(ActionEvent& event) override;

    // Runs the chooser over the parent; after an accepted OK the chosen times go to the four
    // values and the answer is 1, else 0 with the values unchanged. The values passed in do not
    // preselect anything.
    int chooseTimes(vokWindow* parent, int& startHour, int& startMinute, int& endHour, int& endMinute);
    // Takes the chosen times and closes, unless the end is not after the start.
    void onOk();

    int getResult() const { return m_result; }
    vokComboBox& getStartTimes() { return m_startTimes; }
    vokComboBox& getEndTimes() { return m_endTimes; }
    vokLabel& getBusinessHoursLine() { return m_businessHours; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void fillTimes();

    int m_startHour { 0 };
    int m_startMinute { 0 };
    int m_endHour { 0 };
    int m_endMinute { 0 };
    vokComboBox m_startTimes;
    vokComboBox m_endTimes;
    vokLabel m_title;
    vokLabel m_businessHours;
    vokLabel m_startLabel;
    vokLabel m_endLabel;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
