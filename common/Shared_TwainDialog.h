#pragma once

// Scans one picture from the scanner, shows it, and hands its file to the screen that asked.
// Each scan goes to a new file of its own in a folder that only this program's user can read;
// the dialog accepts only a scan that wrote its file.

#include "framework/vokDialog.h"
#include "reports/vokTwain.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokPicture.h"

class Shared_TwainDialog : public vokDialog {
public:
    static constexpr int kOkCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kScanCommand = 3;

    Shared_TwainDialog();
    ~Shared_TwainDialog() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    // Lets the user choose the scanner and scans into a new file. A scan that wrote no picture
    // leaves the dialog as before it, with Scan enabled for another try.
    void scan();
    void onOk();
    void onCancel();

    // The scanned picture's file; empty until a scan succeeded.
    vokString getPictureFilePath() const { return m_picturePath; }
    vokString getPictureFolder() const { return m_pictureFolder; }
    int getResult() const { return m_result; }
    int isScanned() const { return m_scanned; }
    vokPicture& getPicture() { return m_picture; }
    vokButton& getScanButton() { return m_scanButton; }
    vokButton& getOkButton() { return m_okButton; }
    vokButton& getCancelButton() { return m_cancelButton; }

private:
    vokString m_pictureFolder { u"c:\\temp" };
    vokString m_picturePath;
    vokTwain m_twain;
    int m_scanned { 0 };
    vokLabel m_label;
    vokPicture m_picture;
    vokButton m_scanButton;
    vokButton m_okButton;
    vokButton m_cancelButton;
    int m_result { 0 };
};
