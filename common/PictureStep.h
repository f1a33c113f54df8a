#pragma once

// The Import Picture and Scan Picture step of the setup forms that keep a picture of their row,
// and the hook through which the forms reach the scanner. Start-up installs the scanner; a form
// whose scanner is missing has nothing to scan with.

#include "framework/vokString.h"

#include <functional>

class vokComponent;
class vokPicture;
class vokTextField;
class vokWindow;

// The scan picture dialog, run over the parent; true, with the path of the scanned file, when the
// user accepted a scanned picture.
using PictureScanner = std::function<bool(vokWindow& parent, vokString& scannedFile)>;
void setPictureScanner(PictureScanner scanner);
const PictureScanner& pictureScanner();

// The scan picture dialog of this layer, as a scanner.
bool scanWithTwainDialog(vokWindow& parent, vokString& scannedFile);

enum class PictureSource {
    File,
    Scanner,
};

// Copies a picture file the user chooses, or one the scanner scans, into the images folder under
// the base name, then shows it in the picture, puts its path in the field and marks the form's
// window changed. A scan is deleted once it is copied, and only then; a copy that fails says so
// over the form and loses neither the scan nor the earlier picture. False when nothing was taken.
bool takePicture(vokComponent& form, PictureSource source, const vokString& baseName, const PictureScanner& scanner,
    vokPicture& picture, vokTextField& fileField);
