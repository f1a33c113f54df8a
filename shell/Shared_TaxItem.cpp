#include "shell/Shared_TaxItem.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr int kRight = 2;

}

Shared_TaxItem::Shared_TaxItem()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
}

Shared_TaxItem::~Shared_TaxItem() = default;

int Shared_TaxItem::run(vokWindow* parent, vokString& name, vokString& rate)
{
    m_startName = name;
    m_startRate = rate;
    showModal(parent);
    if (m_accepted != 1)
        return 0;
    name = m_name.getText();
    rate = m_rate.getText();
    return 1;
}

void Shared_TaxItem::buildUI(WindowEvent&)
{
    setSize(400, 160);
    setTitle(u"LBL_Tax_Code_Setup");
    setCentered(1);
    m_accepted = 0;
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, nullptr);
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, nullptr);
    m_nameLabel.setText(u"LBL_Tax_Code_Name:");
    m_nameLabel.setAlignment(kRight);
    m_rateLabel.setText(u"LBL_Tax_Code_Rate:");
    m_rateLabel.setAlignment(kRight);
    m_rate.setNumericMode(6);

    const int rowHeight = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 120, vokTablePanel::kFillSize, 80, 80 }, { rowHeight, rowHeight, 10, rowHeight });
    pane->add(&m_nameLabel, 0, 0, 1, 1, 0);
    pane->add(&m_name, 1, 0, 3, 1, 0);
    pane->add(&m_rateLabel, 0, 1, 1, 1, 0);
    pane->add(&m_rate, 1, 1, 1, 1, 0);
    pane->add(&m_okButton, 2, 3, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 3, 1, 1, 0);
    m_name.setText(m_startName);
    m_rate.setText(m_startRate);
}

void Shared_TaxItem::onEnterKey()
{
    // A name, which the code is chosen by, within its column and a percentage of the sale; the
    // editor stays open with what was typed until it holds them.
    ColumnWidths widths(theApplication.getDatabase(), u"taxcodes");
    const vokString rateName = captionFieldName(u"LBL_Tax_Code_Rate:");
    FieldRule rule(rateName, FieldKind::Rate, FieldEntry::Required);
    rule.bounds.maximum = 100;
    rule.width = widths.of(u"taxpercent");
    FieldFailure failure;
    if (!widths.fits(u"taxname", m_name.getText(), captionFieldName(u"LBL_Tax_Code_Name:"), FieldEntry::Required, failure)
        || !checkField(rule, m_rate.getText(), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    m_accepted = 1;
    closeWindow();
}

void Shared_TaxItem::actionPerformed(ActionEvent& event)
{
    dispatchOkCancel(*this, event);
}
