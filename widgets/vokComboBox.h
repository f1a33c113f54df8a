#pragma once

// The drop-down choice widget: a box showing the selected entry's text, and a list of entries
// that drops down below the box (above it when there is no room below), paged by its own bar.
// Arrow and page keys change the selection at once, open or closed; a typed character selects
// the next entry starting with it. Every selection goes to the selection handler; the optional
// "+" button goes to the list handler.
//
// States: closed (the bounds are the box) and open (the bounds cover box and list, and the
// window holds the combo box as its pop-up). showList(1) opens; showList(0) closes, restores the
// bounds and repaints the window.

#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokHorizontalScrollBar.h"
#include "widgets/vokScrollable.h"

#include <cstdint>
#include <vector>

class vokDrawable;

class vokComboBox : public vokComponent, public vokScrollable {
public:
    class vokComboBoxItem : public vokObject {
    public:
        ~vokComboBoxItem() override;

        vokString text;
        vokString value;
        vokRect rect; // the entry's row in the last drawn list
    };

    vokComboBox();
    ~vokComboBox() override;

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void escapeKeyPressed(KeyEvent& event) override;
    int takesDialogKey(int) override { return m_listOpen; }
    void f4KeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void sizeChanged() override;
    void paint() override;

    int getItemCount() override { return static_cast<int>(m_items.size()); }
    int getFirstVisibleItem() override { return m_firstVisible; }
    int getVisibleItemCount() override { return m_rowsPerPage; }
    void scrollToItem(int index) override;

    // The new item's index, -1 for an empty text (nothing is added); callers may ignore it.
    int addItem(const vokString& text, const vokString& value, int sorted);
    void removeAllItems();
    vokString getSelectedText();
    [[nodiscard]] int getSelectedText(vokString& out);
    vokString getSelectedValue();
    [[nodiscard]] int getSelectedValue(vokString& out);
    void setSelectedIndex(int index);
    int findText(const vokString& text);
    // Selections answer 0 when no item matches (an index of -1 clears the selection so): a form
    // that shows a stored value among the choices may ignore the answer.
    int selectText(const vokString& text);
    int selectValue(const vokString& value);
    int selectIndex(int index);
    void setAddButton(int flag);
    int isListOpen() const override { return m_listOpen; }
    void showList(int open);
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    int getSelectedIndex() const { return m_selectedIndex; }
    int getHighlighted() const { return m_highlighted; }
    int getFirstVisible() const { return m_firstVisible; }
    int getRowsPerPage() const { return m_rowsPerPage; }
    const vokComboBoxItem* getItem(int index) const;
    const vokRect& getListRect() const { return m_listRect; }
    const vokRect& getBoxRect() const { return m_boxRect; }
    const vokRect& getPlusButtonRect() const { return m_plusButtonRect; }
    const vokHorizontalScrollBar& getScrollBar() const { return m_scrollBar; }

private:
    void layoutList();
    void drawList(vokDrawable* graphics);
    // The selection after a key move: the highlight is pulled into the row window, moved, and
    // selected at once.
    void pullHighlightIntoView();
    void showHighlightAtBottom();
    void selectHighlighted();
    // The user's choice of an entry (a click, a key): a selection it changes changes the window.
    void chooseIndex(int index);
    void clearSelection();
    // The first entry whose text starts with the upper-case prefix, in any case; -1 for none.
    int findPrefix(const vokString& prefix);
    void takeTypedEntry(int index);

    std::vector<vokComboBoxItem> m_items;
    int m_rowsPerPage { 0 };
    int m_firstVisible { 0 };
    int m_lastVisible { -1 };
    int m_highlighted { 0 };
    int m_rowHeight { 0 };
    vokRect m_plusButtonRect;
    vokString m_selectedText;
    vokString m_selectedValue;
    int m_selectedIndex { -1 };
    int m_typeAheadChar { -1 };
    int m_typeAheadIndex { -1 };
    vokString m_typedPrefix;
    std::uint64_t m_typedAt { 0 };
    int m_wheelRemainder { 0 };
    int m_plusButtonVisible { 0 };
    vokRect m_arrowRect;
    vokRect m_boxRect;
    vokRect m_listRect;
    int m_listOpen { 0 };
    vokHorizontalScrollBar m_scrollBar;
};
