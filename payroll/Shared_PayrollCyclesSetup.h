#pragma once

// The payroll cycles: numbered pay periods with a first and a last day (YYYYMMDD). Cycles never
// share a day: a new or changed cycle whose dates touch another cycle is refused with a warning,
// both ends counting. Add Cycle and Edit Cycle ask for the dates; the grid shows every cycle.

#include "framework/vokDialog.h"
#include "payroll/PayrollCycleRows.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

#include <functional>

class Shared_PayrollCyclesSetup : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kDoneCommand = 2;
    static constexpr int kAddCommand = 3;
    static constexpr int kEditCommand = 4;

    // Asks for a start and an end date over the parent; 1 on OK with both set.
    using DatePrompt = std::function<int(vokWindow* parent, vokString& start, vokString& end)>;

    Shared_PayrollCyclesSetup();
    ~Shared_PayrollCyclesSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void addCycle();
    void editCycle();

    // Replaces the date range prompt (for a caller that takes the dates elsewhere).
    void setDatePrompt(DatePrompt prompt) { m_prompt = std::move(prompt); }

    vokTable& getGrid() { return m_grid; }
    vokButton& getButton(int command) { return m_buttons[command - 1]; }

private:
    void reopenGrid();

    vokTable m_grid;
    vokButton m_buttons[4];
    DatePrompt m_prompt;
};
