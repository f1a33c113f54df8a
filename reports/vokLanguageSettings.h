#pragma once

// The dialog that edits the label dictionary's translations and the language settings. Once a
// translation is typed, Escape leaves it and the close box asks whether to save it.

#include "framework/vokDialog.h"
#include "framework/vokString.h"
#include "reports/vokTable.h"
#include "widgets/vokButton.h"
#include "widgets/vokRadioButton.h"

class vokLanguageSettings : public vokDialog {
public:
    explicit vokLanguageSettings(vokString folder);
    ~vokLanguageSettings() override;

    void buildUI(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    void fillWordList();
    void saveWords();
    void save();
    // Stores a confirmed new word in the dictionary and adds its grid row; a key or translation
    // longer than the dictionary file holds is refused with a box naming the field.
    void addWord(const vokString& key, const vokString& translation);

    vokTable& getWordGrid() { return m_wordGrid; }
    vokRadioButton& getDirection() { return m_direction; }
    vokButton& getAddWordButton() { return m_addWordButton; }
    vokButton& getSaveButton() { return m_saveButton; }
    vokButton& getCancelButton() { return m_cancelButton; }
    vokButton& getPrintButton() { return m_printButton; }
    vokString getFolder() const { return m_folder; }

private:
    // False, after a box naming the field, when the text is longer than the dictionary file holds.
    bool fitsDictionary(const vokString& text, const char16_t* field);
    bool wordsFit();

    vokTable m_wordGrid;
    vokRadioButton m_direction;
    vokButton m_addWordButton;
    vokButton m_saveButton;
    vokButton m_cancelButton;
    vokButton m_printButton;
    vokString m_folder;
};
