#include "widgets/vokFileBrowser.h"

#include "framework/ComponentTypes.h"
#include "framework/FileHelpers.h"
#include "framework/PathSeparator.h"
#include "framework/vokDrawable.h"
#include "framework/vokPopupMenu.h"
#include "widgets/PromptHelpers.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>

namespace {

constexpr int kMinimumColumnWidth = 150;
constexpr int kNewFolderCommand = 1;
constexpr int kRefreshCommand = 2;
const char16_t* const kParentDirectory = u"[Parent Directory]";

}

vokString vokFileBrowser::s_lastFolder;

vokFileBrowser::vokFileBrowser()
{
    m_type = kTypeFileBrowser;
    setFolder(s_lastFolder);
}

vokFileBrowser::~vokFileBrowser() = default;

int vokFileBrowser::setFolderMode(int flag)
{
    m_folderMode = flag;
    return flag;
}

void vokFileBrowser::setFolder(const vokString& path)
{
    std::vector<vokDirectoryEntry> listing;
    if (path.length() == 0) {
        m_folder = vokString();
        listDrives(listing);
    } else {
        m_folder = path;
        if (m_folder.charAt(m_folder.length() - 1) == u':')
            m_folder += getPathSeparator();
        s_lastFolder = m_folder;
        // A folder that cannot be read lists as an empty one.
        listDirectory(listing, m_folder);
    }

    m_entries.clear();
    if (m_folder.length() > 0) {
        BrowserEntry up;
        up.name = kParentDirectory;
        up.path = kParentDirectory;
        up.folder = 1;
        m_entries.push_back(up);
    }
    auto addEntries = [&](bool folders) {
        for (const vokDirectoryEntry& item : listing) {
            if ((item.kind != 0) != folders)
                continue;
            BrowserEntry entry;
            entry.name = item.name.length() > 0 ? item.name : item.path;
            entry.path = item.path;
            entry.folder = folders ? 1 : 0;
            m_entries.push_back(entry);
        }
    };
    addEntries(true);
    if (!m_folderMode)
        addEntries(false);

    m_firstEntryShown = 0;
    m_lastEntryDrawn = -1;
    m_entriesPerColumn = 0;
    m_selectedEntry = 0;
}

void vokFileBrowser::goUp()
{
    if (m_folder.length() == 0)
        return;
    vokString parent;
    if (m_folder.length() > 3) {
        parent = m_folder;
        parent.trim();
        int cut = -1;
        for (int i = 0; i < parent.length() - 1; ++i) {
            if (parent.charAt(i) == u'\\')
                cut = i;
        }
        if (cut >= 0)
            parent = parent.left(cut);
    }
    setFolder(parent);
    repaint();
}

void vokFileBrowser::getSelection(std::vector<vokString>& paths)
{
    paths.clear();
    if (m_folderMode) {
        if (m_folder.length() > 0)
            paths.push_back(m_folder);
        return;
    }
    if (m_multiSelect) {
        for (const BrowserEntry& entry : m_entries) {
            if (entry.checked && !entry.folder)
                paths.push_back(entry.path);
        }
        return;
    }
    if (m_selectedEntry >= 0 && m_selectedEntry < static_cast<int>(m_entries.size())) {
        const BrowserEntry& entry = m_entries[m_selectedEntry];
        if (!entry.folder && !entry.path.equals(kParentDirectory))
            paths.push_back(entry.path);
    }
}

