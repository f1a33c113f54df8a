/*
 * Runs the dialog in which the user edits the translations of the program's labels. The
 * constructor loads the settings of a folder, buildUI fills a two-column grid from the language
 * dictionary, and actionPerformed passes button commands on to save, print or add a word. Edits in
 * the grid reach the dictionary when save runs, after every row has passed the length check; a
 * word added through the prompt goes into the dictionary at once.
 */
#include "reports/vokLanguageSettings.h"

#include "framework/Event.h"
#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "framework/vokLanguageDictionary.h"
#include "framework/vokLanguageSettingsRecord.h"
#include "framework/vokTablePanel.h"
#include "widgets/PromptHelpers.h"
#include "widgets/StockDialogParts.h"

namespace {

constexpr const char16_t* kEnglishField = u"englishlabel";
constexpr const char16_t* kForeignField = u"foreignlabel";
constexpr const char16_t* kDateFormat = u"MM/DD/YYYY";

// What a record of the dictionary file holds of a key or a translation.
constexpr int kLongestDictionaryText = 99;
constexpr const char16_t* kEnglishTitle = u"English Label";
constexpr const char16_t* kForeignTitle = u"Foreign Translation";

constexpr int kSaveCommand = 1;
constexpr int kCancelCommand = 2;
constexpr int kPrintCommand = 4;
constexpr int kAddWordCommand = 5;

// Gives both columns the same settings apart from field, title and editable. The field name is
// also the key by which the cells are later read and written.
void addGridColumn(vokTable& grid, const char16_t* field, const char16_t* title, int editable)
{
    grid.addColumn(field, title, 1, 0, editable, 1, vokString(), 0, 0, vokColor::white(), vokColor::black(), 1,
        0, 0, 0, 0, vokString(), vokString(), 255);
}

}

vokLanguageSettings::vokLanguageSettings(vokString folder)
{
    setDefaultButton(m_saveButton);
    setCancelButton(m_cancelButton);
    setKeepsChanges(1);
    // These values are set before the load, so that loading can still replace them; in the other
    // order they would overwrite what was loaded.
    languageSettings().is_right_to_left = u"N";
    languageSettings().date_format = kDateFormat;
    m_folder = folder;
    // Trimmed first, so that trailing blanks cannot hide a closing backslash from the test below.
    // save uses the same folder again.
    m_folder.trim();
    if (!m_folder.endsWith(u"\\", true))
        m_folder += getPathSeparator();
    loadLanguageSettings(m_folder);
}

vokLanguageSettings::~vokLanguageSettings() = default;

void vokLanguageSettings::buildUI(WindowEvent&)
{
    setSize(800, 450);
    setTitle(u"LBL_Language_Setup");
    setCentered(1);

    // The command number given to each button comes back as event.sourceId in actionPerformed, so
    // the two must agree.
    setUpButton(m_saveButton, this, u"LBL_Save", kSaveCommand, u"\\button_ok.gif");
    setUpButton(m_cancelButton, this, u"LBL_Cancel", kCancelCommand, u"\\button_cancel.gif");
    setUpButton(m_printButton, this, u"LBL_Print", kPrintCommand, u"\\button_print.gif");
    setUpButton(m_addWordButton, this, u"LBL_Add_Word", kAddWordCommand, u"\\button_add.gif");

    m_direction.setText(u"LBL_Language_Direction");
    m_direction.addOption(u"Left-To-Right", 1001);
    m_direction.addOption(u"Right-To-Left", 1002);
    m_direction.selectText(isRightToLeft() ? u"Right-To-Left" : u"Left-To-Right");
    m_direction.setAlignment(5);

    vokTablePanel* pane = getContentPane();
    pane->setInsets(20, 20, 20, 20);
    // Four stretching columns hold the grid, then come a gap of 10 and a column of 120 for the
    // buttons, which is column 5. The rows are two of 25, one that stretches and six of 25, nine
    // in all, and the grid spans them all.
    for (int i = 0; i < 4; ++i)
        pane->addColumn(vokTablePanel::kFillSize);
    pane->addColumn(10);
    pane->addColumn(120);
    pane->addRow(25);
    pane->addRow(25);
    pane->addRow(vokTablePanel::kFillSize);
    for (int i = 0; i < 6; ++i)
        pane->addRow(25);
    pane->add(&m_wordGrid, 0, 0, 4, 9, 0);
    pane->add(&m_addWordButton, 5, 0, 1, 1, 0);
    pane->add(&m_direction, 5, 2, 1, 4, 0);
    pane->add(&m_printButton, 5, 6, 1, 1, 0);
    pane->add(&m_saveButton, 5, 7, 1, 1, 0);
    pane->add(&m_cancelButton, 5, 8, 1, 1, 0);

    // The English column is not editable because saveWords uses its text as the key; a changed key
    // would store the translation under another entry. Both columns must exist before fillWordList
    // writes to them.
    addGridColumn(m_wordGrid, kEnglishField, kEnglishTitle, 0);
    addGridColumn(m_wordGrid, kForeignField, kForeignTitle, 1);
    m_wordGrid.openCacheTable(0);
    fillWordList();
}

