#pragma once

// What the list/form setup dialogs share: a list/form switch that fills the content pane,
// showing the list first, and the key it keeps when a record is chosen in selection mode. Each
// dialog holds its own list and form and names its title and size.

#include "framework/vokDialog.h"
#include "widgets/vokListFormControllerPanel.h"

class vokFormPanel;
class vokListPanel;

class SetupDialog : public vokDialog {
public:
    ~SetupDialog() override;

    void buildUI(WindowEvent& event) override;
    // Every event is the panels' own.
    void actionPerformed(ActionEvent& event) override;
    // The form shows a record changed since it was shown; its save is the form's Save.
    bool holdsUnsavedWork() override;

    // The key of the record chosen in selection mode; empty when none was.
    void getSelectedKey(vokString& key);

    vokListFormControllerPanel& getController() { return m_controller; }

protected:
    // The panels are members of the derived dialog: only their addresses are kept here.
    SetupDialog(vokListPanel& list, vokFormPanel& form, const char16_t* title, int width, int height);

private:
    vokListFormControllerPanel m_controller;
    vokListPanel& m_list;
    vokFormPanel& m_form;
    const char16_t* m_dialogTitle;
    int m_dialogWidth;
    int m_dialogHeight;
};
