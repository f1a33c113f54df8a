#include "widgets/vokTextFieldHelper.h"

#include "framework/Clipboard.h"
#include "framework/DateHelpers.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokComponent.h"
#include "framework/vokDrawable.h"
#include "framework/vokWindow.h"
#include "platform/User.h"
#include "widgets/EditMenu.h"

#include <algorithm>

namespace {

constexpr int kFreeText = 1;
constexpr int kMask = 3;
constexpr int kDecimal = 6;
constexpr int kDate = 7;
constexpr int kEmail = 13;
constexpr int kPassword = 14;
constexpr int kPhone = 15;

constexpr char16_t kControlA = 1;
constexpr char16_t kControlC = 3;
constexpr char16_t kControlV = 22;

bool keyDown(int virtualKey)
{
    return plat::GetKeyState(virtualKey) < 0;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// What the decimal kind holds: the characters a number is written with.
bool isNumberChar(char16_t c)
{
    return isDigit(c) || c == u'.' || c == u'-';
}

bool isLineBreakOrTab(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t';
}

// A character of a pasted text as the refusal names it.
vokString characterName(char16_t c)
{
    if (c == u'\t')
        return u"a tab";
    if (c == u'\n' || c == u'\r')
        return u"a line break";
    if (c == u' ')
        return u"a blank";
    if (c < u' ' || (c >= 127 && c < 0xA0))
        return u"a control character";
    if (c >= 0xD800 && c <= 0xDFFF)
        return u"a symbol";
    return vokString(u"\"") + c + u"\"";
}

vokString nothingPasted(const vokString& reason)
{
    return reason + u" Nothing was pasted.";
}

bool onlyZeros(const vokString& text)
{
    for (int i = 0; i < text.length(); ++i)
        if (text.charAt(i) != u'0')
            return false;
    return true;
}

char16_t placeholderFor(char16_t maskCharacter)
{
    switch (maskCharacter) {
    case u'#':
    case u'y':
    case u'm':
    case u'd':
        return u'0';
    case u'*':
        return u'_';
    default:
        return maskCharacter;
    }
}

}

vokTextFieldHelper::vokTextFieldHelper() = default;

vokTextFieldHelper::~vokTextFieldHelper() = default;

void vokTextFieldHelper::setTextMode()
{
    m_inputKind = kFreeText;
}

void vokTextFieldHelper::setPasswordMode()
{
    m_inputKind = kPassword;
}

void vokTextFieldHelper::setNumericMode(int decimals)
{
    m_inputKind = kDecimal;
    m_decimals = decimals;
}

void vokTextFieldHelper::setMask(const vokString& mask)
{
    m_inputKind = kMask;
    m_mask = mask;
    resetToMask();
}

void vokTextFieldHelper::setPhoneMode()
{
    m_inputKind = kPhone;
    theApplication.getTelephoneFormat(m_mask);
    resetToMask();
}

void vokTextFieldHelper::setDateMode()
{
    m_inputKind = kDate;
    m_mask = getDateFormatPattern();
    resetToMask();
}

bool vokTextFieldHelper::isTextKind() const
{
    return m_inputKind == kFreeText || m_inputKind == kEmail || m_inputKind == kPassword;
}

bool vokTextFieldHelper::isMaskKind() const
{
    return m_inputKind == kMask || m_inputKind == kPhone;
}

char16_t vokTextFieldHelper::maskAt(int index) const
{
    return m_mask.charAt(index);
}

bool vokTextFieldHelper::isInputPosition(int index) const
{
    char16_t c = maskAt(index);
    if (m_inputKind == kDate)
        return c == u'y' || c == u'm' || c == u'd';
    return c == u'#' || c == u'*';
}

void vokTextFieldHelper::resetToMask()
{
    if (!isMaskKind() && m_inputKind != kDate)
        return;
    m_cells.clear();
    for (int i = 0; i < m_mask.length(); ++i)
        m_cells.push_back(CharCell { vokRect(), placeholderFor(maskAt(i)) });
}

void vokTextFieldHelper::getCells(vokString& text) const
{
    text = u"";
    for (const CharCell& cell : m_cells)
        text += cell.character;
}

void vokTextFieldHelper::setText(const vokString& text)
{
    if (isTextKind()) {
        m_cells.clear();
        for (int i = 0; i < text.length(); ++i)
            m_cells.push_back(CharCell { vokRect(), text.charAt(i) });
    } else if (m_inputKind == kDecimal) {
        // Every digit, point and sign is kept, so that a value the screen cannot take is refused
        // there as it was given instead of held cut or without its sign; blanks, thousands
        // separators and other characters are skipped.
        m_cells.clear();
        for (int i = 0; i < text.length(); ++i) {
            char16_t c = text.charAt(i);
            if (isNumberChar(c))
                m_cells.push_back(CharCell { vokRect(), c });
        }
    } else {
        resetToMask();
        vokString source = m_inputKind == kDate ? formatDisplayDate(text) : text;
        int next = 0;
        for (int i = 0; i < m_mask.length() && next < source.length(); ++i) {
            char16_t m = maskAt(i);
            bool takesAny = m_inputKind == kMask && m == u'*';
            if (takesAny) {
                m_cells[static_cast<std::size_t>(i)].character = source.charAt(next++);
            } else if (m_inputKind == kPhone ? m == u'#' : isInputPosition(i)) {
                while (next < source.length() && !isDigit(source.charAt(next)))
                    ++next;
                if (next < source.length())
                    m_cells[static_cast<std::size_t>(i)].character = source.charAt(next++);
            }
        }
    }
    m_caret = 0;
    m_firstVisible = 0;
    m_selecting = 0;
}

void vokTextFieldHelper::getText(vokString& text)
{
    getCells(text);
    if (m_inputKind == kPhone) {
        vokString digits;
        for (int i = 0; i < text.length(); ++i)
            if (isDigit(text.charAt(i)))
                digits += text.charAt(i);
        text = digits;
    } else if (m_inputKind == kDate) {
        text = parseDisplayDate(text);
    }
    // A phone or a date that is all placeholders was never given: it is empty, not a number of
    // zeros stored and shown as if it were one.
    if ((m_inputKind == kPhone || m_inputKind == kDate) && onlyZeros(text))
        text = vokString();
}

// Only free text and numbers can select: a mask's placeholders stay where they are.
void vokTextFieldHelper::selectAll()
{
    if (!isTextKind() && m_inputKind != kDecimal)
        return;
    m_selecting = getCellCount() > 0 ? 1 : 0;
    m_anchor = 0;
    m_selectionStart = 0;
    m_selectionEnd = getCellCount();
    m_caret = getCellCount();
}

bool vokTextFieldHelper::deleteSelection()
{
    if (!m_selecting)
        return false;
    m_selecting = 0;
    int count = getCellCount();
    int start = std::clamp(m_selectionStart, 0, count);
    int end = std::clamp(m_selectionEnd, 0, count);
    if (start >= end)
        return false;
    m_cells.erase(m_cells.begin() + start, m_cells.begin() + end);
    m_caret = start;
    m_firstVisible = std::min(m_firstVisible, m_caret);
    m_lastVisible = std::min(m_lastVisible, getCellCount() - 1);
    return true;
}

void vokTextFieldHelper::beginShiftSelection()
{
    if (isTextKind() && keyDown(plat::VK_SHIFT) && !m_selecting) {
        m_selecting = 1;
        m_anchor = m_caret;
        m_selectionStart = m_caret;
        m_selectionEnd = m_caret;
    }
}

void vokTextFieldHelper::endShiftSelection()
{
    if (!keyDown(plat::VK_SHIFT))
        m_selecting = 0;
}

// A password never leaves its field: the clipboard is open to every program.
void vokTextFieldHelper::copyValue()
{
    if (m_inputKind == kPassword)
        return;
    vokString value;
    getText(value);
    setClipboardText(value);
}

// A pasted text goes in whole where typing would put it (over the selection, at the caret, or in
// the mask's positions from the caret on), or not at all: what the field cannot hold leaves the
// field as it was and says why (takePasteRefusal). A paste of nothing changes nothing.
void vokTextFieldHelper::pasteValue()
{
    vokString text;
    if (!getClipboardText(text) || text.length() == 0)
        return;
    for (int i = 0; i < text.length(); ++i) {
        if (isLineBreakOrTab(text.charAt(i))) {
            m_pasteRefusal = nothingPasted(
                vokString(u"The text on the clipboard holds ") + characterName(text.charAt(i)) + u", and this field takes one line.");
            return;
        }
    }
    if (isTextKind())
        pasteIntoText(text);
    else if (m_inputKind == kDecimal)
        pasteIntoNumber(text);
    else
        pasteIntoMask(m_inputKind == kDate ? formatDisplayDate(text) : text);
}

void vokTextFieldHelper::refusePastedCharacter(char16_t character)
{
    vokString takes;
    switch (m_inputKind) {
    case kEmail:
        takes = u"an e-mail address, without blanks and with one \"@\"";
        break;
    case kDecimal:
        takes = u"a number: digits, a point and a sign";
        break;
    case kDate:
        takes = vokString(u"a date in digits, as ") + m_mask;
        break;
    case kPhone:
        takes = vokString(u"a telephone number in digits, as ") + m_mask;
        break;
    case kMask:
        takes = vokString(u"the pattern ") + m_mask + u" (# a digit)";
        break;
    default:
        takes = u"letters, digits, blanks and punctuation";
        break;
    }
    m_pasteRefusal = nothingPasted(
        vokString(u"This field takes ") + takes + u", and the text on the clipboard holds " + characterName(character) + u".");
}

void vokTextFieldHelper::pasteIntoText(const vokString& text)
{
    bool email = m_inputKind == kEmail;
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        if (!isPrintableChar(c) || (email && c == u' ')) {
            refusePastedCharacter(c);
            return;
        }
    }
    if (email) {
        // One "@" in all: the field's own outside the selection and the pasted ones.
        int count = getCellCount();
        int start = m_selecting ? std::clamp(m_selectionStart, 0, count) : count;
        int end = m_selecting ? std::clamp(m_selectionEnd, 0, count) : count;
        int ats = 0;
        for (int i = 0; i < count; ++i)
            if ((i < start || i >= end) && m_cells[static_cast<std::size_t>(i)].character == u'@')
                ++ats;
        for (int i = 0; i < text.length(); ++i)
            if (text.charAt(i) == u'@')
                ++ats;
        if (ats > 1) {
            refusePastedCharacter(u'@');
            return;
        }
    }
    deleteSelection();
    int at = std::clamp(m_caret, 0, getCellCount());
    for (int i = 0; i < text.length(); ++i)
        m_cells.insert(m_cells.begin() + at + i, CharCell { vokRect(), text.charAt(i) });
    // The paint brings the caret into sight.
    m_caret = at + text.length();
}

