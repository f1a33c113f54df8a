#pragma once

// The data grid: the rows of one recordset shown in columns, with a header, row numbers, an
// optional totals row, in-place editing of the current cell and a paging bar. The rows live
// either in a filtered recordset of the application database (bound) or in the "GridBase"
// recordset of the grid's own scratch database; the grid keeps none of its own. Every change
// repaints the whole grid, and every paint recomputes the whole layout.

#include "data/vokDbCache.h"
#include "framework/CPairValue.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokHorizontalScrollBar.h"
#include "widgets/vokScrollable.h"
#include "widgets/vokSortable.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class vokDatabase;
class vokDrawable;

class vokGridBase : public vokComponent, public vokScrollable, public vokSortable {
public:
    class ListBaseColumn {
    public:
        ListBaseColumn() = default;
        ListBaseColumn(const ListBaseColumn&) = default;
        ListBaseColumn& operator=(const ListBaseColumn&) = default;
        virtual ~ListBaseColumn();

        vokString fieldName;
        vokString title;
        int type { 1 };
        int editable { 0 };
        int visible { 1 };
        int alignment { 0 };
        int scratchWidth { 0 };
        int width { 0 };
        int requestedWidth { 0 };
        int keepsTotal { 0 };
        double total { 0.0 };
        std::vector<CPairValue> choices;
        std::vector<CPairValue> extraChoices;
        vokString lookupTable;
        vokString keyField;
        vokString textField;
        int lookupFlag { 0 };
        vokString toggleOnValue { u"Y" };
        vokString toggleOffValue { u"N" };
        vokRect cellRect;
    };

    struct FilterColumn {
        vokString column;
        vokString op;
        vokString value;
        int valueIsColumn { 0 };
        int compareAsNumber { 0 };
    };

    vokGridBase();
    ~vokGridBase() override;

    // Column model. addColumn answers the new column's index and addFilter always 1; the lookup
    // and choices setters answer 0 only for a column the grid has not got. Screens that set up
    // their own columns ignore these answers.
    int addColumn(const vokString& fieldName, const vokString& title, int requestedWidth, int alignment, int editable,
        int type, const vokString& unused7, int unused8, int unused9, vokColor unused10, vokColor unused11, int visible,
        int unused13, int unused14, int unused15, int keepsTotal, const vokString& unused17,
        const vokString& unused18, int scratchWidth);
    int findColumn(vokString name);
    int getVisibleColumnCount();
    int setColumnLookup(vokString fieldName, vokString table, vokString keyField, vokString textField, int flag);
    int setColumnChoices(vokString fieldName, std::vector<CPairValue> choices);
    int getChoiceText(vokString fieldName, vokString value, vokString& text);
    int addFilter(vokString column, vokString op, vokString value, int compareAsNumber, int valueIsColumn);
    void clearFilters();

    // Data binding and rows.
    int openTable(vokString table, int repaint);
    int openCacheTable(int repaint);
    void closeData();
    int getRowCount();
    int getRowCount(int& count);
    // Cell reads and writes answer 0 for a row or (on scratch rows) a column the grid has not
    // got, and 0 when the rows' database refuses them. A refused write leaves its cell damaged
    // until a later write of that cell goes through; a row that addRow cannot add, or a sort of
    // rows with damaged cells, damages the rows as a whole until they are opened or emptied
    // again. rowsDamaged() tells whether any damage is left, and saveChanges stores nothing then.
    // failedReads() counts the refused reads. A screen reads and writes its cells without
    // checking each: before it keeps its rows it checks rowsDamaged(), and that failedReads() did
    // not change while it read them (saveChanges does its part itself).
    int getCellValue(int row, vokString field, vokString& value);
    int getCurrentRowValue(vokString field, vokString& value);
    int setCellValue(int row, vokString field, vokString value);
    int setCurrentRowValue(vokString field, vokString value);
    int addRow();
    int deleteRow(int row);
    int deleteCurrentRow();
    int deleteAllRows();
    int findRow(vokString field, vokString value, int select);
    int sortByColumn(vokString field, int unused);
    int saveChanges();
    int isModified() const { return m_modified; }
    int rowsDamaged() const { return m_rowsDamaged || !m_damagedCells.empty() ? 1 : 0; }
    int failedReads() const { return m_failedReads; }
    // 0: no cell can be changed in place, whatever its column allows (rows can still be chosen
    // and scrolled); 1, the default: each column's own setting holds.
    void setCellsEditable(int flag);
    int getCellsEditable() const { return m_cellsEditable; }
    void clearModified() { m_modified = 0; }
    // Marks the rows changed again, for a save whose unit failed after saveChanges sent them.
    void markModified() { m_modified = 1; }
    int getCurrentRow(int& row);
    int selectRow(int row);
    void setCurrentCell(int row, int column);
    int moveToFirstRow(int& row);
    int moveToNextRow(int& row);

