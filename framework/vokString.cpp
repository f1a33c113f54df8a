/*
 * Implements a text value on top of a UTF-16 standard string, which owns the memory. Null pointers
 * are read as empty texts or leave the text alone, and indexes are checked before they reach the
 * standard string, which would otherwise throw or read outside its memory. Searches and
 * comparisons run on views through a few shared helpers, so they copy nothing. Methods that change
 * the text return the object itself for chaining, while left, mid and right return new texts.
 * Numbers are first written as plain digits and then padded by padLeft.
 */
#include "framework/vokString.h"

#include "framework/PlainDecimal.h"
#include "platform/Unicode.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

constexpr char16_t kBlank = u' ';
constexpr std::size_t kReplaceGrowth = 1 << 16;

std::u16string_view viewOf(const char16_t* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// The step through signed char gives the same result whether the platform's plain char is signed
// or not; toNarrow gets the byte back by keeping the low half.
char16_t widenByte(char byte)
{
    return static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
}

bool sameCharacter(char16_t first, char16_t second, bool caseSensitive)
{
    return caseSensitive ? first == second : toUpperChar(first) == toUpperChar(second);
}

// Only the length of the first view is checked, so the second must be at least as long; callers
// compare sizes beforehand. An empty first view matches.
bool sameRange(std::u16string_view first, std::u16string_view second, bool caseSensitive)
{
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!sameCharacter(first[i], second[i], caseSensitive))
            return false;
    }
    return true;
}

