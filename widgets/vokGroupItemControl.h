#pragma once

#include "framework/vokColor.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokScrollable.h"

#include <vector>

class vokDrawable;

// An editable grid of groups (departments) and their items. An item row carries a quantity and a
// unit price and shows their product as its amount; a group without items takes an amount typed
// directly; a group with items only heads them.
class vokGroupItemControl : public vokComponent, public vokScrollable {
public:
    struct GroupItem {
        int isGroup { 0 };
        int hasItems { 0 };
        vokString key;
        vokString description;
        vokString quantity;
        vokString unitPrice;
        vokString amount;
        vokRect rect;
    };

    vokGroupItemControl();
    ~vokGroupItemControl() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    // Ctrl+A reaches a cell that takes typing.
    int takesControlCharacters() override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    int getItemCount() override;
    int getFirstVisibleItem() override;
    int getVisibleItemCount() override;
    void scrollToItem(int index) override;

    void setTitle(const vokString& text);
    int addGroup(const vokString& key, const vokString& description);
    // addItem answers 0 for a group key the control has not got, removeSelectedRow for no
    // selection or a group that still has items; callers that chose the group or the row first
    // may ignore the answers.
    int addItem(const vokString& groupKey, const vokString& itemKey, const vokString& description);
    void setItemValue(const vokString& itemKey, const vokString& columnName, const vokString& value);
    void setGroupValue(const vokString& groupKey, const vokString& columnName, const vokString& value);
    int clearValues();
    int getRowCount();
    int getRow(int index, vokString& key, vokString& description, int& isGroup, int& hasItems, int& quantity,
        double& unitPrice, double& amount);
    int getSelectedRow(vokString& key, vokString& description, int& isGroup, int& hasItems, int& quantity,
        double& unitPrice, double& amount);
    int removeSelectedRow();
    void draw(vokDrawable* graphics, vokRect* rect);
    void drawValueCell(vokDrawable* graphics, vokRect* rect, const vokString& text, int current, int editable);
    void prepareCurrentCell();
    int repaint();

    int getSelectedIndex() const { return m_selected; }
    int getFirstVisibleRow() const { return m_firstVisible; }
    int getLastVisibleRow() const { return m_lastVisible; }
    const vokString& getCurrentColumn() const { return m_currentColumn; }
    // The current cell's text is selected (the cell was just entered, or Ctrl+A): what is typed
    // next replaces it.
    int isTextSelected() const { return m_textSelected; }
    const GroupItem& getGroupItem(int index) const { return m_rows[static_cast<std::size_t>(index)]; }

private:
    bool selectionVisible() const;
    // The text of the current cell when the selected row may be edited there, else null.
    vokString* editableCurrentText();
    // Puts the row at the bottom of the page when it lies outside it.
    void scrollRowIntoLastPlace(int row);
    // The page that starts at the row, or that ends on it.
    void pageFrom(int first);
    void pageTo(int last);
    void selectionMoved();
    void moveUp(int step);
    void moveDown(int step);
    // Backspace (the last character) and Delete (the whole text) in the current cell.
    void editCurrentText(bool wholeText);
    bool findTabCell(int start, int step);

    std::vector<GroupItem> m_rows;
    vokColor m_backgroundColor;
    vokColor m_textColor;
    vokColor m_currentBackgroundColor;
    vokColor m_currentTextColor;
    vokString m_title { u"C-Store Sales" };
    int m_firstVisible { 0 };
    int m_lastVisible { -1 };
    int m_rowsPerPage { 0 };
    vokString m_currentColumn;
    int m_textSelected { 0 };
    int m_selected { -1 };
    vokRect m_headerRect;
    vokRect m_separatorRect;
    vokRect m_rowsRect;
    vokRect m_itemHeader;
    vokRect m_quantityHeader;
    vokRect m_unitPriceHeader;
    vokRect m_amountHeader;
};
