#pragma once

// The payroll cycles: numbered pay periods with a first and a last day (YYYYMMDD). Cycles never
// share a day: a new or changed cycle whose dates touch another cycle is refused with a warning,
// both ends counting. Add Cycle and Edit Cycle ask for the dates; the grid shows every cycle.

#include "framework/vokDialog.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"

#include <functional>

class vokDatabase;

// What a cycle write made of the dates: the number written, or the warning and caption that
// refuse the dates or report the failed write (then nothing was written).
struct PayrollCycleWrite {
    vokString cycleId;
    vokString message;
    vokString caption;
    bool ok() const { return message.length() == 0; }
};

// Adds a cycle under one more than the largest number present (1 for the first).
PayrollCycleWrite addPayrollCycle(vokDatabase* database, const vokString& start, const vokString& end);
// Gives the cycle of that number new dates, checked against every other cycle.
PayrollCycleWrite changePayrollCycle(vokDatabase* database, const vokString& cycleId, const vokString& start,
    const vokString& end);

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