void vokTextFieldHelper::pasteIntoNumber(const vokString& text)
{
    for (int i = 0; i < text.length(); ++i) {
        if (!isNumberChar(text.charAt(i))) {
            refusePastedCharacter(text.charAt(i));
            return;
        }
    }
    // The number is written from its end, as it is typed; a selection is replaced where it was.
    int at = deleteSelection() ? std::clamp(m_caret, 0, getCellCount()) : getCellCount();
    for (int i = 0; i < text.length(); ++i)
        m_cells.insert(m_cells.begin() + at + i, CharCell { vokRect(), text.charAt(i) });
}

// Each pasted character takes the next input position from the caret on, as typing does; a
// character that is the pattern's own fixed character at its place (the "-" of 123-45-6789, the
// "/" of a date) passes over it.
void vokTextFieldHelper::pasteIntoMask(const vokString& text)
{
    int count = std::min(getCellCount(), m_mask.length());
    int room = 0;
    for (int i = std::max(m_caret, 0); i < count; ++i)
        if (isInputPosition(i))
            ++room;
    std::vector<CharCell> cells = m_cells;
    int at = std::max(m_caret, 0);
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        if (at < count && !isInputPosition(at) && c == maskAt(at)) {
            ++at;
            continue;
        }
        while (at < count && !isInputPosition(at))
            ++at;
        if (at >= count) {
            m_pasteRefusal = nothingPasted(vokString(u"The text on the clipboard does not fit: from the caret, this field holds ")
                + vokString(static_cast<long>(room)) + (room == 1 ? u" more character." : u" more characters."));
            return;
        }
        bool anyCharacter = m_inputKind == kMask && maskAt(at) == u'*';
        if (anyCharacter ? !isPrintableChar(c) : !isDigit(c)) {
            refusePastedCharacter(c);
            return;
        }
        cells[static_cast<std::size_t>(at)].character = c;
        ++at;
    }
    m_cells = std::move(cells);
    while (at < count && !isInputPosition(at))
        ++at;
    m_caret = std::min(at, count);
}

