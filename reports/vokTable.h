#pragma once

// The titled data grid that screens build: a grid with a title band above its rows and a list
// printout of all its rows.

#include "reports/vokGridBase.h"

class vokTable : public vokGridBase {
public:
    vokTable();
    ~vokTable() override;

    void setTitle(vokString label);
    vokString getTitle() const { return m_title; }
    // A second line printed under the title (the period a report covers, for instance); it is
    // not shown on the screen.
    void setPrintSubtitle(vokString text) { m_printSubtitle = text; }
    void print(int unused1, int unused2);

    void paintTitle(vokDrawable* graphics, vokRect inner, vokRect& rowsArea) override;
    int unusedCellSlot1(int x, int y, int row, int column) override;
    int unusedCellSlot2(int x, int y, int row, int column) override;
    int cellRightPressed(int x, int y, int row, int column) override;

private:
    vokString m_title;
    vokString m_printSubtitle;
};
