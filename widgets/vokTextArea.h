#pragma once

#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "widgets/vokHorizontalScrollBar.h"
#include "widgets/vokScrollable.h"

#include <vector>

class vokDrawable;

// The multi-line text editor of notes and addresses: a list of lines in a fixed-pitch font with a
// caret and a selection, edited with the keys, the mouse and the clipboard. It sends no events;
// screens read its text when they save. A paging bar along its bottom edge scrolls the lines.
class vokTextArea : public vokComponent, public vokScrollable {
public:
    // A place in the text; the selection runs from start up to, not including, end.
    struct TextPosition {
        int line { 0 };
        int column { 0 };
        auto operator<=>(const TextPosition&) const = default;
    };

    vokTextArea();
    ~vokTextArea() override;

    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void leftKeyPressed(KeyEvent& event) override;
    void rightKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void insertKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int takesDialogKey(int virtualKey) override;
    int takesControlCharacters() override { return 1; }
    int tabKeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    void setText(const vokString& text);
    int getText(vokString& text);
    int getSelectedText(vokString& text);
    void copy();
    void paste();
    void selectAll();
    // 1 when there was a selection to remove; callers may ignore it.
    int deleteSelection();
    void insertText(const vokString& text);

    int getItemCount() override;
    int getFirstVisibleItem() override;
    int getVisibleItemCount() override;
    void scrollToItem(int line) override;

    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    TextPosition getCaret() const { return m_caret; }
    int getFirstVisibleColumn() const { return m_firstVisibleColumn; }
    int getLastVisibleLine() const { return m_lastVisibleLine; }
    int getVisibleColumnCount() const { return m_visibleColumnCount; }
    int getLineCount() const { return static_cast<int>(m_lines.size()); }
    vokString getLine(int index) const;
    vokHorizontalScrollBar& getPagingBar() { return m_pagingBar; }

    static void splitLines(std::vector<vokString>& lines, const vokString& text);

private:
    bool hasCaretLine() const;
    int lineLength(int line) const;
    void scrollColumnsToCaret();
    void keepCaretColumnVisible();
    void startSelection();
    void updateSelection();
    bool isSelected(int line, int column) const;
    bool hasSelection() const;
    void moveCaretLeft();
    void moveCaretRight();
    void wordLeft();
    void wordRight();
    void afterVerticalMove();
    int lineAt(int y);
    int columnAt(int x, int line);
    void updateLayout(vokDrawable* graphics, const vokRect& rect);
    void ensureLayout();
    void paintText(vokDrawable* graphics, const vokRect& rect);
    // Runs a caret move under the shift rule: a selection starts with Shift held and is updated
    // after the move unless told otherwise, and it is dropped without Shift.
    template <class Move>
    void moveKey(KeyEvent& event, bool updatesSelection, Move move);
    template <class Edit>
    void editKey(KeyEvent& event, Edit edit);

    std::vector<vokString> m_lines;
    int m_firstVisibleColumn { 0 };
    TextPosition m_caret;
    int m_firstVisibleLine { 0 };
    int m_lastVisibleLine { -1 };
    int m_visibleLineCount { 0 };
    int m_visibleColumnCount { 0 };
    int m_characterWidth { 0 };
    int m_lineHeight { 0 };
    vokRect m_textRect;
    vokString m_tabText { u"    " };
    int m_selecting { 0 };
    TextPosition m_selectionStart;
    TextPosition m_selectionEnd;
    TextPosition m_anchor;
    vokHorizontalScrollBar m_pagingBar;
};
