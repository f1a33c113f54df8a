/*
 * Keeps the label list, the sheet's measures and the printer together in one screen component.
 * Changes to the list, sheet or font show in the preview through repaint. The same list feeds the
 * printout, which empties it, so labels have to be added again for another run. beginPrint has to
 * succeed before print has an effect, and endPrint closes the document.
 */
#pragma once

// Address and barcode labels on US letter label sheets: a scaled preview of the sheet in the
// screen, and printouts that use the entries up, one copy a label, sheet after sheet.

#include "framework/vokComponent.h"
#include "framework/vokPrinter.h"
#include "widgets/vokScrollable.h"

#include <vector>

class vokDrawable;
// A declaration is enough even for barcodeArea, which returns a vokRect by value, as long as
// callers include the full type.
class vokRect;

class vokMailingLabels : public vokComponent, public vokScrollable {
public:
    class CMailingLabelEntry {
    public:
        // Declaring the copy constructor removes the implicit default one, so it is asked for
        // here. No move operations are generated either, so the vector copies entries when it
        // shifts them.
        CMailingLabelEntry() = default;
        CMailingLabelEntry(const CMailingLabelEntry&) = default;
        CMailingLabelEntry& operator=(const CMailingLabelEntry&) = default;
        virtual ~CMailingLabelEntry();

        int picture { 0 };
        // Nonzero makes line1 the code of a barcode; the other lines are then not drawn.
        int barcode { 0 };
        int third { 1 };
        vokString line1;
        vokString line2;
        vokString line3;
        vokString line4;
        // Copies still to be placed; print counts this down and removes the entry at zero.
        int copies { 1 };
    };

    vokMailingLabels();
    ~vokMailingLabels() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void paint() override;

    int getItemCount() override { return 0; }
    int getFirstVisibleItem() override { return 0; }
    int getVisibleItemCount() override { return 0; }
    void scrollToItem(int index) override { }

    void useThirtyLabelSheet();
    void useEightyLabelSheet();
    void setLabelFont(const vokString& face, int size, int bold, int italic, int fourthFlag);
    void addAddressLabel(const vokString& line1, const vokString& line2, const vokString& line3,
        const vokString& line4, int copies);
    void addBarcodeLabel(const vokString& code, int copies);
    void removeAllLabels();
    int beginPrint();
    void print();
    void endPrint();
    void draw(vokDrawable* surface, const vokRect& rect);
    void repaint();

    // Read by tests.
    const std::vector<CMailingLabelEntry>& getEntries() const { return m_entries; }

private:
    // Measures in the units of one surface, kept as fractions so that positions can be summed
    // before they are cut to whole units.
    struct Geometry {
        double labelWidth;
        double labelHeight;
        double left;
        double top;
        double columnGap;
        double rowGap;
    };

    void setSheet(double left, double right, double top, double bottom, double columns, double rows,
        double columnGap, double rowGap);
    Geometry geometry(double width, double height) const;
    void selectLabelFont(vokDrawable& drawable) const;
    static vokString labelText(const CMailingLabelEntry& entry);
    static vokRect barcodeArea(const vokRect& cell);

    std::vector<CMailingLabelEntry> m_entries;
    vokPrinter m_printer;
    double m_leftMargin { 0 };
    double m_rightMargin { 0 };
    double m_topMargin { 0 };
    double m_bottomMargin { 0 };
    // A double like the other measures, though it holds a whole number of columns.
    double m_columns { 0 };
    double m_rows { 0 };
    double m_columnGap { 0 };
    double m_rowGap { 0 };
    double m_pageHeight { 11 };
    double m_pageWidth { 8.5 };
    vokString m_labelFace { u"Arial" };
    int m_labelSize { 8 };
    int m_labelBold { 0 };
    int m_labelItalic { 0 };
    int m_labelFourthFlag { 0 };
    // 1 from a successful beginPrint until endPrint; the destructor uses it to end a document left
    // open.
    int m_printing { 0 };
};