    // Layout and painting.
    void draw(vokDrawable* graphics, vokRect rect);
    void repaint();
    void paint() override;
    void setScrollBarOption(int flag);

    // The title painter, two slots the grid never calls, and the right-press notice.
    virtual void paintTitle(vokDrawable* graphics, vokRect inner, vokRect& rowsArea) = 0;
    virtual int unusedCellSlot1(int x, int y, int row, int column) = 0;
    virtual int unusedCellSlot2(int x, int y, int row, int column) = 0;
    virtual int cellRightPressed(int x, int y, int row, int column) = 0;

    // Input.
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    // An open list takes Enter and Escape; Enter ends the entry in an editable cell.
    int takesDialogKey(int virtualKey) override;
    int tabKeyPressed(KeyEvent& event) override;
    void f4KeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // The paging bar's view of the rows.
    int getItemCount() override;
    int getFirstVisibleItem() override;
    int getVisibleItemCount() override;
    void scrollToItem(int index) override;
    // The "+" of the paging bar goes to the grid's list handler, with the grid as source.
    void onPlusButton() override;
    void onMinusButton() override { }
    int compare(vokObject* a, vokObject* b) override;

    // State read by the screens' tests and by the titled table.
    int isBound() const { return m_bound; }
    int isScratchOpen() const { return m_scratchOpen; }
    int getCurrentColumn() const { return m_currentColumn; }
    int getFirstVisibleRow() const { return m_firstVisibleRow; }
    int getLastVisibleRow() const { return m_lastVisibleRow; }
    int isCellEditable() const { return m_cellEditable; }
    int isChoiceListOpen() const { return m_listOpen; }
    int getHighlightedChoice() const { return m_highlightedChoice; }
    int getCaret() const { return m_caret; }
    // 1 while the current cell's whole text is selected: a cell that becomes current opens so,
    // and Ctrl+A selects again; a typed character replaces the text, Delete and Backspace clear it.
    int isTextSelected() const { return m_textSelected; }
    int takesControlCharacters() override { return 1; }
    vokString getSortColumn() const { return m_sortColumn; }
    char getSortDirection() const { return m_sortDirection; }
    int getColumnCount() const { return static_cast<int>(m_columns.size()); }
    const ListBaseColumn* getColumn(int index) const;
    const std::vector<FilterColumn>& getFilters() const { return m_filters; }
    const std::vector<vokRect>& getRowRectangles() const { return m_rowRects; }
    const vokRect& getHeaderRectangle() const { return m_headerRect; }
    const vokRect& getRowNumberRectangle() const { return m_rowNumberRect; }
    const vokRect& getRowsRectangle() const { return m_rowsRect; }
    const vokRect& getTotalsRectangle() const { return m_totalsRect; }
    const vokRect& getChoiceListRectangle() const { return m_choiceListRect; }
    const vokHorizontalScrollBar& getScrollBar() const { return m_scrollBar; }

protected:
    std::vector<ListBaseColumn> m_columns;

private:
    vokDatabase* database();
    // Every total column's total becomes the sum of its cells over the rows, each read as a number.
    void recomputeTotals();
    void readLookup(ListBaseColumn& column);
    void resetRowWindow();
    void openScratchIfNone();
    void scrollCurrentRowIntoView();
    ListBaseColumn* currentColumn();
    bool hasRowsAndColumns();
    bool isTextLike(int type) const { return type == 1 || type == 3 || type == 6 || type == 7; }
    bool currentCellIsEditableText();
    bool currentCellIsEditableChoice();
    vokString currentText();
    void writeCurrentCell(const vokString& value);
    static std::pair<int, std::u16string> cellKey(int row, const vokString& field);
    void noteWrite(int row, const vokString& field, int written);
    bool unchangedScratchCell(int row, const vokString& field, const vokString& value);
    void forgetDamage();
    void toggleCurrentCell();
    void takeChoice(int index);
    void followHighlight();
    void moveRows(int target);
    void scrollCaretIntoView();
    // Empties the current cell when its text is selected; false when nothing is selected.
    bool clearSelectedText();

