/*
 * Emulates the Windows global-memory and clipboard calls on top of the display driver, which holds
 * the clipboard's content as UTF-16 text. SetClipboardData turns a block's bytes into a string for
 * the driver, and GetClipboardData builds a fresh block from the driver's string. Both need a
 * successful OpenClipboard first, and CloseClipboard ends the life of the blocks handed out
 * meanwhile. The open flag and those blocks sit in one state shared by the whole process, without
 * a lock.
 */
#include "platform/Clipboard.h"

#include "platform/DisplayDriver.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct plat::NativeGlobal {
    std::vector<unsigned char> bytes;
    int locks { 0 };
};

namespace plat {

namespace {

struct ClipboardState {
    bool open { false };
    // Blocks handed out by GetClipboardData, released when the clipboard closes.
    std::vector<std::unique_ptr<NativeGlobal>> lent;
};

ClipboardState& clipboard()
{
    static ClipboardState s_state;
    return s_state;
}

// Reads up to the first zero character or the end of the block, so a block without a terminator is
// not overrun. In the CF_TEXT case each byte becomes the character of the same value: 0xE9 gives
// U+00E9.
std::u16string textOfBlock(const NativeGlobal& block, UINT format)
{
    std::u16string text;
    if (format == CF_UNICODETEXT) {
        // An odd last byte is left out: 41 00 42 gives just "A".
        for (std::size_t i = 0; i + 1 < block.bytes.size(); i += 2) {
            char16_t character = static_cast<char16_t>(block.bytes[i] | (block.bytes[i + 1] << 8));
            if (!character)
                break;
            text += character;
        }
    } else {
        for (unsigned char byte : block.bytes) {
            if (!byte)
                break;
            text += static_cast<char16_t>(byte);
        }
    }
    return text;
}

}

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
    auto* block = new NativeGlobal;
    block->bytes.assign(bytes, 0);
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.empty() ? nullptr : block->bytes.data();
}

// Answers whether locks remain: after two locks the first unlock gives TRUE, the second FALSE.
BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    delete block;
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block)
{
    return block ? block->bytes.size() : 0;
}

BOOL OpenClipboard(HWND)
{
    auto& state = clipboard();
    if (state.open)
        return FALSE;
    state.open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& state = clipboard();
    if (!state.open)
        return FALSE;
    state.open = false;
    // Pointers from GetClipboardData dangle from here on.
    state.lent.clear();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboard().open)
        return FALSE;
    displayDriver().clearClipboard();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT && format != CF_UNICODETEXT)
        return FALSE;
    return displayDriver().clipboardText() ? TRUE : FALSE;
}

// When null is answered the block is untouched and still the caller's to free.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block)
{
    if (!clipboard().open || !block || (format != CF_TEXT && format != CF_UNICODETEXT))
        return nullptr;
    if (!displayDriver().setClipboardText(textOfBlock(*block, format)))
        return nullptr;
    // The clipboard keeps the text, so the block it now owns is released here.
    GlobalFree(block);
    return block;
}

HGLOBAL GetClipboardData(UINT format)
{
    auto& state = clipboard();
    if (!state.open || (format != CF_TEXT && format != CF_UNICODETEXT))
        return nullptr;
    auto text = displayDriver().clipboardText();
    if (!text)
        return nullptr;
    auto block = std::make_unique<NativeGlobal>();
    if (format == CF_UNICODETEXT) {
        for (char16_t character : *text) {
            block->bytes.push_back(static_cast<unsigned char>(character & 0xFF));
            block->bytes.push_back(static_cast<unsigned char>(character >> 8));
        }
        block->bytes.push_back(0);
        block->bytes.push_back(0);
    } else {
        for (char16_t character : *text)
            block->bytes.push_back(character < 0x100 ? static_cast<unsigned char>(character) : '?');
        block->bytes.push_back(0);
    }
    HGLOBAL handle = block.get();
    // The list owns the block, so a caller must not pass the handle to GlobalFree: it would be
    // deleted twice.
    state.lent.push_back(std::move(block));
    return handle;
}

}
