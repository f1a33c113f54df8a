#include "widgets/vokFileDialog.h"

#include "framework/vokTablePanel.h"
#include "widgets/StockDialogParts.h"

vokFileDialog::vokFileDialog()
{
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
}

vokFileDialog::~vokFileDialog() = default;

void vokFileDialog::setMultiSelect(int flag)
{
    m_browser.setMultiSelect(flag);
}

void vokFileDialog::setFolderMode(int flag)
{
    m_folderMode = flag;
    m_browser.setFolderMode(flag);
}

void vokFileDialog::getSelectedFiles(std::vector<vokString>& paths)
{
    m_browser.getSelection(paths);
}

void vokFileDialog::buildUI(WindowEvent&)
{
    setSize(800, 520);
    setTitle(u"LBL_File_Browser");
    setCentered(1);
    m_resultFlag = 0;
    setUpOkCancel(m_ok, m_cancel, this, ButtonImages::Shown);
    m_fileNameLabel.setText(u"LBL_File_Name:");
    vokTablePanel& pane = *getContentPane();
    setUpPane(pane, 20, 20, 20, 20, { 120, kFillTrack, 20, 100, 5, 100 }, { kFillTrack, 10, 30 });
    pane.add(&m_browser, 0, 0, 6, 1, 0);
    if (!m_folderMode) {
        pane.add(&m_fileNameLabel, 0, 2, 1, 1, 0);
        pane.add(&m_fileNameField, 1, 2, 1, 1, 0);
    }
    pane.add(&m_ok, 3, 2, 1, 1, 0);
    pane.add(&m_cancel, 5, 2, 1, 1, 0);
    m_browser.setActionHandler(this);
}

void vokFileDialog::accept()
{
    std::vector<vokString> paths;
    m_browser.getSelection(paths);
    if (paths.empty()) {
        showWarning(u"No file(s) selected.", u"No selected file(s)", 0);
        return;
    }
    m_resultFlag = 1;
    closeWindow();
}

void vokFileDialog::onEnterKey()
{
    accept();
}

void vokFileDialog::onCancelKey()
{
    m_resultFlag = 0;
    closeWindow();
}

void vokFileDialog::actionPerformed(ActionEvent& event)
{
    if (event.sourceId == 1)
        accept();
    else if (event.sourceId == 2)
        onCancelKey();
    else if (event.secondId == m_browser.getId())
        accept();
}
