#pragma once

#include "widgets/vokCardPanel.h"

class vokFormPanel;
class vokListPanel;

// The switch between a setup screen's record list (card "ListView") and its edit form (card
// "FormView"). It passes the requests of each side to the other, and keeps the key of the record
// chosen when the screen serves as a picker.
class vokListFormControllerPanel : public vokCardPanel {
public:
    vokListFormControllerPanel();
    ~vokListFormControllerPanel() override;

    void setListView(vokListPanel* list);
    void setFormView(vokFormPanel* form);
    void showListView();
    void showFormView();
    void showNewRecordForm();
    void showRecordForm(void* record);
    [[nodiscard]] int saveRecord(void* record);
    void chooseRecord(const vokString& key);
    vokString& getChosenKey(vokString& key);
    void closeWindow();

private:
    void startFromShownRecord();

    vokString m_chosenKey;
    vokFormPanel* m_formPanel { nullptr }; // not owned
    vokListPanel* m_listPanel { nullptr }; // not owned
};
