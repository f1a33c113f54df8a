/*
 * Runs a file dialog and fills the caller's list, which is emptied beforehand so that old paths do
 * not survive a cancel.
 */
#include "widgets/chooseFiles.h"

#include "framework/vokApplication.h"
#include "widgets/vokFileDialog.h"

int chooseFiles(std::vector<vokString>& paths, int, vokString, int, int, int, int multiSelect)
{
    paths.clear();
    vokFileDialog dialog;
    dialog.setMultiSelect(multiSelect);
    dialog.showModal(theApplication.getMainWindow());
    if (!dialog.getResultFlag())
        return 0;
    dialog.getSelectedFiles(paths);
    return 1;
}