bool vokTextFieldHelper::takePasteRefusal(vokString& text)
{
    if (m_pasteRefusal.length() == 0)
        return false;
    text = m_pasteRefusal;
    m_pasteRefusal = vokString();
    return true;
}

void vokTextFieldHelper::charTyped(KeyEvent& event)
{
    char16_t typed = static_cast<char16_t>(event.key);
    if (keyDown(plat::VK_CONTROL)) {
        if (typed == u'C' || typed == u'c' || typed == kControlC) {
            copyValue();
            return;
        }
        if (typed == u'V' || typed == u'v' || typed == kControlV) {
            pasteValue();
            return;
        }
        if (typed == u'A' || typed == u'a' || typed == kControlA) {
            selectAll();
            return;
        }
    }
    if (!isPrintableChar(event.key))
        return;
    char16_t c = m_keepTypedCase ? typed : toUpperChar(typed);
    int count = getCellCount();
    if (isTextKind()) {
        deleteSelection();
        bool refused = false;
        if (m_inputKind == kEmail) {
            refused = c == u' '
                || (c == u'@'
                    && std::any_of(m_cells.begin(), m_cells.end(), [](const CharCell& cell) { return cell.character == u'@'; }));
        }
        if (!refused) {
            int at = std::clamp(m_caret, 0, getCellCount());
            m_cells.insert(m_cells.begin() + at, CharCell { vokRect(), c });
            m_caret = at + 1;
            if (m_caret > m_lastVisible && !m_room)
                ++m_firstVisible;
        }
    } else if (m_inputKind == kDate) {
        if (m_caret >= 0 && m_caret < m_mask.length() && m_caret < count && isInputPosition(m_caret) && isDigit(c)) {
            m_cells[static_cast<std::size_t>(m_caret)].character = c;
            moveCaretRight();
        }
    } else if (isMaskKind()) {
        if (m_caret >= 0 && m_caret < m_mask.length()) {
            if (!isInputPosition(m_caret))
                moveCaretRight();
            if (m_caret < count) {
                char16_t m = maskAt(m_caret);
                if ((m == u'#' && isDigit(c)) || m == u'*') {
                    m_cells[static_cast<std::size_t>(m_caret)].character = c;
                    moveCaretRight();
                }
            }
        }
    } else if (m_inputKind == kDecimal) {
        // Digits, points and signs are appended as typed, however many decimals they make: the
        // screen that reads the field refuses a value it cannot hold.
        deleteSelection();
        if (isNumberChar(c))
            m_cells.push_back(CharCell { vokRect(), c });
    }
    endShiftSelection();
}

