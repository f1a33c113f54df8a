#pragma once

// The one text type of the program: 16-bit characters with a length, always zero-terminated.
// A character throughout the program is one such UTF-16 value: one beyond the basic plane is
// two of them (a surrogate pair).
// Comparisons ignore the case of A-Z only. Out-of-range indexes are answered with 0, -1 or an
// unchanged text, never a fault.

#include "framework/vokObject.h"
#include "framework/vokStringFormat.h"

#include <string>
#include <string_view>

class vokString : public vokObject {
public:
    vokString() = default;
    vokString(const vokString&) = default;
    vokString(vokString&&) noexcept = default;
    vokString(const char16_t* text);
    // Each byte becomes one character, sign-extended (0x80-0xFF become 0xFF80-0xFFFF).
    vokString(const char* text);
    explicit vokString(char character);
    explicit vokString(int value);
    explicit vokString(long value);
    // setDouble with the decimals (2 when below 1), no width, pad '0'.
    vokString(double value, int decimals);
    ~vokString() override;

    // Texts from and for Linux interfaces are UTF-8. Each malformed part of the bytes becomes
    // U+FFFD, and so does each unpaired surrogate and NUL of the text (plat::toUtf8Lossy).
    static vokString fromUtf8(const char* text);
    static vokString fromUtf8(std::string_view text);
    std::string toUtf8() const;

    using vokObject::equals;

    int length() const { return static_cast<int>(m_text.size()); }
    const char16_t* getBuffer() const { return m_text.c_str(); }
    char16_t charAt(int index) const;
    vokString& setCharAt(int index, char16_t character);
    bool isDigitAt(int index) const;
    char16_t upperCharAt(int index) const;
    int compare(const char16_t* text) const;
    int compare(const vokString& text) const;
    bool equals(const vokString& text) const;
    bool operator!=(char character) const;
    int find(const char16_t* needle, int start, bool caseSensitive) const;
    bool startsWith(const char16_t* text, bool caseSensitive) const;
    bool endsWith(const char16_t* text, bool caseSensitive) const;
    bool contains(const char16_t* text, bool caseSensitive) const;
    int toInt() const;
    double toDouble() const;
    // The low byte of every character: the inverse of the 8-bit constructor.
    std::string toNarrow() const;

    vokString& operator=(const vokString& text);
    vokString& operator=(vokString&& text) noexcept;
    vokString& operator=(const char16_t* text);
    // The characters of the view, zeros among them kept; the memory the text holds serves again.
    vokString& assign(std::u16string_view text);
    vokString& operator+=(const vokString& text);
    vokString& operator+=(const char16_t* text);
    vokString& operator+=(char16_t character);
    vokString& append(const char16_t* text);

    vokString left(int count) const;
    vokString mid(int start, int count) const;
    vokString right(int count) const;
    vokString& trimLeft();
    vokString& trimRight();
    vokString& trim();
    vokString& toUpper();
    vokString& toLower();
    vokString& capitalizeWords();
    vokString& replaceAll(const char16_t* searched, const char16_t* replacement);
    vokString& deleteCharAt(int index);
    vokString& insertChar(int index, char16_t character);
    vokString& insert(int index, const vokString& text);
    vokString& truncate(int count);
    vokString& fill(char16_t character, int count);
    vokString& padLeft(int width, char16_t pad);
    vokString& padRight(int width, char16_t pad);
    vokString& setInt(int value, int width, char16_t pad);
    vokString& setInt(long value, int width, char16_t pad);
    vokString& setDouble(double value, int decimals, int width, char16_t pad);

    // printf-style with the wide conversions of vokStringFormat.h; an empty pattern leaves the
    // text unchanged. The result is not cut to a work buffer's size.
    template <typename... Args>
    vokString& format(vokString pattern, const Args&... args)
    {
        const FormatArgument list[] = { FormatArgument(args)..., FormatArgument() };
        return formatList(pattern, list, sizeof...(Args));
    }

private:
    vokString& formatList(const vokString& pattern, const FormatArgument* arguments, std::size_t count);

    std::u16string m_text;
};

vokString operator+(const vokString& first, const vokString& second);
vokString operator+(const vokString& first, const char16_t* second);
vokString operator+(const vokString& first, char16_t second);
// A text made for the sum (a chain of sums) is extended in place instead of copied.
vokString operator+(vokString&& first, const vokString& second);
vokString operator+(vokString&& first, const char16_t* second);
vokString operator+(vokString&& first, char16_t second);
