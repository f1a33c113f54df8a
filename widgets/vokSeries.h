/*
 * Holds the texts, column layout and scroll state of a small table. Callers add columns, then
 * rows, then fill cells by column name; draw turns that into rectangles and a range of visible
 * rows, which the input handlers and the vokScrollable methods read back.
 */
#pragma once

#include "framework/vokColor.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokScrollable.h"

#include <vector>

class vokDrawable;

// A small titled table of one group of a business day: a label column and numeric columns whose
// totals stand in a "Totals:" row at the bottom. In edit mode the title band carries a "Modify"
// button that sends the "Edit" action.
class vokSeries : public vokComponent, public vokScrollable {
public:
    class SeriesColumn {
    public:
        virtual ~SeriesColumn() = default;
        vokString name;
        int numeric { 0 };
        // Running sum of the column's cells, kept by setCellText for numeric columns only and not
        // recomputed from the rows.
        double total { 0.0 };
        int widthWeight { 1 };
        int justification { 0 };
        // Position and pixel width are results of the last draw, not settings; before it they are
        // 0.
        int x { 0 };
        int pixelWidth { 0 };
        vokColor backgroundColor;
        vokColor textColor;
    };

    class SeriesRow {
    public:
        virtual ~SeriesRow() = default;
        vokRect rect;
        // Matches the columns by index, but may be shorter while later columns have no text in
        // this row.
        std::vector<vokString> cells;
    };

    vokSeries();
    ~vokSeries() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getItemCount() override;
    int getFirstVisibleItem() override;
    int getVisibleItemCount() override;
    void scrollToItem(int index) override;

    void setTitle(const vokString& text);
    void setEditMode(int flag) { m_editMode = flag; }
    void addColumn(const vokString& name, int widthWeight, int justification, vokColor backgroundColor,
        vokColor textColor, int numeric);
    int addRow();
    void setCellText(int row, const vokString& columnName, const vokString& text);
    void removeAllRows();
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    int getColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The index is not checked here; it must lie between 0 and getColumnCount() - 1.
    const SeriesColumn& getColumn(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    const SeriesRow& getRow(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    int getLastVisibleRow() const { return m_lastVisible; }
    int getSelectedRow() const { return m_selected; }

private:
    void drawHeaderAndColumns(vokDrawable& graphics, int x, int right, int headerHeight);
    void drawRows(vokDrawable& graphics, int x, int w, int right);

    std::vector<SeriesColumn> m_columns;
    std::vector<SeriesRow> m_rows;
    int m_editMode { 0 };
    vokString m_title;
    vokRect m_titleRect;
    vokRect m_headerRect;
    vokRect m_rowsRect;
    // Empty when no column is numeric; drawRows takes its height as the sign of a totals row.
    vokRect m_totalsRect;
    vokRect m_editRect;
    int m_firstVisible { 0 };
    int m_lastVisible { -1 };
    int m_selected { 0 };
};
