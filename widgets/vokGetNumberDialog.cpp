/*
 * Asks for a number and closes only once the text passes two checks, first its form and then its
 * range. A failed check shows a warning and leaves the dialog open with the text as typed. No
 * value is stored here: the caller reads the text from getField after seeing getOkFlag at 1.
 */
#include "widgets/vokGetNumberDialog.h"

#include "framework/PlainDecimal.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

#include <cmath>

vokGetNumberDialog::vokGetNumberDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokGetNumberDialog::~vokGetNumberDialog() = default;

void vokGetNumberDialog::setRange(double minimum, double maximum, int decimals)
{
    if (maximum < minimum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    m_decimals = decimals;
    m_numberField.setNumericMode(decimals);
    m_rangeText.format(u"[Min Value = %0.0f]  [Max Value = %0.0f]", minimum, maximum);
}

void vokGetNumberDialog::buildUI(WindowEvent&)
{
    setSize(400, 185);
    setCentered(1);
    m_okFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    setUpPromptLabel(m_promptLabel, m_prompt);
    // Without a call to setRange this text is empty, although the default limits still apply.
    m_rangeLabel.setText(m_rangeText);
    m_numberField.setNumericMode(m_decimals);
    // The field is appended to as typed: what is typed replaces the value it was given instead.
    m_numberField.selectAll();
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 10, 20, 10, { kFillTrack, kFillTrack, 100, 100 }, { 25, 25, 25, 15, 25 });
    pane.add(&m_promptLabel, 0, 0, 4, 1, 0);
    pane.add(&m_numberField, 0, 1, 4, 1, 0);
    pane.add(&m_rangeLabel, 0, 2, 4, 1, 0);
    pane.add(&m_ok, 2, 4, 1, 1, 0);
    pane.add(&m_cancel, 3, 4, 1, 1, 0);
}

void vokGetNumberDialog::acceptValue()
{
    // The caller takes the text as typed: one that is no plain number of the allowed decimals
    // would be read as part of itself or rounded.
    vokString text = m_numberField.getText();
    // The bounds are infinite so that only the form of the text can fail here; a number out of
    // range then gets its own warning below.
    const DecimalBounds anyValue { -HUGE_VAL, HUGE_VAL, m_decimals };
    double value = 0;
    if (!readPlainDecimal(text, anyValue, value)) {
        vokString warning = m_decimals > 0
            ? vokString(u"Please enter a number with at most ") + vokString(m_decimals) + u" decimals."
            : vokString(u"Please enter a whole number.");
        showWarning(warning, u"Please enter a new value.", 0);
        return;
    }
    // Both limits are allowed values: with 0 to 100, the text "100" is accepted and "101" is
    // warned about.
    if (value < m_minimum || value > m_maximum) {
        showWarning(u"Value is outside of the allowed range.", u"Please enter a new value.", 0);
        return;
    }
    m_okFlag = 1;
    closeWindow();
}

void vokGetNumberDialog::onEnterKey()
{
    acceptValue();
}

void vokGetNumberDialog::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