bool vokTextFieldHelper::moveCaretLeft()
{
    int before = m_caret;
    if (isTextKind()) {
        if (m_caret > 0)
            --m_caret;
    } else {
        --m_caret;
        while (m_caret >= 0 && !isInputPosition(m_caret))
            --m_caret;
        m_caret = std::max(m_caret, 0);
    }
    m_firstVisible = std::min(m_firstVisible, m_caret);
    return m_caret != before;
}

bool vokTextFieldHelper::moveCaretRight()
{
    int before = m_caret;
    int count = getCellCount();
    if (isTextKind()) {
        if (m_caret >= count)
            return false;
        ++m_caret;
        if (m_caret > m_lastVisible && m_caret < count) {
            ++m_firstVisible;
            m_lastVisible = m_caret;
        }
    } else {
        ++m_caret;
        while (m_caret < m_mask.length() && !isInputPosition(m_caret))
            ++m_caret;
        m_caret = std::min(m_caret, count);
    }
    return m_caret != before;
}

void vokTextFieldHelper::wordLeft()
{
    if (m_caret <= 0)
        return;
    int i = std::min(m_caret, getCellCount()) - 1;
    while (i >= 0 && m_cells[static_cast<std::size_t>(i)].character == u' ')
        --i;
    while (i >= 0 && m_cells[static_cast<std::size_t>(i)].character != u' ')
        --i;
    m_caret = i + 1;
    m_firstVisible = std::min(m_firstVisible, m_caret);
}

