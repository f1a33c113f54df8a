#pragma once

#include "framework/vokDialog.h"
#include "widgets/vokButton.h"
#include "widgets/vokFileBrowser.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

#include <vector>

// The modal file-open dialog: a file browser over a file-name field and OK and Cancel. OK, Enter
// or a double click on a file accept the browser's selection when it is not empty.
class vokFileDialog : public vokDialog {
public:
    vokFileDialog();
    ~vokFileDialog() override;

    void buildUI(WindowEvent& event) override;
    void onEnterKey() override;
    void onCancelKey() override;
    void actionPerformed(ActionEvent& event) override;

    void setMultiSelect(int flag);
    // Before the modal run: the window's layout depends on it.
    void setFolderMode(int flag);
    void getSelectedFiles(std::vector<vokString>& paths);
    void accept();

    // 1 after an accepted choice, 0 after Cancel.
    int getResultFlag() const { return m_resultFlag; }

private:
    vokFileBrowser m_browser;
    vokLabel m_fileNameLabel;
    vokTextField m_fileNameField;
    vokButton m_ok;
    vokButton m_cancel;
    int m_folderMode { 0 };
    int m_resultFlag { 0 };
};