// Orders by the first differing character, then by length: "AB" comes before "abc". The fold is
// the one toLower uses, which matters for characters between Z and a: "_" sorts before "B",
// because it is compared with "b".
int compareIgnoringCase(std::u16string_view text, std::u16string_view other)
{
    if (other.empty())
        return text.empty() ? 0 : 1;
    if (text.empty())
        return -1;
    std::size_t common = text.size() < other.size() ? text.size() : other.size();
    for (std::size_t i = 0; i < common; ++i) {
        char16_t a = plat::foldCase(text[i]);
        char16_t b = plat::foldCase(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (text.size() == other.size())
        return 0;
    return text.size() < other.size() ? -1 : 1;
}

std::u16string decimal(long long value)
{
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}

vokString::vokString(const char16_t* text)
    : m_text(viewOf(text))
{
}

vokString::vokString(const char* text)
{
    if (!text)
        return;
    std::string_view bytes(text);
    m_text.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        m_text[i] = widenByte(bytes[i]);
}

vokString::vokString(char character)
{
    // The character 0 gives an empty text, so comparing a text with it through operator!= asks
    // whether the text is non-empty.
    if (character != 0)
        m_text.assign(1, widenByte(character));
}

vokString::vokString(int value)
    : m_text(decimal(value))
{
}

vokString::vokString(long value)
    : m_text(decimal(value))
{
}

vokString::vokString(double value, int decimals)
{
    setDouble(value, decimals < 1 ? 2 : decimals, -1, u'0');
}

vokString::~vokString() = default;

vokString vokString::fromUtf8(const char* text)
{
    return text ? fromUtf8(std::string_view(text)) : vokString();
}

vokString vokString::fromUtf8(std::string_view bytes)
{
    vokString result;
    result.m_text = plat::fromUtf8Lossy(bytes);
    return result;
}

std::string vokString::toUtf8() const
{
    return plat::toUtf8Lossy(m_text);
}

char16_t vokString::charAt(int index) const
{
    // The answer 0 for an index outside the text lets callers look one character ahead without
    // checking the length.
    if (index < 0 || index >= length())
        return 0;
    return m_text[index];
}

vokString& vokString::setCharAt(int index, char16_t character)
{
    if (index >= 0 && index < length())
        m_text[index] = character;
    return *this;
}

bool vokString::isDigitAt(int index) const
{
    return isDigitChar(charAt(index));
}

char16_t vokString::upperCharAt(int index) const
{
    return toUpperChar(charAt(index));
}

int vokString::compare(const char16_t* text) const
{
    return compareIgnoringCase(m_text, viewOf(text));
}

int vokString::compare(const vokString& text) const
{
    return compareIgnoringCase(m_text, text.m_text);
}

bool vokString::equals(const vokString& text) const
{
    return compare(text) == 0;
}

bool vokString::operator!=(char character) const
{
    return !equals(vokString(character));
}

// Answers the first match at or after start, or -1. A null or empty needle is never found, and a
// negative start means the beginning.
int vokString::find(const char16_t* needle, int start, bool caseSensitive) const
{
    std::u16string_view searched = viewOf(needle);
    int searchedLength = static_cast<int>(searched.size());
    if (searched.empty() || searchedLength > length() || start >= length())
        return -1;
    if (start < 0)
        start = 0;
    // The loop's limit keeps the whole needle inside the text, which sameRange relies on.
    for (int p = start; p + searchedLength <= length(); ++p) {
        // First and last characters first: most candidate positions fail there.
        if (!sameCharacter(searched.front(), m_text[p], caseSensitive))
            continue;
        if (!sameCharacter(searched.back(), m_text[p + searchedLength - 1], caseSensitive))
            continue;
        if (sameRange(searched.substr(1), std::u16string_view(m_text).substr(p + 1), caseSensitive))
            return p;
    }
    return -1;
}

// An empty or null prefix answers false here, and endsWith and contains treat theirs alike, so an
// unset search text matches nothing.
bool vokString::startsWith(const char16_t* text, bool caseSensitive) const
{
    std::u16string_view prefix = viewOf(text);
    if (prefix.empty() || prefix.size() > m_text.size())
        return false;
    return sameRange(prefix, m_text, caseSensitive);
}

bool vokString::endsWith(const char16_t* text, bool caseSensitive) const
{
    std::u16string_view suffix = viewOf(text);
    if (suffix.empty() || suffix.size() > m_text.size())
        return false;
    return sameRange(suffix, std::u16string_view(m_text).substr(m_text.size() - suffix.size()), caseSensitive);
}

bool vokString::contains(const char16_t* text, bool caseSensitive) const
{
    std::u16string_view searched = viewOf(text);
    if (searched.empty() || searched.size() > m_text.size())
        return false;
    // With equal lengths only one position is possible, so one comparison settles it.
    if (searched.size() == m_text.size())
        return sameRange(searched, m_text, caseSensitive);
    return find(text, 0, caseSensitive) >= 0;
}

// Skips leading white space, takes one optional sign and stops at the first character that is not
// a digit: " +12ab" gives 12, and a text without digits gives 0.
int vokString::toInt() const
{
    std::size_t i = 0;
    while (i < m_text.size() && (m_text[i] == kBlank || (m_text[i] >= u'\t' && m_text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < m_text.size() && (m_text[i] == u'-' || m_text[i] == u'+')) {
        negative = m_text[i] == u'-';
        ++i;
    }
    // Out-of-range values saturate, as the C library's conversion does.
    long long value = 0;
    for (; i < m_text.size() && isDigitChar(m_text[i]); ++i) {
        // The cap sits one above INT_MAX, so that its negation is exactly INT_MIN: "-99999999999"
        // gives -2147483648. Capping after each digit also keeps the product within 64 bits
        // however long the text is.
        value = value * 10 + (m_text[i] - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double vokString::toDouble() const
{
    return decimalValue(m_text);
}

std::string vokString::toNarrow() const
{
    std::string bytes(m_text.size(), '\0');
    for (std::size_t i = 0; i < m_text.size(); ++i)
        bytes[i] = static_cast<char>(m_text[i] & 0xFF);
    return bytes;
}

vokString& vokString::operator=(const vokString& text)
{
    if (this != &text)
        m_text = text.m_text;
    return *this;
}

vokString& vokString::operator=(vokString&& text) noexcept
{
    m_text = std::move(text.m_text);
    return *this;
}

vokString& vokString::operator=(const char16_t* text)
{
    m_text = viewOf(text);
    return *this;
}

vokString& vokString::assign(std::u16string_view text)
{
    m_text.assign(text);
    return *this;
}

vokString& vokString::operator+=(const vokString& text)
{
    m_text += text.m_text;
    return *this;
}

vokString& vokString::operator+=(const char16_t* text)
{
    m_text += viewOf(text);
    return *this;
}

vokString& vokString::operator+=(char16_t character)
{
    // A zero is dropped because readers of getBuffer would take it for the end of the text. The
    // view overload of assign is the way to keep zeros.
    if (character != 0)
        m_text += character;
    return *this;
}

vokString& vokString::append(const char16_t* text)
{
    return *this += text;
}

vokString vokString::left(int count) const
{
    if (count <= 0)
        return vokString();
    vokString result;
    result.m_text = m_text.substr(0, static_cast<std::size_t>(count));
    return result;
}

// A negative count means up to the end. A negative start becomes 0 without shortening the count:
// mid(-2, 3) of "abcdef" is "abc".
vokString vokString::mid(int start, int count) const
{
    // substr throws when the start lies beyond the end, so such a start is answered here.
    if (count == 0 || start >= length())
        return vokString();
    if (start < 0)
        start = 0;
    vokString result;
    result.m_text = m_text.substr(start, count < 0 ? std::u16string::npos : static_cast<std::size_t>(count));
    return result;
}

vokString vokString::right(int count) const
{
    if (count <= 0)
        return vokString();
    // Limited to the length, since the subtraction below would otherwise wrap around.
    std::size_t kept = static_cast<std::size_t>(count) < m_text.size() ? count : m_text.size();
    vokString result;
    result.m_text = m_text.substr(m_text.size() - kept);
    return result;
}

// Only the blank is trimmed, here and in trimRight; tabs and line ends stay. A text of blanks
// alone becomes empty.
vokString& vokString::trimLeft()
{
    std::size_t first = m_text.find_first_not_of(kBlank);
    m_text.erase(0, first == std::u16string::npos ? m_text.size() : first);
    return *this;
}

vokString& vokString::trimRight()
{
    std::size_t last = m_text.find_last_not_of(kBlank);
    m_text.erase(last == std::u16string::npos ? 0 : last + 1);
    return *this;
}

vokString& vokString::trim()
{
    // Right first, so that trimLeft has fewer characters to move.
    trimRight();
    return trimLeft();
}

vokString& vokString::toUpper()
{
    for (char16_t& character : m_text)
        character = toUpperChar(character);
    return *this;
}

vokString& vokString::toLower()
{
    for (char16_t& character : m_text)
        character = plat::foldCase(character);
    return *this;
}

// Lowers everything, then raises the first letter after the start, a blank or one of the listed
// marks. Other characters leave the flag as it is: "JEAN-paul, 2nd" becomes "Jean-paul, 2Nd".
vokString& vokString::capitalizeWords()
{
    toLower();
    bool wordStart = true;
    for (char16_t& character : m_text) {
        if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z')) {
            if (wordStart)
                character = toUpperChar(character);
            wordStart = false;
        } else if (character == kBlank || character == u',' || character == u'.' || character == u';' || character == u':') {
            wordStart = true;
        }
    }
    return *this;
}

// Matches ignore case. Both arguments are read again while the text changes, so neither may point
// into this text's own buffer.
vokString& vokString::replaceAll(const char16_t* searched, const char16_t* replacement)
{
    if (!searched || !replacement)
        return *this;
    std::u16string_view target(searched);
    std::u16string_view substitute(replacement);
    if (target.empty() || target.size() > m_text.size())
        return *this;
    // The only possible match is the whole text.
    if (target.size() == m_text.size()) {
        if (compare(searched) == 0)
            m_text = substitute;
        return *this;
    }
    if (vokString(replacement).contains(searched, false)) {
        // Searching again from the start would never end: replace each occurrence once, left
        // to right, continuing after the inserted text.
        int p = find(searched, 0, false);
        while (p >= 0) {
            m_text.replace(p, target.size(), substitute);
            p = find(searched, p + static_cast<int>(substitute.size()), false);
        }
        return *this;
    }
    // Every search starts at the beginning, so a replacement that completes a new occurrence
    // with the text around it is replaced in turn. Nothing before p matched, so the next
    // occurrence cannot start earlier than len - 1 characters before p. The bound on the
    // length stops a replacement that keeps building new occurrences.
    const int searchedLength = static_cast<int>(target.size());
    // A text of 10 characters may grow to 65696 before the loop stops; the limit is tested between
    // replacements, so the last one can pass it.
    const std::size_t lengthBound = m_text.size() * 16 + kReplaceGrowth;
    for (int p = find(searched, 0, false); p >= 0 && m_text.size() <= lengthBound;) {
        m_text.replace(p, target.size(), substitute);
        // Stepping back finds matches formed across the seam: removing "ab" from "aabb" at 1
        // leaves "ab", whose match starts at 0, and the text ends up empty.
        p = find(searched, p > searchedLength - 1 ? p - (searchedLength - 1) : 0, false);
    }
    return *this;
}

vokString& vokString::deleteCharAt(int index)
{
    if (index >= 0 && index < length())
        m_text.erase(index, 1);
    return *this;
}

// A negative index changes nothing, while one at or past the end appends; insert follows the same
// rule.
vokString& vokString::insertChar(int index, char16_t character)
{
    if (index < 0)
        return *this;
    if (index >= length())
        m_text += character;
    else
        m_text.insert(m_text.begin() + index, character);
    return *this;
}

vokString& vokString::insert(int index, const vokString& text)
{
    if (index < 0)
        return *this;
    if (index >= length())
        m_text += text.m_text;
    else
        m_text.insert(index, text.m_text);
    return *this;
}

// A count below 1 leaves the text unchanged, so this cannot be used to empty it; fill with count 0
// does that.
vokString& vokString::truncate(int count)
{
    if (count >= 1 && count < length())
        m_text.resize(count);
    return *this;
}

// Replaces the whole text rather than extending it.
vokString& vokString::fill(char16_t character, int count)
{
    m_text.assign(count < 1 ? 0 : count, character);
    return *this;
}

// The width is a minimum and never cuts: 7 at width 3 with pad '0' gives "007", while 1234 stays
// whole. A negative width therefore means no padding.
vokString& vokString::padLeft(int width, char16_t pad)
{
    if (width > length())
        m_text.insert(0, width - length(), pad);
    return *this;
}

vokString& vokString::padRight(int width, char16_t pad)
{
    // The pad character 0 appends nothing, as appending it to a text does.
    if (pad != 0 && width > length())
        m_text.append(width - length(), pad);
    return *this;
}

vokString& vokString::setInt(int value, int width, char16_t pad)
{
    m_text = decimal(value);
    return padLeft(width, pad);
}

vokString& vokString::setInt(long value, int width, char16_t pad)
{
    m_text = decimal(value);
    return padLeft(width, pad);
}

// Tries appendFixedPoint first and falls back to the general formatter when that declines. Both
// routes use the same number of decimals: a negative value means 6, and 7 or more is cut to 6.
vokString& vokString::setDouble(double value, int decimals, int width, char16_t pad)
{
    // Needed because appendFixedPoint adds to the text it is given.
    m_text.clear();
    if (appendFixedPoint(value, decimals < 0 ? 6 : decimals >= 7 ? 6 : decimals, m_text))
        return padLeft(width, pad);
    // Two decimals give the pattern "%.2f", nine give "%.6f", and a negative number gives "%f",
    // whose default is six.
    std::u16string pattern = u"%";
    if (decimals >= 0)
        pattern += u"." + decimal(decimals >= 7 ? 6 : decimals);
    pattern += u'f';
    FormatArgument argument(value);
    m_text = formatArguments(pattern.c_str(), &argument, 1);
    return padLeft(width, pad);
}

vokString& vokString::formatList(const vokString& pattern, const FormatArgument* arguments, std::size_t count)
{
    if (pattern.m_text.empty())
        return *this;
    // The result is complete before it replaces the old text, so the text may appear among its own
    // arguments.
    m_text = formatArguments(pattern.getBuffer(), arguments, count);
    return *this;
}

vokString operator+(const vokString& first, const vokString& second)
{
    vokString result(first);
    result += second;
    return result;
}

vokString operator+(const vokString& first, const char16_t* second)
{
    vokString result(first);
    result += second;
    return result;
}

vokString operator+(const vokString& first, char16_t second)
{
    vokString result(first);
    result += second;
    return result;
}

// In a + b + c the first sum makes a new text, and this overload then adds c to that text's
// memory.
vokString operator+(vokString&& first, const vokString& second)
{
    first += second;
    // A named rvalue reference is an lvalue, so the explicit move is what passes the buffer on
    // instead of copying it. The first operand's content must not be relied on afterwards.
    return std::move(first);
}

vokString operator+(vokString&& first, const char16_t* second)
{
    first += second;
    return std::move(first);
}

vokString operator+(vokString&& first, char16_t second)
{
    first += second;
    return std::move(first);
}