// Rebuilds the rows from the dictionary. Existing rows are deleted first, so a repeated call does
// not list words twice, and an empty dictionary leaves the grid empty.
void vokLanguageSettings::fillWordList()
{
    m_wordGrid.deleteAllRows();
    vokLanguageDictionary& dictionary = languageDictionary();
    vokString key;
    vokString translation;
    for (int more = dictionary.getFirst(key, translation); more; more = dictionary.getNext(key, translation)) {
        // The values below go to the current row, so this relies on addRow making the new row
        // current. If no row can be added, filling stops and the rows so far remain.
        if (m_wordGrid.addRow() != 1)
            break;
        m_wordGrid.setCurrentRowValue(kEnglishField, key);
        m_wordGrid.setCurrentRowValue(kForeignField, translation);
    }
}

// Reports the error itself, so callers just stop. A text of 99 characters passes, one of 100 does
// not.
bool vokLanguageSettings::fitsDictionary(const vokString& text, const char16_t* field)
{
    if (text.length() <= kLongestDictionaryText)
        return true;
    showError(vokString(u"The field \"") + field + u"\" takes a text of at most "
            + vokString(kLongestDictionaryText) + u" characters.",
        u"Invalid entry", 0);
    return false;
}

// Checks the rows without changing anything and stops at the first text that is too long, so the
// user sees one message at a time.
bool vokLanguageSettings::wordsFit()
{
    int count = 0;
    m_wordGrid.getRowCount(count);
    for (int row = 0; row < count; ++row) {
        vokString translation;
        if (!m_wordGrid.getCellValue(row, kForeignField, translation))
            continue;
        // Stored trimmed, as setTranslation stores it.
        if (!fitsDictionary(translation.trim(), kForeignTitle))
            return false;
    }
    return true;
}

// Writes back each row whose two cells can be read, whether it was edited or not. Lengths are not
// tested here, so wordsFit has to run first.
void vokLanguageSettings::saveWords()
{
    int count = 0;
    m_wordGrid.getRowCount(count);
    for (int row = 0; row < count; ++row) {
        vokString key;
        vokString translation;
        if (m_wordGrid.getCellValue(row, kEnglishField, key) && m_wordGrid.getCellValue(row, kForeignField, translation))
            setTranslation(key, translation);
    }
}

void vokLanguageSettings::save()
{
    // A translation longer than the file holds would be cut: nothing is saved and the dialog
    // stays open with the edits.
    if (!wordsFit())
        return;
    // The words must be in the dictionary before saveLanguageSettings runs, and the window closes
    // after both.
    saveWords();
    languageSettings().is_right_to_left = u"N";
    languageSettings().date_format = kDateFormat;
    saveLanguageSettings(m_folder);
    closeWindow();
}

void vokLanguageSettings::addWord(const vokString& key, const vokString& translation)
{
    // The key is measured on a trimmed copy, since the parameter itself is const. If either text
    // is too long, neither the dictionary nor the grid is changed.
    if (!fitsDictionary(vokString(key).trim(), kEnglishTitle) || !fitsDictionary(translation, kForeignTitle))
        return;
    languageDictionary().setTranslation(key, translation);
    // The dictionary already holds the word at this point; without a new row it is just not listed
    // in the grid.
    if (m_wordGrid.addRow() != 1)
        return;
    m_wordGrid.setCurrentRowValue(kEnglishField, key);
    m_wordGrid.setCurrentRowValue(kForeignField, translation);
}

void vokLanguageSettings::actionPerformed(ActionEvent& event)
{
    switch (event.sourceId) {
    case kSaveCommand:
        save();
        break;
    case kCancelCommand:
        // Closes without saveWords, so edits made in the grid cells are dropped.
        closeWindow();
        break;
    case kPrintCommand:
        m_wordGrid.print(0, 0);
        break;
    case kAddWordCommand: {
        vokString key;
        vokString translation;
        if (promptForTwoStrings(this, u"English Label:", key, u"Foreign Translation:", translation, u""))
            addWord(key, translation);
        break;
    }
    default:
        break;
    }
}
