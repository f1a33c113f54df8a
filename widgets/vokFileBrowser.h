#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <vector>

class vokDrawable;

// The folder and file picker: a "Back" button and the current folder over the entries of that
// folder in columns, folders before files. It starts in the folder any browser listed last (the
// drive list at first). A double click goes into a folder, or checks a file and sends an
// ActionEvent with its path. In folder mode only drives and folders are listed and the
// selection is the current folder.
class vokFileBrowser : public vokComponent {
public:
    // One line of the listing.
    class BrowserEntry {
    public:
        vokString name;
        vokString path;
        int folder { 0 }; // drives, folders and the way up
        int checked { 0 };
        vokRect rect; // the line on the last painting
    };

    vokFileBrowser();
    ~vokFileBrowser() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void paint() override;

    void setMultiSelect(int flag) { m_multiSelect = flag; }
    int setFolderMode(int flag);
    // An empty path lists the drives.
    void setFolder(const vokString& path);
    void goUp();
    void getSelection(std::vector<vokString>& paths);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    const std::vector<BrowserEntry>& getEntries() const { return m_entries; }
    vokString getFolder() const { return m_folder; }
    int getSelectedEntry() const { return m_selectedEntry; }
    int getFirstEntryShown() const { return m_firstEntryShown; }
    int getLastEntryDrawn() const { return m_lastEntryDrawn; }
    int getEntriesPerColumn() const { return m_entriesPerColumn; }
    const vokRect& getBackButton() const { return m_backButton; }
    const vokRect& getLeftScrollButton() const { return m_leftScrollButton; }
    const vokRect& getRightScrollButton() const { return m_rightScrollButton; }

private:
    void clickEntry(int index, MouseEvent& event);
    void openEntry(int index);
    void newFolder();
    // First shown moved on by one column, kept inside the list.
    void scrollForward();

    std::vector<BrowserEntry> m_entries;
    vokString m_folder;
    int m_multiSelect { 0 };
    int m_folderMode { 0 };
    int m_firstEntryShown { 0 };
    int m_lastEntryDrawn { -1 };
    int m_entriesPerColumn { 0 };
    int m_selectedEntry { 0 };
    vokRect m_header;
    vokRect m_backButton;
    vokRect m_bottomBar;
    vokRect m_leftScrollButton;
    vokRect m_rightScrollButton;

    // The folder the last listing of any browser showed; empty at program start.
    static vokString s_lastFolder;
};
