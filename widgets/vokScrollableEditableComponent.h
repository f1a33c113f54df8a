#pragma once

// The base of the components that show rows and columns of cells: the row window, the selected
// cell, one in-place editor on the selected cell and the paging bar. It dispatches the input,
// and paints the bar and the open editor over what the subclass draws; the subclass owns the data
// and answers where each cell lies, what it shows and how it is edited.
//
// Editor states: closed, or open on the selected cell with one kind; a choice editor (kind 2) is
// dropped down or not. Every change of the selected cell by key or mouse runs openCellEditor,
// which first stores a changed text of the old cell; the paging bar, the setters and the
// row-window operations move the selection without it.

#include "framework/CPairValue.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokHorizontalScrollBar.h"
#include "widgets/vokScrollable.h"
#include "widgets/vokTextFieldHelper.h"

#include <vector>

class vokDrawable;

class vokScrollableEditableComponent : public vokComponent, public vokScrollable {
public:
    // One row of a dropped-down choice list, for hit-testing.
    struct ChoiceRow {
        vokRect rect;
        vokString value; // stored in the cell
        vokString text; // shown
        int index { 0 };
        int column { 0 };
        int row { 0 };
    };

    class EditorItem {
    public:
        virtual ~EditorItem();

        int open { 0 };
        int kind { 1 };
        int row { -1 };
        int column { -1 };
        vokString savedText;
        vokTextFieldHelper textEditor;
        int firstChoiceShown { 0 };
        int lastChoiceShown { -1 };
        int highlightedChoice { 0 };
        int listOpen { 0 };
        vokRect listRect;
        std::vector<ChoiceRow> choiceRows;
        std::vector<CPairValue> choices;
    };

    vokScrollableEditableComponent();
    ~vokScrollableEditableComponent() override;

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void insertKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int takesDialogKey(int virtualKey) override;
    int takesControlCharacters() override;
    int tabKeyPressed(KeyEvent& event) override;
    void f4KeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    virtual int getRowCount() = 0;
    virtual int getVisibleRowCount() = 0;
    virtual int getColumnCount() = 0;
    virtual int getRowAt(int x, int y) = 0;
    virtual int getColumnAt(int x, int y) = 0;
    virtual int getCellEditor(int row, int column, int& editable, int& kind, vokString& mask) = 0;
    virtual int getCellChoices(int row, int column, std::vector<CPairValue>& choices) = 0;
    virtual int getToggleValues(int row, int column, vokString& first, vokString& second) = 0;
    virtual int getCellRect(int row, int column, vokRect& rect) = 0;
    virtual int setCellText(int row, int column, vokString text) = 0;
    virtual int getCellText(int row, int column, vokString& text) = 0;
    virtual void paintContent(vokDrawable* graphics, vokRect* content) = 0;
    virtual int selectionChanged(int oldRow, int newRow) = 0;
    virtual void rowDoubleClicked(MouseEvent& event, int selectedRow) = 0;

    int getItemCount() override { return getRowCount(); }
    int getFirstVisibleItem() override { return m_firstVisibleRow; }
    int getVisibleItemCount() override { return getVisibleRowCount(); }
    // Moves the selection with the window, without a report and without reopening the editor.
    void scrollToItem(int index) override;

    static bool isTextLikeKind(int kind);
    int isCellEditable(int row, int column, int& kind);
    int isRowSelected(int row) const { return row == m_selectedRow ? 1 : 0; }
    int getFirstVisibleRow() const { return m_firstVisibleRow; }
    int getLastVisibleRow() const { return m_lastVisibleRow; }
    int getSelectedRow() const { return m_selectedRow; }
    int getSelectedColumn() const { return m_selectedColumn; }
    void setFirstVisibleRow(int row) { m_firstVisibleRow = row; }
    void setSelectedRow(int row) { m_selectedRow = row; }
    void repaint();
    void draw(vokDrawable* graphics, vokRect* rect);
    void selectLastRow(int flag);
    int refreshRowRange();
    void scrollToTop();
    int openCellEditor();
    // Closes the editor without storing what it holds.
    void closeCellEditor();

    const EditorItem& getEditor() const { return m_editor; }
    const vokHorizontalScrollBar& getScrollBar() const { return m_scrollBar; }

private:
    void report(int oldRow);
    void showPasteRefusal();
    void toggleCell(int row, int column);
    void storeChoice(int index);
    bool fitRowWindow();
    void layoutEditor(const vokRect& rect);
    void layoutChoiceList(const vokRect& rect);
    void ensureLayout();
    void paintEditor(vokDrawable* graphics, vokRect* rect);
    void paintChoiceList(vokDrawable* graphics, vokRect cell);
    int shownChoiceRows() const;
    bool textEditorOpen() const;
    // Reopens the editor, repaints and reports when the selected row left oldRow.
    void finishRowMove(int oldRow);

    EditorItem m_editor;
    int m_firstVisibleRow { 0 };
    int m_lastVisibleRow { -1 };
    int m_selectedRow { 0 };
    int m_selectedColumn { -1 };
    vokHorizontalScrollBar m_scrollBar;

    // Left by the layout step for the paint steps after it.
    int m_laidOut { 0 };
    int m_editorCellShown { 0 };
    vokRect m_editorCell;
    int m_toggleChecked { 0 };
    vokString m_choiceShownText;
};
