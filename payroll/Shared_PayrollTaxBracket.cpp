/*
 * Edits one tax bracket as three texts: the constructor stores the given values, buildUI copies
 * them into the fields, and OK copies the fields back and marks the entry accepted. Cancel closes
 * without touching the stored values, so they remain those passed in.
 */
#include "payroll/Shared_PayrollTaxBracket.h"

#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;

}

Shared_PayrollTaxBracket::Shared_PayrollTaxBracket(const vokString& start, const vokString& end, const vokString& rate)
    : m_start(start)
    , m_end(end)
    , m_rate(rate)
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_PayrollTaxBracket::~Shared_PayrollTaxBracket() = default;

void Shared_PayrollTaxBracket::buildUI(WindowEvent&)
{
    setSize(450, 150);
    setCentered(1);
    setTitle(u"LBL_Tax_Bracket");
    setUpOkCancel(m_okButton, m_cancelButton, this, ButtonImages::Shown);
    vokTablePanel* pane = getContentPane();
    if (!pane)
        return;
    int h = theApplication.getRowHeight();
    pane->setInsets(20, 20, 20, 20);
    for (int width : { vokTablePanel::kFillSize, 120, 100 })
        pane->addColumn(width);
    for (int row = 0; row < 3; ++row)
        pane->addRow(h);
    // Holds references to the members, so the loop below sets up the real labels and fields.
    // Adding a line here also needs another row in the loop above, which makes three.
    struct Line {
        vokLabel& label;
        const char16_t* text;
        vokTextField& field;
        const vokString& value;
    };
    const Line lines[] = {
        { m_startLabel, u"LBL_Bracket_Start_Amount", m_startField, m_start },
        { m_endLabel, u"LBL_Bracket_End_Amount", m_endField, m_end },
        { m_rateLabel, u"LBL_Bracket_Tax_Rate", m_rateField, m_rate },
    };
    int row = 0;
    for (const Line& line : lines) {
        line.label.setText(line.text);
        line.label.setAlignment(kRight);
        line.field.setText(line.value);
        pane->add(&line.label, 0, row, 1, 1, 0);
        pane->add(&line.field, 1, row, 1, 1, 0);
        ++row;
    }
    // The buttons share the rows of the first two fields, in the column to their right.
    pane->add(&m_okButton, 2, 0, 1, 1, 0);
    pane->add(&m_cancelButton, 2, 1, 1, 1, 0);
}

void Shared_PayrollTaxBracket::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kOkCommand)
        acceptEntry();
    else if (event.sourceId == kCancelCommand)
        requestClose();
}

// The texts are taken as typed, without being read as numbers. They are copied and the flag is set
// before the close is requested, so whoever looks after the run finds both in place.
void Shared_PayrollTaxBracket::acceptEntry()
{
    m_start = m_startField.getText();
    m_end = m_endField.getText();
    m_rate = m_rateField.getText();
    m_accepted = 1;
    requestClose();
}