void vokTextFieldHelper::wordRight()
{
    int count = getCellCount();
    if (m_caret >= count)
        return;
    int i = m_caret + 1;
    while (i < count && m_cells[static_cast<std::size_t>(i)].character == u' ')
        ++i;
    while (i < count && m_cells[static_cast<std::size_t>(i)].character != u' ')
        ++i;
    m_caret = std::min(i, count);
    if (m_caret > m_lastVisible) {
        int width = std::max(m_lastVisible - m_firstVisible + 1, 1);
        m_lastVisible = m_caret - 1;
        m_firstVisible = std::max(m_lastVisible - width + 1, 0);
    }
}

void vokTextFieldHelper::leftKeyPressed(KeyEvent&)
{
    if (keyDown(plat::VK_CONTROL)) {
        wordLeft();
        return;
    }
    beginShiftSelection();
    if (isTextKind()) {
        moveCaretLeft();
        if (keyDown(plat::VK_SHIFT)) {
            if (m_caret >= m_anchor)
                m_selectionEnd = m_caret;
            else
                m_selectionStart = m_caret;
        }
    } else if (m_inputKind != kDecimal) {
        moveCaretLeft();
    }
    endShiftSelection();
}

void vokTextFieldHelper::rightKeyPressed(KeyEvent&)
{
    if (keyDown(plat::VK_CONTROL)) {
        wordRight();
        return;
    }
    beginShiftSelection();
    if (isTextKind()) {
        if (m_caret < getCellCount()) {
            moveCaretRight();
            if (keyDown(plat::VK_SHIFT)) {
                if (m_caret <= m_anchor)
                    m_selectionStart = m_caret;
                else
                    m_selectionEnd = m_caret;
            }
        }
    } else if (m_inputKind != kDecimal) {
        moveCaretRight();
    }
    endShiftSelection();
}

void vokTextFieldHelper::homeKeyPressed(KeyEvent&)
{
    beginShiftSelection();
    if (isTextKind()) {
        if (m_caret > 0) {
            m_caret = 0;
            m_firstVisible = 0;
        }
        if (keyDown(plat::VK_SHIFT)) {
            m_selectionStart = 0;
            m_selectionEnd = m_anchor;
        }
    } else if (m_inputKind != kDecimal) {
        m_caret = 0;
        m_firstVisible = 0;
    }
    endShiftSelection();
}

void vokTextFieldHelper::endKeyPressed(KeyEvent&)
{
    beginShiftSelection();
    int count = getCellCount();
    if (isTextKind()) {
        if (m_caret < count) {
            int width = std::max(m_lastVisible - m_firstVisible + 1, 1);
            m_caret = count;
            m_lastVisible = count - 1;
            m_firstVisible = std::max(m_lastVisible - width + 1, 0);
        }
        if (keyDown(plat::VK_SHIFT)) {
            m_selectionStart = m_anchor;
            m_selectionEnd = count;
        }
    } else if (m_inputKind != kDecimal) {
        m_caret = count;
    }
    endShiftSelection();
}

