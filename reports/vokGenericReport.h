#pragma once

// The list printout of a grid: a paginated table on the printer with a page head (date line, four
// heading lines, title band), a line of column titles, one text line per row and a page foot
// (an empty band, a bottom text and the page number). Rows are handed over one at a time: the
// values of every column are set, then printRow prints them. It never shows on a screen.

#include "framework/vokComponent.h"
#include "framework/vokPrinter.h"
#include "framework/vokRect.h"

#include <vector>

class vokDrawable;

class vokGenericReport : public vokComponent {
public:
    class vokGenericReportItem {
    public:
        vokGenericReportItem() = default;
        vokGenericReportItem(const vokGenericReportItem&) = default;
        vokGenericReportItem& operator=(const vokGenericReportItem&) = default;
        virtual ~vokGenericReportItem();

        vokString title;
        int width { 0 };
        int alignment { 0 };
        int left { 0 };
        int right { 0 };
    };

    vokGenericReport();
    ~vokGenericReport() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void paint() override;

    void setHeaderTexts(vokString dateText, vokString titleText, vokString bottomText);
    void setHeadingLine(int index, vokString text);
    void addColumn(vokString title, int width, int alignment);
    void setValue(vokString title, vokString value);
    int printRow();
    void close() override;

    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    // Read by tests and by nothing else.
    int getPageNumber() const { return m_pageNumber; }
    const std::vector<vokGenericReportItem>& getColumns() const { return m_columns; }
    const std::vector<vokString>& getValues() const { return m_values; }

private:
    enum Band { DateLine,
        Heading1,
        Heading2,
        Heading3,
        Heading4,
        TitleBand,
        ColumnTitles,
        FootBand,
        BottomText,
        PageNumber,
        BandCount };

    int openPrinter();
    int beginPage();
    void placeColumns();
    void drawPageFrame();
    void endDocument();

    std::vector<vokGenericReportItem> m_columns;
    std::vector<vokString> m_values;
    vokString m_dateText;
    vokString m_headings[4];
    vokString m_titleText;
    vokString m_bottomText;
    vokRect m_bands[BandCount];
    int m_documentOpen { 0 };
    int m_pageStarted { 0 };
    int m_columnsPlaced { 0 };
    vokPrinter m_printer;
    vokRect m_pageRect;
    int m_lineHeight { 0 };
    int m_nextY { 0 };
    int m_pageNumber { 1 };
};
