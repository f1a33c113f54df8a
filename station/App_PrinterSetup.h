#pragma once

// The station's printers: the report printer, and the station printer with its port and its
// receipt and active flags, chosen among the machine's printers. The dialog opens on what the
// printers file holds; Save writes both records to it (see PrinterSettings) and closes, a
// refused or failed save keeps the choices. Cancel writes nothing.

#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokCheckBox.h"
#include "widgets/vokComboBox.h"
#include "widgets/vokLabel.h"

class App_PrinterSetup : public vokDialog {
public:
    App_PrinterSetup();
    ~App_PrinterSetup() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    // Changed since it was shown; its save is the default button.
    bool holdsUnsavedWork() override;

    void save();
    void cancel();

    vokComboBox& getReportPrinterChoice() { return m_reportPrinterChoice; }
    vokComboBox& getStationPrinterChoice() { return m_stationPrinterChoice; }
    vokCheckBox& getReceiptBox() { return m_receiptBox; }
    vokCheckBox& getActiveBox() { return m_activeBox; }
    vokComboBox& getPortChoice() { return m_portChoice; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    void showSavedSettings();

    vokTablePanel m_reportPanel;
    vokComboBox m_reportPrinterChoice;
    vokLabel m_stationPrinterCaption;
    vokLabel m_reportPrinterCaption;
    vokLabel m_reportLine1;
    vokLabel m_reportLine2;
    vokTablePanel m_stationPanel;
    vokComboBox m_stationPrinterChoice;
    vokCheckBox m_receiptBox;
    vokCheckBox m_activeBox;
    vokComboBox m_portChoice;
    vokButton m_saveButton;
    vokButton m_cancelButton;
};