void vokTextFieldHelper::backspaceKeyPressed(KeyEvent&)
{
    beginShiftSelection();
    int count = getCellCount();
    if (isTextKind()) {
        if (!deleteSelection() && m_caret > 0 && m_caret <= count) {
            m_cells.erase(m_cells.begin() + (m_caret - 1));
            --m_caret;
            if (m_firstVisible > 0)
                --m_firstVisible;
            m_lastVisible = std::min(m_lastVisible, getCellCount() - 1);
        }
    } else if (m_inputKind == kDecimal) {
        if (!deleteSelection() && !m_cells.empty())
            m_cells.pop_back();
        m_selecting = 0;
    } else {
        m_selecting = 0;
        m_caret = std::min(m_caret, m_mask.length());
        if (m_caret > 0 && moveCaretLeft() && m_caret < count)
            m_cells[static_cast<std::size_t>(m_caret)].character = placeholderFor(maskAt(m_caret));
    }
    endShiftSelection();
}

void vokTextFieldHelper::deleteKeyPressed(KeyEvent&)
{
    beginShiftSelection();
    if (isTextKind()) {
        if (!deleteSelection() && m_caret >= 0 && m_caret < getCellCount())
            m_cells.erase(m_cells.begin() + m_caret);
    } else if (m_inputKind == kDecimal) {
        m_selecting = 0;
        m_cells.clear();
    } else {
        m_selecting = 0;
        resetToMask();
        m_caret = 0;
        m_firstVisible = 0;
    }
    endShiftSelection();
}

void vokTextFieldHelper::insertKeyPressed(KeyEvent& event)
{
    if (keyDown(plat::VK_CONTROL))
        copyValue();
    else if (event.shift)
        pasteValue();
}

int vokTextFieldHelper::getCharIndexAt(int x)
{
    int last = std::min(m_lastVisible, getCellCount() - 1);
    for (int i = std::max(m_firstVisible, 0); i <= last; ++i)
        if (m_cells[static_cast<std::size_t>(i)].rect.getRight() >= x)
            return i;
    return m_lastVisible + 1;
}

void vokTextFieldHelper::mousePressed(MouseEvent& event)
{
    if (!isTextKind() || m_cells.empty())
        return;
    int i = getCharIndexAt(event.x);
    m_caret = i;
    m_selecting = 1;
    m_anchor = i;
    m_selectionStart = i;
    m_selectionEnd = i;
}

void vokTextFieldHelper::mouseMoved(MouseEvent& event)
{
    if (!isTextKind() || m_cells.empty() || !keyDown(plat::VK_LBUTTON) || !m_selecting)
        return;
    int i = getCharIndexAt(event.x);
    m_caret = i;
    m_selectionStart = std::min(m_anchor, i);
    m_selectionEnd = std::max(m_anchor, i);
}

void vokTextFieldHelper::rightMousePressed(MouseEvent& event)
{
    switch (trackEditMenu(event, EditMenuItems::CopyPasteCut)) {
    case kCopyCommand:
        copyValue();
        break;
    case kPasteCommand:
        pasteValue();
        break;
    case kCutCommand:
        setText(u"");
        break;
    default:
        break;
    }
}

void vokTextFieldHelper::endEditing()
{
    m_caret = 0;
    m_firstVisible = 0;
    m_selecting = 0;
}

