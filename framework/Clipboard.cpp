#include "framework/Clipboard.h"

#include "framework/vokString.h"
#include "platform/Clipboard.h"
#include "platform/Unicode.h"


namespace {

constexpr char16_t kPunctuation[] = u" ~!@#$%^&*()-_=+{}[]\\|:;?/,.<>'\"";

// Closes the clipboard on every way out.
class OpenedClipboard {
public:
    OpenedClipboard()
        : m_open(plat::OpenClipboard(nullptr) != 0)
    {
    }
    ~OpenedClipboard()
    {
        if (m_open)
            plat::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool isOpen() const { return m_open; }

private:
    bool m_open { false };
};

}

bool isPrintableChar(int code)
{
    if (code <= 0 || code > 0xFFFF)
        return false;
    // Letters and digits of every script, as the wide-character test of the original platform.
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (!surrogate && plat::isAlphanumeric(static_cast<char32_t>(code)))
        return true;
    for (const char16_t* p = kPunctuation; *p; ++p) {
        if (*p == code)
            return true;
    }
    return false;
}

bool setClipboardText(const vokString& text)
{
    if (text.length() == 0)
        return false;
    OpenedClipboard clipboard;
    if (!clipboard.isOpen())
        return false;
    plat::EmptyClipboard();
    std::size_t characters = static_cast<std::size_t>(text.length()) + 1;
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, characters * 2);
    auto* bytes = static_cast<unsigned char*>(plat::GlobalLock(block));
    if (!bytes) {
        plat::GlobalFree(block);
        return false;
    }
    const char16_t* source = text.getBuffer();
    for (std::size_t i = 0; i < characters; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(source[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(source[i] >> 8);
    }
    plat::GlobalUnlock(block);
    if (!plat::SetClipboardData(plat::CF_UNICODETEXT, block)) {
        plat::GlobalFree(block);
        return false;
    }
    return true;
}

bool getClipboardText(vokString& text)
{
    plat::UINT format = 0;
    if (plat::IsClipboardFormatAvailable(plat::CF_UNICODETEXT))
        format = plat::CF_UNICODETEXT;
    else if (plat::IsClipboardFormatAvailable(plat::CF_TEXT))
        format = plat::CF_TEXT;
    else
        return false;
    OpenedClipboard clipboard;
    if (!clipboard.isOpen())
        return false;
    plat::HGLOBAL block = plat::GetClipboardData(format);
    const auto* bytes = static_cast<const unsigned char*>(plat::GlobalLock(block));
    if (!bytes)
        return false;
    vokString result;
    std::size_t size = plat::GlobalSize(block);
    if (format == plat::CF_UNICODETEXT) {
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            char16_t character = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
            if (!character)
                break;
            result += character;
        }
    } else {
        for (std::size_t i = 0; i < size && bytes[i]; ++i)
            result += static_cast<char16_t>(bytes[i]);
    }
    plat::GlobalUnlock(block);
    text = result;
    return true;
}
