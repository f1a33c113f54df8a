#pragma once

// A read-only report grid of named groups shown one below the other in one scrolling list. Each
// group has its own columns and rows: a header (a click on it collapses or expands the group), a
// row of column titles, the data rows, a totals row and an empty spacer row. Columns that keep a
// total have it recomputed whenever one of their cells is set. The print lists every group, its
// title, column titles, rows and totals, over as many pages as it takes.

#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokHorizontalScrollBar.h"
#include "widgets/vokScrollable.h"

#include <memory>
#include <vector>

class vokDrawable;

class vokCollapsableGrid : public vokComponent, public vokScrollable {
public:
    struct CollapsableColumn {
        vokString name;
        vokString lookupName; // the copy that lookups compare and the titles row shows
        int width { 0 };
        int alignment { 0 };
        int numeric { 0 };
        int keepsTotal { 0 };
        double total { 0.0 };
        vokRect rectangle;
    };

    struct CollapsableGroup {
        vokString name;
        std::vector<CollapsableColumn> columns;
    };

    struct CollapsableRow {
        int expanded { 1 };
        vokRect rectangle;
        vokString groupName;
        int isHeader { 0 };
        int isTitles { 0 };
        int isTotals { 0 };
        int isSpacer { 0 };
        std::vector<vokString> cells;

        bool isSpecial() const { return isHeader || isTitles || isTotals || isSpacer; }
    };

    vokCollapsableGrid();
    ~vokCollapsableGrid() override;

    void setTitle(vokString title);
    int addGroup(vokString name);
    int addColumn(vokString groupName, vokString columnName, int width, int alignment, int numeric, int keepsTotal);
    int addRow(vokString groupName);
    int setCellValue(vokString groupName, int row, vokString columnName, vokString value);
    vokString getCellValue(vokString groupName, int row, vokString columnName);
    int findRow(vokString groupName, vokString columnName, vokString value);
    void removeAll();
    void recomputeTotals();
    void rebuildVisibleRows();
    void repaint();
    void draw(vokDrawable* graphics, vokRect* rect);
    // Prints on the report printer of the printers file, or on the printer that the print dialog
    // gives when there is none; 0 when nothing was printed (no groups, no printer, a failed job).
    int print();

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getItemCount() override;
    int getFirstVisibleItem() override;
    int getVisibleItemCount() override;
    void scrollToItem(int index) override;
    void onPlusButton() override { }
    void onMinusButton() override { }

    // State read by tests.
    vokString getTitle() const { return m_title; }
    const std::vector<CollapsableGroup>& getGroups() const { return m_groups; }
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    const CollapsableRow* getRow(int index) const;
    const std::vector<int>& getVisibleRows() const { return m_visibleRows; }
    int getFirstShown() const { return m_firstShown; }
    int getLastShown() const { return m_lastShown; }
    int getRowsPerPage() const { return m_rowsPerPage; }
    int getRowHeight() const { return m_rowHeight; }

private:
    CollapsableGroup* findGroup(const vokString& name);
    static int findColumn(const CollapsableGroup& group, const vokString& name);
    void layoutColumns(CollapsableGroup& group, const vokRect& inner);
    void drawRow(vokDrawable* graphics, CollapsableRow& row, CollapsableGroup& group);
    int visibleCount() const { return static_cast<int>(m_visibleRows.size()); }
    bool canScrollDown() const;

    std::vector<CollapsableGroup> m_groups;
    std::vector<std::unique_ptr<CollapsableRow>> m_rows;
    std::vector<int> m_visibleRows;
    int m_wheelRemainder { 0 };
    int m_rowHeight { 25 };
    int m_firstShown { 0 };
    int m_lastShown { -1 };
    int m_rowsPerPage { 0 };
    vokString m_title;
    vokHorizontalScrollBar m_scrollBar;
};