void vokTextFieldHelper::paint(vokDrawable* graphics, vokRect* rect, vokComponent* owner)
{
    if (!graphics || !rect || !owner)
        return;
    graphics->setFont(u"Courier New", 10, 0, 0, 0);
    vokString current;
    getText(current);
    bool password = m_inputKind == kPassword;
    bool enabled = owner->isEnabled();
    bool focused = owner->hasFocus();
    if (!enabled) {
        graphics->fillDisabledColor(rect);
        graphics->setForegroundColor(vokColor::black());
        vokString shown = password ? vokString().fill(u'*', current.length()) : current;
        graphics->drawText(shown, rect, 0, 1, 1);
        return;
    }
    graphics->fillWhite(rect);
    graphics->setForegroundColor(vokColor::black());
    int caretX = rect->x + 2;
    if (m_inputKind == kDecimal) {
        if (current.length() > 0)
            graphics->drawText(current, rect, focused ? 2 : 0, 1, 1);
        caretX = rect->getRight();
    } else {
        caretX = paintCells(graphics, rect, password, focused);
    }
    graphics->setForegroundColor(vokColor::black());
    vokWindow* window = owner->getWindow();
    if (focused && owner->isShowing()) {
        int h = getCaretHeight();
        int top = rect->y + (rect->height - h) / 2;
        graphics->drawLine(caretX, top, caretX, top + h);
        if (window)
            window->showCaretAt(caretX, top);
    }
    reportTextChange(current, owner);
}

// The characters that fit from the first shown on, each in its cell, the selection in its
// colours; the first shown moves so that the caret stays in sight. Answers the caret's x.
int vokTextFieldHelper::paintCells(vokDrawable* graphics, vokRect* rect, bool password, bool focused)
{
    int caretX = rect->x + 2;
    int count = getCellCount();
    m_firstVisible = std::clamp(m_firstVisible, 0, std::max(count - 1, 0));
    vokRect area(rect->x + 2, rect->y, rect->width - 4, rect->height);
    // The last character shown when the first shown is that one, measured as drawn below.
    auto lastFitting = [&](int first) {
        int x = area.x;
        int last = first - 1;
        for (int i = first; i < count; ++i) {
            vokString shown(password ? u"*" : u"");
            if (!password)
                shown += m_cells[static_cast<std::size_t>(i)].character;
            int right = x + graphics->getTextWidth(shown);
            if (right > area.getRight())
                break;
            ++last;
            x = right;
        }
        return last;
    };
    // The caret stays in sight (after a paste, say), and a text that fits shows from its start.
    while (m_firstVisible > 0 && lastFitting(m_firstVisible - 1) == count - 1)
        --m_firstVisible;
    while (m_firstVisible < m_caret && m_caret > lastFitting(m_firstVisible) + 1)
        ++m_firstVisible;
    m_lastVisible = m_firstVisible - 1;
    int x = area.x;
    int lastRight = x;
    for (int i = m_firstVisible; i < count; ++i) {
        CharCell& cell = m_cells[static_cast<std::size_t>(i)];
        vokString shown(password ? u"*" : u"");
        if (!password)
            shown += cell.character;
        int width = graphics->getTextWidth(shown) + 1;
        int right = x + width - 1;
        if (right > area.getRight())
            break;
        cell.rect = vokRect(x, rect->y, width, rect->height);
        ++m_lastVisible;
        bool selected = m_selecting && m_selectionStart <= i && i < m_selectionEnd;
        graphics->setBackgroundColor(selected ? vokColor(0, 0, 255) : vokColor::white());
        graphics->fillRect(&cell.rect);
        graphics->setForegroundColor(selected ? vokColor::white() : vokColor::black());
        graphics->drawText(shown, &cell.rect, 4, 1, 1);
        if (i == m_caret && focused)
            caretX = x - 1;
        lastRight = right;
        x = right;
    }
    if (count > 0 && m_caret == count && focused)
        caretX = lastRight;
    // Room for one more character: measured against the text area that the cells must fit,
    // so that a character typed at the end is never left out of sight.
    m_room = 0;
    if (m_lastVisible == count - 1) {
        int m = graphics->getTextWidth(u"M");
        m_room = count == 0 ? rect->width >= m : lastRight + m <= area.getRight();
    }
    return caretX;
}

// A text that changed since it was last reported goes to the owner's change handlers.
void vokTextFieldHelper::reportTextChange(const vokString& current, vokComponent* owner)
{
    if (current.equals(m_reportedText))
        return;
    ChangeEvent event;
    event.oldText = m_reportedText;
    event.newText = current;
    event.sourceId = owner->getId();
    event.secondId = owner->getId();
    m_reportedText = current;
    owner->fireDataChangeEvent(event);
}