void vokFileBrowser::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    vokDrawable& g = *graphics;
    g.setFont(g.getDefaultFontName(), g.getDefaultFontSize(), 1, 0, 0);
    vokRect inner(rect->x + 4, rect->y + 4, rect->width - 4, rect->height - 4);
    g.fillWhite(&inner);

    m_header = vokRect(inner.x, inner.y, inner.width, 32);
    g.fillWhite(&m_header);
    m_backButton = vokRect(m_header.x + 3, m_header.y + 3, 60, m_header.height - 6);
    g.drawButton(&m_backButton, u"Back", 1, 0, 0, 1, vokString(), 0, vokColor::black(), vokColor::white());
    g.setForegroundColor(vokColor::black());
    vokRect label(m_backButton.getRight() + 15, m_backButton.y, g.getTextWidth(u"Folder: "), m_backButton.height);
    g.drawText(u"Folder:", &label, 0, 1, 1);
    if (m_folder.length() > 0) {
        int x = label.getRight() + 5;
        vokRect folder(x, m_backButton.y, inner.getRight() - x, m_backButton.height);
        g.drawText(m_folder, &folder, 0, 1, 1);
    }

    m_bottomBar = vokRect(inner.x + 3, inner.getBottom() - 23, inner.width - 6, 20);
    m_leftScrollButton = vokRect();
    m_rightScrollButton = vokRect();
    int listTop = m_header.getBottom() + 3;
    vokRect list(m_bottomBar.x, listTop, m_bottomBar.width, m_bottomBar.y - listTop - 1);
    int lineHeight = g.getTextHeight(vokString());

    int usable = list.width - 6;
    int columnWidth = std::min(std::max(usable / 3, kMinimumColumnWidth), usable);
    if (columnWidth <= 0)
        columnWidth = 1;
    int columns = usable / columnWidth;

    int count = static_cast<int>(m_entries.size());
    int x = list.x + 3;
    int y = list.y + 3;
    int column = 0;
    m_lastEntryDrawn = m_firstEntryShown - 1;
    m_entriesPerColumn = 0;
    int index = m_firstEntryShown;
    while (column < columns && index < count) {
        vokRect line(x, y, columnWidth, lineHeight);
        if (line.getBottom() > list.getBottom()) {
            x += columnWidth;
            y = list.y + 3;
            ++column;
            continue;
        }
        BrowserEntry& entry = m_entries[index];
        entry.rect = line;
        if (column == 0)
            ++m_entriesPerColumn;
        m_lastEntryDrawn = index;

        vokRect icon(x, y, lineHeight, lineHeight);
        vokRect text(icon.getRight() + 2, y, columnWidth - lineHeight - 2, lineHeight);
        bool highlighted = (hasFocus() && index == m_selectedEntry) || (m_multiSelect && entry.checked);
        if (highlighted) {
            vokRect mark(text.x, y, g.getTextWidth(entry.name), lineHeight);
            g.fillSelectionColor(&mark);
        }
        g.setForegroundColor(highlighted ? vokColor::white() : vokColor::black());
        if (entry.folder)
            g.drawFolderIcon(&icon, 1);
        else
            g.drawFileIcon(&icon);
        g.drawText(entry.name, &text, 0, 1, 1);
        y += lineHeight;
        ++index;
    }

    if (m_firstEntryShown > 0) {
        m_leftScrollButton = vokRect(m_bottomBar.x, m_bottomBar.y, m_bottomBar.height, m_bottomBar.height);
        g.drawLeftArrow(&m_leftScrollButton, vokColor::black(), 1);
        g.draw3DFrame(&m_leftScrollButton, 1);
    }
    if (m_lastEntryDrawn < count - 1) {
        m_rightScrollButton = vokRect(m_bottomBar.getRight() - m_bottomBar.height + 1, m_bottomBar.y,
            m_bottomBar.height, m_bottomBar.height);
        g.drawRightArrow(&m_rightScrollButton, vokColor::black(), 1);
        g.draw3DFrame(&m_rightScrollButton, 1);
    }

    g.setForegroundColor(vokColor::black());
    g.drawRect(&list);
    g.drawSunkenBorder(rect);
    g.drawGreyRect(rect);
}

void vokFileBrowser::repaint()
{
    repaintWidget(*this);
}

void vokFileBrowser::paint()
{
    if (isShowing())
        repaint();
}

void vokFileBrowser::mousePressed(MouseEvent& event)
{
    requestFocus();
    KeyEvent noKey;
    if (m_backButton.contains(event.x, event.y)) {
        goUp();
        return;
    }
    if (m_leftScrollButton.contains(event.x, event.y)) {
        leftKeyPressed(noKey);
        return;
    }
    if (m_rightScrollButton.contains(event.x, event.y)) {
        rightKeyPressed(noKey);
        return;
    }
    int last = std::min(m_lastEntryDrawn, static_cast<int>(m_entries.size()) - 1);
    for (int index = std::max(m_firstEntryShown, 0); index <= last; ++index) {
        if (!m_entries[index].rect.contains(event.x, event.y))
            continue;
        if (event.clickCount > 1)
            openEntry(index);
        else
            clickEntry(index, event);
        return;
    }
}

