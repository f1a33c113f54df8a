/*
 * Builds a dialog of fixed size around a report panel. The constructor does the whole layout, so
 * the panel is in place before showReport hands it a date to compute. The one command handled is
 * that of the Done button, which closes the window.
 */
#include "station/App_ShortOverReport.h"

#include "framework/vokTablePanel.h"

namespace {

constexpr int kDoneCommand = 1;

}

App_ShortOverReport::App_ShortOverReport()
{
    setDefaultButton(m_doneButton);
    buildDialog();
}

App_ShortOverReport::~App_ShortOverReport() = default;

void App_ShortOverReport::buildDialog()
{
    setSize(1200, 1000);
    setTitle(u"LBL_Short_Over_Report");
    setCentered(1);
    m_doneButton.setText(u"LBL_Done");
    m_doneButton.setCommandId(kDoneCommand);
    m_doneButton.setActionHandler(this);
    vokTablePanel* pane = getContentPane();
    // Without a content pane, the title, size and button command are set but nothing is placed.
    if (!pane)
        return;
    pane->setInsets(20, 20, 20, 20);
    pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(100);
    pane->addRow(vokTablePanel::kFillSize);
    pane->addRow(10);
    pane->addRow(25);
    pane->add(&m_panel, 0, 0, 2, 1, 0);
    pane->add(&m_doneButton, 1, 2, 1, 1, 0);
}

void App_ShortOverReport::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == kDoneCommand)
        closeWindow();
}

void App_ShortOverReport::showReport(vokString date)
{
    m_panel.computeShortOver(date);
}
