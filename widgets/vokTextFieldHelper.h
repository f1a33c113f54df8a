#pragma once

// The single-line editing engine of the text field and of the grid's cell editors: the text as a
// row of character cells, the caret, the horizontal scroll window and the selection, for one
// input kind at a time. Its owner forwards input to it and repaints; its paint reports a changed
// value to the owner's data-change handler.

#include "framework/vokRect.h"
#include "framework/vokString.h"

#include <vector>

class KeyEvent;
class MouseEvent;
class vokComponent;
class vokDrawable;

// The caption of the box that refuses a paste.
inline constexpr char16_t kPasteRefusalCaption[] = u"Invalid entry";

class vokTextFieldHelper {
public:
    // Where a character was last drawn (for the mouse hit test) and the character.
    struct CharCell {
        vokRect rect;
        char16_t character { 0 };
    };

    vokTextFieldHelper();
    virtual ~vokTextFieldHelper();

    void setTextMode();
    void setPasswordMode();
    void setNumericMode(int decimals);
    void setMask(const vokString& mask);
    void setPhoneMode();
    void setDateMode();
    // Typed letters are stored as typed instead of in upper case (connection strings, paths).
    void setKeepTypedCase(int flag) { m_keepTypedCase = flag; }
    int getKeepTypedCase() const { return m_keepTypedCase; }

    void setText(const vokString& text);
    void getText(vokString& text);
    void resetToMask();

    void charTyped(KeyEvent& event);
    void backspaceKeyPressed(KeyEvent& event);
    void deleteKeyPressed(KeyEvent& event);
    void insertKeyPressed(KeyEvent& event);
    void leftKeyPressed(KeyEvent& event);
    void rightKeyPressed(KeyEvent& event);
    void homeKeyPressed(KeyEvent& event);
    void endKeyPressed(KeyEvent& event);
    void mousePressed(MouseEvent& event);
    void mouseMoved(MouseEvent& event);
    void rightMousePressed(MouseEvent& event);
    void endEditing();
    // Ctrl+A: the whole text becomes the selection, the caret goes after it.
    void selectAll();

    void paint(vokDrawable* graphics, vokRect* rect, vokComponent* owner);

    int getInputKind() const { return m_inputKind; }
    int getCaret() const { return m_caret; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    int isSelecting() const { return m_selecting; }
    int getSelectionStart() const { return m_selectionStart; }
    int getSelectionEnd() const { return m_selectionEnd; }
    int getCellCount() const { return static_cast<int>(m_cells.size()); }
    // The characters of the cells as they are shown (placeholders included, passwords not hidden).
    void getCells(vokString& text) const;
    // Why the last paste put nothing in (the field cannot hold the clipboard's text), once: the
    // owner shows it. False when the last paste was taken or there was none.
    [[nodiscard]] bool takePasteRefusal(vokString& text);

private:
    int paintCells(vokDrawable* graphics, vokRect* rect, bool password, bool focused);
    void reportTextChange(const vokString& current, vokComponent* owner);
    bool moveCaretLeft();
    bool moveCaretRight();
    int getCharIndexAt(int x);

    bool isTextKind() const;
    bool isMaskKind() const;
    // Whether the mask position takes input in this kind ("#", "*" or "y", "m", "d").
    bool isInputPosition(int index) const;
    char16_t maskAt(int index) const;
    // True when there was a selection to remove; callers may ignore it.
    bool deleteSelection();
    void beginShiftSelection();
    void endShiftSelection();
    void wordLeft();
    void wordRight();
    void copyValue();
    void pasteValue();
    void pasteIntoText(const vokString& text);
    void pasteIntoNumber(const vokString& text);
    void pasteIntoMask(const vokString& text);
    void refusePastedCharacter(char16_t character);

    int m_inputKind { 1 };
    vokString m_mask;
    int m_decimals { 2 }; // what the screen takes; neither typing nor setText cuts a value to it
    vokString m_reportedText;
    std::vector<CharCell> m_cells;
    int m_caret { 0 };
    int m_firstVisible { 0 };
    int m_lastVisible { -1 };
    int m_room { 0 };
    int m_selecting { 0 };
    int m_selectionStart { 0 };
    int m_selectionEnd { 0 };
    int m_anchor { 0 };
    int m_keepTypedCase { 0 };
    vokString m_pasteRefusal;
};
