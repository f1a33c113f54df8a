#pragma once

#include "framework/vokTablePanel.h"

// The edit form of a setup screen. The list/form switch clears it for a new record or fills it
// from a record of the screen's own record structure, which it never looks into.
class vokFormPanel : public vokTablePanel {
public:
    virtual void clearForm() { }
    virtual void showRecord(void* /*record*/) { }
};
