#pragma once

// A report page: header lines at the top, a band of column titles, a block of data rows, total
// lines and a title near the bottom, and a footer naming the rows shown. The same page drawing
// serves the on-screen preview, which scrolls by rows and pages, and the printout, which repeats
// the page until every row is printed. Rows come from a titled grid or from a recordset; the
// report neither opens nor closes either.

#include "framework/vokColor.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"

#include <vector>

class vokDatabase;
class vokDrawable;
class vokPrinter;
class vokTable;

class vokReportColumn {
public:
    vokString fieldName;
    vokString title;
    int width { 0 };
    int alignment { 0 };
    vokRect rectangle;
};

class vokReportLine {
public:
    vokString face;
    int size { 0 };
    vokString leftText;
    vokString rightText;
    vokColor leftColor;
    vokColor rightColor;
};

class vokMasterDetailReport : public vokComponent {
public:
    vokMasterDetailReport();
    ~vokMasterDetailReport() override;

    void addColumn(vokString fieldName, vokString title, int width, int alignment);
    void addHeaderLine(vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor,
        vokColor rightColor);
    void addTotalLine(vokString face, int size, vokString leftText, vokString rightText, vokColor leftColor,
        vokColor rightColor);
    void setGrid(vokTable* grid);
    void setRecordset(vokDatabase* database, int recordsetId);
    void setTitle(vokString title) { m_title = title; }

    void drawPage(vokDrawable* graphics, vokRect page, int firstRow, int& nextRow);
    void draw(vokDrawable* graphics, vokRect* rect);
    void print(vokPrinter* printer);
    void repaint();

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getFirstRow() const { return m_firstRow; }
    int getLastRow() const { return m_lastRow; }
    const std::vector<vokReportColumn>& getColumns() const { return m_columns; }

private:
    // A line of the page and where it goes: an index into the header or total lines.
    struct PlacedLine {
        int index { 0 };
        vokRect rect;
    };

    // Everything one page shows, worked out before anything is drawn: the places of its lines,
    // bands and rows, and the texts read from the row source. Drawing reads only this.
    struct PageLayout {
        vokRect footer;
        std::vector<PlacedLine> headerLines;
        int titleFontLine { -1 }; // the header line whose font the column titles and title use
        vokRect band;
        int titlesShown { 0 };
        vokRect titleRect;
        int titleShown { 0 };
        std::vector<PlacedLine> totalLines;
        vokRect rows;
        int rowHeight { 0 };
        int rowCount { 0 };
        int rowsPerPage { 0 };
        vokString footerText;
        std::vector<std::vector<vokString>> values; // one entry per row placed, one text per column
        int nextRow { 0 };
    };

    int rowCount();
    PageLayout layoutPage(vokDrawable* graphics, vokRect page, int firstRow);
    void readRows(int firstRow, int lastRow, int count, std::vector<std::vector<vokString>>& values);
    void paintPage(vokDrawable* graphics, const PageLayout& layout);
    void drawLineTexts(vokDrawable* graphics, const vokReportLine& line, vokRect rect);

    std::vector<vokReportColumn> m_columns;
    std::vector<vokReportLine> m_headerLines;
    std::vector<vokReportLine> m_totalLines;
    vokString m_title;
    int m_firstRow { 0 };
    int m_lastRow { -1 };
    vokTable* m_grid { nullptr }; // not owned
    vokDatabase* m_database { nullptr }; // not owned
    int m_recordsetId { 0 };
    int m_rowsFromGrid { 0 };
    int m_sourceSet { 0 };
};
