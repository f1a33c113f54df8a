#pragma once

// A one-column, read-only list of entries (a shown text and a value) under a titled header. The
// base supplies the row window, the selection, keys, mouse and paging bar; no cell is edited.
// A double click on the header sorts the entries by text, ascending first and then alternating.
// A change of the selected entry's text goes to the selection handler.

#include "framework/vokVector.h"
#include "widgets/vokScrollableEditableComponent.h"
#include "widgets/vokSortable.h"

class vokListBox : public vokScrollableEditableComponent, public vokSortable {
public:
    class vokListBoxItem : public vokObject {
    public:
        ~vokListBoxItem() override;

        vokString text;
        vokString value;
    };

    vokListBox();
    ~vokListBox() override;

    int getRowCount() override { return m_items.size(); }
    int getVisibleRowCount() override { return m_visibleRows; }
    int getColumnCount() override;
    int getRowAt(int x, int y) override;
    int getColumnAt(int x, int y) override;
    int getCellEditor(int row, int column, int& editable, int& kind, vokString& mask) override;
    int getCellChoices(int row, int column, std::vector<CPairValue>& choices) override;
    int getToggleValues(int row, int column, vokString& first, vokString& second) override;
    int getCellRect(int row, int column, vokRect& rect) override;
    int setCellText(int row, int column, vokString text) override;
    int getCellText(int row, int column, vokString& text) override;
    void paintContent(vokDrawable* graphics, vokRect* content) override;
    int selectionChanged(int oldRow, int newRow) override;
    void rowDoubleClicked(MouseEvent& event, int selectedRow) override;

    int compare(vokObject* a, vokObject* b) override;

    // The new item's index; callers may ignore it.
    int addItem(const vokString& text, const vokString& value, int sorted);
    [[nodiscard]] int getItem(int index, vokString& text, vokString& value);
    // 0 when there is no item at the index; callers may ignore it.
    int removeItem(int index);
    [[nodiscard]] int removeSelectedItem();
    void removeAllItems();
    int clear();
    void setTitle(const vokString& text) { m_title = text; }
    int getNextSelectedIndex() { return -1; }
    void sortItems(vokSortable* sortable);
    void notifySelection(const vokString& previousText);

    const vokRect& getHeaderRect() const { return m_headerRect; }
    int isAscending() const { return m_ascending; }
    int isSortedOnce() const { return m_sortedOnce; }
    vokString getCurrentText() const { return m_currentText; }
    vokString getCurrentValue() const { return m_currentValue; }

private:
    vokListBoxItem* itemAt(int index) const { return m_items.get(index); }

    vokVector<vokListBoxItem> m_items;
    vokString m_title;
    vokRect m_headerRect;
    int m_sortedOnce { 0 };
    int m_ascending { 0 };
    vokString m_currentValue;
    vokString m_currentText;
    std::vector<vokRect> m_rowRects;
    int m_visibleRows { 0 };
};