void vokFileBrowser::openEntry(int index)
{
    BrowserEntry& entry = m_entries[index];
    if (entry.path.equals(kParentDirectory)) {
        goUp();
        return;
    }
    if (entry.folder) {
        // The entry goes with the old listing: keep its path.
        vokString path = entry.path;
        setFolder(path);
        repaint();
        return;
    }
    for (BrowserEntry& other : m_entries)
        other.checked = 0;
    entry.checked = 1;
    m_selectedEntry = index;
    ActionEvent action;
    action.sourceId = getId();
    action.secondId = getId();
    action.text = entry.path;
    fireActionEvent(action);
}

void vokFileBrowser::clickEntry(int index, MouseEvent& event)
{
    if (m_multiSelect) {
        auto checkable = [this](const BrowserEntry& entry) { return !entry.folder || m_folderMode; };
        int count = static_cast<int>(m_entries.size());
        BrowserEntry& entry = m_entries[index];
        if (event.ctrl) {
            if (checkable(entry))
                entry.checked = entry.checked ? 0 : 1;
        } else if (event.shift && m_selectedEntry >= 0 && m_selectedEntry < count) {
            int from = std::min(m_selectedEntry, index);
            int to = std::max(m_selectedEntry, index);
            for (int i = from; i <= to; ++i) {
                if (checkable(m_entries[i]))
                    m_entries[i].checked = 1;
            }
        } else {
            for (BrowserEntry& other : m_entries)
                other.checked = 0;
            entry.checked = checkable(entry) ? 1 : 0;
        }
    }
    m_selectedEntry = index;
    repaint();
}

void vokFileBrowser::mouseDoubleClicked(MouseEvent& event)
{
    mousePressed(event);
}

void vokFileBrowser::rightMousePressed(MouseEvent& event)
{
    vokPopupMenu menu;
    menu.addItem(u"New Folder", kNewFolderCommand, 1);
    menu.addSeparator();
    menu.addItem(u"Refresh", kRefreshCommand, 1);
    int command = menu.track(event.screenX, event.screenY, event.window);
    if (command == kNewFolderCommand)
        newFolder();
    else if (command == kRefreshCommand)
        repaint();
}

void vokFileBrowser::newFolder()
{
    vokString name;
    int password = 0;
    if (!promptForString(getWindow(), u"New Folder Name:", name, password, vokString()))
        return;
    if (name.length() == 0 || m_folder.length() < 3)
        return;
    vokString path = m_folder;
    if (!path.endsWith(u"\\", 1))
        path += u"\\";
    path += name;
    // The name makes one folder in the current one, a name with a dot too; one that names a
    // place elsewhere, or a folder that cannot be made, is said so.
    bool plainName = name.find(u"\\", 0, true) < 0 && name.find(u"/", 0, true) < 0 && !name.equals(u".")
        && !name.equals(u"..");
    if (!plainName || !createDirectory(path)) {
        showError(vokString(u"The folder ") + path + u" could not be created.", u"New Folder", 0);
        return;
    }
    vokString folder = m_folder;
    setFolder(folder);
    repaint();
}

void vokFileBrowser::upKeyPressed(KeyEvent&)
{
    if (m_selectedEntry <= 0)
        return;
    --m_selectedEntry;
    if (m_selectedEntry < m_firstEntryShown)
        m_firstEntryShown = std::max(0, m_firstEntryShown - m_entriesPerColumn);
    repaint();
}

void vokFileBrowser::scrollForward()
{
    int count = static_cast<int>(m_entries.size());
    m_firstEntryShown += m_entriesPerColumn;
    if (m_firstEntryShown >= count)
        m_firstEntryShown = count - m_entriesPerColumn + 1;
    if (m_firstEntryShown < 0)
        m_firstEntryShown = 0;
}

void vokFileBrowser::downKeyPressed(KeyEvent&)
{
    if (m_selectedEntry >= static_cast<int>(m_entries.size()) - 1)
        return;
    ++m_selectedEntry;
    if (m_selectedEntry > m_lastEntryDrawn)
        scrollForward();
    repaint();
}

void vokFileBrowser::leftKeyPressed(KeyEvent&)
{
    if (m_firstEntryShown <= 0)
        return;
    m_firstEntryShown = std::max(0, m_firstEntryShown - m_entriesPerColumn);
    repaint();
}

void vokFileBrowser::rightKeyPressed(KeyEvent&)
{
    if (m_lastEntryDrawn >= static_cast<int>(m_entries.size()) - 1)
        return;
    scrollForward();
    repaint();
}

int vokFileBrowser::tabKeyPressed(KeyEvent&)
{
    return 0;
}
