/*
 * Fetches a picture from a file or the scanner, puts it in the images folder and shows it on the
 * form. The scanner is a replaceable function held in one process-wide slot, and the dialog
 * function here has the matching signature.
 */
#include "common/PictureStep.h"

#include "common/IdentityKeys.h"
#include "common/Shared_TwainDialog.h"
#include "framework/FileHelpers.h"
#include "framework/vokComponent.h"
#include "framework/vokWindow.h"
#include "reports/FileTidying.h"
#include "widgets/vokPicture.h"
#include "widgets/vokTextField.h"

namespace {

PictureScanner& storedPictureScanner()
{
    // Being a function-local static, the slot is constructed on first use, whatever the start-up
    // order; until a scanner is set it is empty and tests false.
    static PictureScanner s_scanner;
    return s_scanner;
}

}

void setPictureScanner(PictureScanner scanner)
{
    storedPictureScanner() = std::move(scanner);
}

const PictureScanner& pictureScanner()
{
    return storedPictureScanner();
}

bool scanWithTwainDialog(vokWindow& parent, vokString& scannedFile)
{
    Shared_TwainDialog dialog;
    dialog.showModal(&parent);
    if (!dialog.getResult() || !dialog.isScanned())
        return false;
    scannedFile = dialog.getPictureFilePath();
    return scannedFile.length() > 0;
}

bool takePicture(vokComponent& form, PictureSource source, const vokString& baseName, const PictureScanner& scanner,
    vokPicture& picture, vokTextField& fileField)
{
    vokString target;
    if (source == PictureSource::File) {
        target = importPictureFile(baseName);
        if (target.length() == 0)
            return false;
    } else {
        vokWindow* window = form.getWindow();
        vokString scanned;
        if (!scanner || !window || !scanner(*window, scanned))
            return false;
        target = copyPictureToImages(scanned, baseName);
        if (target.length() == 0) {
            form.showError(vokString(u"The scanned picture could not be copied into the images folder: ") + scanned,
                u"Scan Picture", 0);
            return false;
        }
        removeScratchFile(scanned);
    }
    // Reached only with a copied file, so each earlier return leaves the picture, field and
    // changed mark alone.
    picture.setImage(target, 0);
    fileField.setText(target);
    // The file route has not yet checked for a window.
    if (vokWindow* window = form.getWindow())
        window->setChanged(1);
    return true;
}
