/*
 * Builds the full-screen label dialog and fills the sheet through the derived class's addLabel,
 * either once for the preview or repeatedly for a print. Both paths call checkFields first and
 * then prepareSheet, which empties the sheet and turns its painting off. Each path must turn
 * painting on again when it has finished.
 */
#include "inventory/LabelMakerDialog.h"

#include "common/FieldCheck.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "inventory/InventoryInternal.h"

using namespace inventory_internal;

LabelMakerDialog::LabelMakerDialog() = default;

LabelMakerDialog::~LabelMakerDialog() = default;

void LabelMakerDialog::buildUI(WindowEvent&)
{
    setMaximized();
    setTitle(u"LBL_Label_Maker");
    m_sheetKind = 1;
    setUpButton(m_doneButton, this, u"LBL_Done", kDoneCommand, u"\\button_close.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    m_pagesLabel.setText(u"LBL_Number_of_Pages");
    m_pagesLabel.setAlignment(kLeft);

    int rowHeight = theApplication.getRowHeight();
    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(140);
    for (int column = 0; column < 6; ++column)
        pane->addColumn(vokTablePanel::kFillSize);
    // With the one column and six fill columns above, these four make eleven, which is why the
    // sheet spans 11 and the buttons sit in columns 9 and 10.
    for (int width : { 30, 140, 90, 90 })
        pane->addColumn(width);
    for (int height : { rowHeight, rowHeight, rowHeight, rowHeight, 5, vokTablePanel::kFillSize, 5, 30 })
        pane->addRow(height);
    pane->add(&m_pagesLabel, 0, 3, 1, 1, 0);
    pane->add(&m_pagesField, 1, 3, 2, 1, 0);
    pane->add(&m_sheet, 0, 5, 11, 1, 0);
    pane->add(&m_printButton, 9, 7, 1, 1, 0);
    pane->add(&m_doneButton, 10, 7, 1, 1, 0);
    placeFields(*pane);
}

void LabelMakerDialog::prepareSheet()
{
    m_sheet.setPaintEnabled(0);
    m_sheet.removeAllLabels();
    if (m_sheetKind == 1)
        m_sheet.useThirtyLabelSheet();
    else
        m_sheet.useEightyLabelSheet();
    m_sheet.setLabelFont(u"Times New Roman", 8, 0, 0, 0);
}

void LabelMakerDialog::render()
{
    // Incomplete entries leave the present preview untouched, since nothing has been cleared yet.
    if (!checkFields())
        return;
    prepareSheet();
    for (int label = 0; label < labelsPerSheet(); ++label)
        addLabel();
    m_sheet.setPaintEnabled(1);
}

void LabelMakerDialog::printLabels()
{
    int pages = m_pagesField.getText().toInt();
    if (pages < 1) {
        showWarning(u"Please choose how many pages you wish to print", vokString(), 0);
        return;
    }
    // A count beyond any real print would otherwise run for hours and overflow the label count.
    if (pages > kMaximumPages) {
        showWarning(u"Please choose at most 1000 pages to print at a time", vokString(), 0);
        return;
    }
    // The count is read as a number: "2.5" or "5x" would print another count than typed.
    FieldRule count(captionFieldName(u"LBL_Number_of_Pages"), FieldKind::WholeNumber);
    count.bounds = { 1, kMaximumPages, 0 };
    count.noun = u"a number of pages";
    if (FieldFailure failure; !checkField(count, m_pagesField.getText(), failure)) {
        showFieldFailure(*this, failure);
        return;
    }
    if (!checkFields())
        return;
    prepareSheet();
    if (m_sheet.beginPrint() == 1) {
        int perSheet = labelsPerSheet();
        // Two pages of the 30-label sheet give 60 labels, sent out after the 30th and the 60th.
        // The largest run, 1000 pages of 80, is 80000 and fits an int.
        int total = pages * perSheet;
        for (int label = 0; label < total; ++label) {
            addLabel();
            // This counts on addLabel putting exactly one entry on the sheet: the total is a
            // multiple of perSheet, so no part-filled sheet is left at the end.
            if (static_cast<int>(m_sheet.getEntries().size()) == perSheet) {
                m_sheet.print();
                m_sheet.removeAllLabels();
            }
        }
        m_sheet.endPrint();
    }
    // Also reached when the print did not begin, because prepareSheet has already turned painting
    // off.
    m_sheet.setPaintEnabled(1);
    // The preview and the print share one sheet, so the preview has to be filled again.
    render();
}
