#pragma once

// One command of a drop-down menu: a label key or text and the command id that WM_COMMAND and
// the resulting ActionEvent carry.

#include "framework/vokString.h"

class vokMenuItem {
public:
    vokMenuItem(const vokString& label, int commandId);
    virtual ~vokMenuItem();

    void getTranslated(vokString& label, int& id) const;

private:
    vokString m_label;
    int m_commandId { 0 };
};
