#pragma once

// What the two label makers share: a full-screen dialog with a preview of one label sheet, the
// Print and Done buttons, and the run that prepares the sheet, checks the entries and prints as
// many sheets as the pages field asks for, one label at a time.

#include "framework/vokDialog.h"
#include "reports/vokMailingLabels.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class LabelMakerDialog : public vokDialog {
public:
    static constexpr int kPrintCommand = 2;
    static constexpr int kDoneCommand = 3;
    // Sheets that one print may ask for.
    static constexpr int kMaximumPages = 1000;

    ~LabelMakerDialog() override;

    void buildUI(WindowEvent& event) override;

    // Renders one sheet into the preview when the entries are complete.
    void render();
    void printLabels();

    vokMailingLabels& getSheet() { return m_sheet; }
    vokTextField& getPagesField() { return m_pagesField; }
    vokButton& getPrintButton() { return m_printButton; }
    vokButton& getDoneButton() { return m_doneButton; }
    int getSheetKind() const { return m_sheetKind; }
    void setSheetKind(int kind) { m_sheetKind = kind; }
    int labelsPerSheet() const { return m_sheetKind == 1 ? 30 : 80; }

protected:
    LabelMakerDialog();

    // The dialog's own fields and their places on the shared grid.
    virtual void placeFields(vokTablePanel& pane) = 0;
    // False, after telling the user what is missing, when a field is not filled in.
    virtual bool checkFields() = 0;
    virtual void addLabel() = 0;

    vokMailingLabels m_sheet;
    vokLabel m_pagesLabel;
    vokTextField m_pagesField;
    int m_sheetKind { 1 };
    vokButton m_doneButton;
    vokButton m_printButton;

private:
    void prepareSheet();
};
