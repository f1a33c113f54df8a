/*
 * Runs a modal scan: a click on Scan reserves a new file name, lets the scanner write to it and
 * shows the picture if the file holds data. OK closes the dialog only after such a scan, and
 * Cancel closes it at once. The caller learns the outcome from the result flag and the picture
 * path, which are set at different moments: the path on a successful scan, the flag on closing.
 */
#include "common/Shared_TwainDialog.h"

#include "framework/FileHelpers.h"
#include "framework/vokApplication.h"
#include "framework/vokTablePanel.h"
#include "platform/ScratchFolder.h"
#include "reports/FileTidying.h"
#include "widgets/StockDialogParts.h"

#include <optional>
#include <string>

namespace {

constexpr int kLeft = 0;

// A name in this process's own folder that no file has: the counter goes on past names that
// are taken.
vokString newScanPath(const vokString& folder)
{
    // Static, so all dialogs of the process share one count. It is raised before use, which makes
    // the first name scan1.bmp.
    static int s_scanCounter = 0;
    std::optional<std::u16string> own = plat::processScratchFolder(folder.getBuffer());
    if (!own)
        return vokString();
    // After 1000 taken names the search gives up with an empty path. The counter keeps its place,
    // so the next call goes on from there instead of trying the same names again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        vokString path = vokString(own->c_str()) + u"scan" + vokString(++s_scanCounter) + u".bmp";
        plat::HANDLE handle = plat::INVALID_HANDLE_VALUE;
        if (openFile(&handle, path, 0) != 1)
            return path;
        closeAfterReading(handle);
    }
    return vokString();
}

// True when the file exists and holds something.
bool holdsPicture(const vokString& path)
{
    plat::HANDLE handle = plat::INVALID_HANDLE_VALUE;
    if (openFile(&handle, path, 0) != 1)
        return false;
    // The size is read while the handle is open. A file of 0 bytes counts as no picture.
    int size = getFileSize(handle);
    closeAfterReading(handle);
    return size > 0;
}

}

Shared_TwainDialog::Shared_TwainDialog()
{
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // Makes every missing folder of the path.
    createDirectoryPath(m_pictureFolder + u"\\scan.bmp");
}

Shared_TwainDialog::~Shared_TwainDialog() = default;

void Shared_TwainDialog::buildUI(WindowEvent&)
{
    setTitle(u"Scan Picture...");
    setSize(400, 350);
    setCentered(1);
    m_label.setText(u"Picture:");
    m_label.setAlignment(kLeft);
    setUpButton(m_scanButton, this, u"LBL_Scan", kScanCommand, nullptr);
    setUpButton(m_okButton, this, u"LBL_OK", kOkCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");

    vokTablePanel* pane = getContentPane();
    setUpPane(*pane, 20, 20, 20, 20, { 80, vokTablePanel::kFillSize, 80, 100 }, { 25, 2, vokTablePanel::kFillSize, 10, 30 });
    pane->add(&m_label, 0, 0, 4, 1, 0);
    pane->add(&m_picture, 0, 2, 4, 1, 0);
    pane->add(&m_scanButton, 0, 4, 1, 1, 0);
    pane->add(&m_okButton, 2, 4, 1, 1, 0);
    pane->add(&m_cancelButton, 3, 4, 1, 1, 0);
}

void Shared_TwainDialog::scan()
{
    vokString path = newScanPath(m_pictureFolder);
    if (path.length() == 0) {
        showError(u"There is no private folder for the scanned picture in " + m_pictureFolder, u"Scan Picture...", 0);
        return;
    }
    m_twain.selectSource();
    // Scan stays disabled after a success, so one showing of the dialog yields at most one
    // picture; only the failure branch below enables it again.
    m_scanButton.setEnabled(0);
    m_twain.acquire(path);
    // The scanner reports its own errors; a scan counts only when it wrote its new file.
    if (!holdsPicture(path)) {
        // Clears away an empty file the attempt may have left. The next try gets a new name
        // anyway, because the counter has moved on.
        removeScratchFile(path);
        m_scanButton.setEnabled(1);
        return;
    }
    // Path, picture and flag change together and only here, so a failed attempt leaves all three
    // alone.
    m_picturePath = path;
    m_picture.setImage(path, 0);
    m_scanned = 1;
}

void Shared_TwainDialog::onOk()
{
    if (!m_scanned) {
        showError(u"No picture has been scanned yet", u"Nothing scanned", 0);
        return;
    }
    m_result = 1;
    closeWindow();
}

void Shared_TwainDialog::onCancel()
{
    // The path and the scanned flag of an earlier scan stay set, so a caller must ask getResult to
    // tell Cancel from OK.
    m_result = 0;
    closeWindow();
}

void Shared_TwainDialog::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kOkCommand:
        onOk();
        return;
    case kCancelCommand:
        onCancel();
        return;
    case kScanCommand:
        scan();
        return;
    default:
        return;
    }
}
