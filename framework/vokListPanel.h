#pragma once

#include "framework/vokTablePanel.h"

// The record list of a setup screen. It checks and writes the record that its form hands over
// through the list/form switch.
class vokListPanel : public vokTablePanel {
public:
    // 1 when the record was written; a list that writes none answers 0.
    virtual int saveRecord(void* /*record*/) { return 0; }
};
