#pragma once

// Scanning one picture into a bitmap file through the scanner source manager. The manager's
// state is one per process, shared by every instance.

#include "framework/Forward.h"
#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "platform/Win32Types.h"

class vokTwain {
public:
    vokTwain();
    vokTwain(const vokTwain&) = delete;
    vokTwain& operator=(const vokTwain&) = delete;
    // Unloads the manager for every instance.
    virtual ~vokTwain();

    // 1 when the manager is (or already was) loaded.
    int loadSourceManager();
    // Lets the user choose the default scanner.
    void selectSource();
    // Scans one picture from the default scanner into the file. 0 only when the manager is not
    // loaded or the private window cannot be made; failures of the scan, and a picture that
    // could not be written, are shown in a box.
    int acquire(const vokString& path);
    // 0 written; -2 the file cannot be created; -3 the image cannot be locked; -4 writing failed
    // (also an image whose block is shorter than its header says). A file that was not written
    // whole is deleted.
    int saveImage(plat::HGLOBAL image, const vokString& path);
};

// The bitmap file of the device-independent bitmap (header, colour table and pixels in one
// block). An uncompressed bitmap gets its SizeImage computed in the file. 1 when the whole file was written.
int writeBitmapFile(const plat::BITMAPINFOHEADER* dib, plat::HANDLE file);