    // The layout step, which the paint pass and the hit tests share: it measures, places every
    // part, keeps the current cell and the row window valid and reads the texts of the visible
    // cells. The paint steps after it only draw what it left.
    void updateLayout(vokDrawable* graphics, const vokRect& rect);
    void ensureLayout();
    void layoutColumns();
    void layoutCells();
    void layoutEditor(vokDrawable* graphics);
    void layoutChoiceList(ListBaseColumn& column, const vokRect& cell);
    void paintGrid(vokDrawable* graphics, const vokRect& rect);
    void paintHeader(vokDrawable* graphics);
    void paintRows(vokDrawable* graphics);
    void paintCell(vokDrawable* graphics, const ListBaseColumn& column, const vokString& value, const vokRect& cell,
        int current);
    void paintEditor(vokDrawable* graphics);
    void paintChoiceList(vokDrawable* graphics, const ListBaseColumn& column);

    std::vector<FilterColumn> m_filters;
    int m_recordsetId { 0 };
    int m_bound { 0 };
    int m_scratchOpen { 0 };
    vokDbCache m_rowCache;
    int m_rowCount { 0 };
    int m_currentRow { 0 };
    int m_currentColumn { 0 };
    int m_firstVisibleRow { 0 };
    int m_lastVisibleRow { -1 };
    int m_firstVisibleColumn { 0 };
    int m_lastVisibleColumn { -1 };
    int m_visibleRowCount { 0 };
    int m_modified { 0 };
    // Cells whose last write was refused, by row and upper-case field name.
    std::set<std::pair<int, std::u16string>> m_damagedCells;
    int m_rowsDamaged { 0 };
    int m_failedReads { 0 };
    vokString m_sortColumn;
    char m_sortDirection { 'D' };

    int m_cellEditable { 0 };
    int m_cellsEditable { 1 };
    int m_caret { 0 };
    int m_textSelected { 0 };
    int m_firstVisibleChar { 0 };
    int m_lastVisibleChar { 0 };
    int m_visibleCharCount { 0 };
    int m_listOpen { 0 };
    int m_firstVisibleChoice { 0 };
    int m_lastVisibleChoice { 0 };
    int m_highlightedChoice { 0 };
    int m_wheelRemainder { 0 };
    int m_scrollBarOption { 0 };
    vokHorizontalScrollBar m_scrollBar;

    vokRect m_rowsArea;
    vokRect m_headerRect;
    vokRect m_rowNumberRect;
    vokRect m_rowsRect;
    vokRect m_totalsRect;
    vokRect m_choiceListRect;
    std::vector<vokRect> m_rowRects;
    int m_totalsShown { 0 };

    int m_laidOut { 0 };
    int m_rowHeight { 0 };
    // The texts of the visible cells of the real rows among the drawn ones, row by row, each row
    // from the first to the last visible column: a toggle's value, a choice's display text, and
    // any other value as it is shown.
    std::vector<vokString> m_cellTexts;
    int m_editorShown { 0 };
    vokRect m_editorRect;
    vokString m_editorText;
    vokRect m_editorBox;
    int m_charWidth { 0 };
};
