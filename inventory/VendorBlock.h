#pragma once

// The vendor block of the purchasing screens: name, address, city/state/zip and telephone, each
// a display-only field behind its label.

#include "widgets/vokLabel.h"
#include "widgets/vokTextField.h"

class SUPPLIERINFO;
class vokTablePanel;

class VendorBlock {
public:
    VendorBlock();

    // The labels in the column, the fields beside them spanning fieldSpan columns, one row each
    // from firstRow on.
    void place(vokTablePanel& pane, int column, int firstRow, int fieldSpan);
    void show(const SUPPLIERINFO& supplier);
    void clear();

    vokTextField& nameField() { return m_fields[0]; }
    vokTextField& addressField() { return m_fields[1]; }
    vokTextField& cityField() { return m_fields[2]; }
    vokTextField& telephoneField() { return m_fields[3]; }

private:
    vokLabel m_labels[4];
    vokTextField m_fields[4];
};
